#pragma once

#include <optional>

struct ScreenResolutionVariantData;

/// The start-up step that renders the 3D view below the display's resolution on devices with little memory, by the
/// remote variant: 0 keeps full resolution, 1 renders at three quarters, 2 at half.
namespace ScreenResolution {

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

/// The share of the display's resolution for `variant`; nothing for a variant outside the table.
std::optional<float> ScaleOf(int variant);
/// The rendering resolution for a display of `display` on a device of `memoryMb`: nothing when the device has at
/// least the required memory or the variant is unknown, which leave the resolution as it is.
std::optional<Size> Reduced(const ScreenResolutionVariantData& data, int memoryMb, Size display);
/// Logs the device's memory and the rule, and sets the rendering resolution when the rule asks for less.
void InitializeScreenResolution(const ScreenResolutionVariantData& data);

}  // namespace ScreenResolution
