/*
 * Lowers the rendering resolution at start-up on devices short of memory. The decision works on
 * plain values passed in, and only the last function reads the device or changes the screen, so
 * the rule can be exercised without a display.
 */
#include "game/shell/boot/screen_resolution.h"

#include <array>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/math/numbers.h"
#include "engine/os/screen.h"
#include "game/shell/save/settings_data.h"

namespace ScreenResolution {

std::optional<float> ScaleOf(int variant) {
    constexpr std::array<float, 3> kScales = {1.0f, 0.75f, 0.5f};
    // Checked before the cast to size_t, since a negative variant would become a huge index.
    if (variant < 0 || variant >= static_cast<int>(kScales.size())) return std::nullopt;
    return kScales[static_cast<size_t>(variant)];
}

std::optional<Size> Reduced(const ScreenResolutionVariantData& data, int memoryMb, Size display) {
    // Memory equal to the threshold is enough: with 3000 required, 3000 changes nothing and 2999
    // goes on.
    if (memoryMb >= data.RequireDeviceMb) return std::nullopt;
    std::optional<float> scale = ScaleOf(data.ResolutionVariant);
    if (!scale) return std::nullopt;
    // Variant 1 on a 1920x1080 display gives 1440x810. Variant 0 also gives a size, the display's
    // own, which is then applied like any other.
    return Size{engine::RoundToInt(double(*scale) * display.width),
                engine::RoundToInt(double(*scale) * display.height)};
}

void InitializeScreenResolution(const ScreenResolutionVariantData& data) {
    int memoryMb = engine::Device::SystemMemoryMb();
    engine::Log::Info("[ScreenResolution] Device RAM: {} MB. Required threshold: {} MB. Variant: {}", memoryMb,
                      data.RequireDeviceMb, data.ResolutionVariant);
    Size display{engine::Screen::DisplayWidth(), engine::Screen::DisplayHeight()};
    std::optional<Size> reduced = Reduced(data, memoryMb, display);
    if (!reduced) return;
    // The dereference holds because Reduced returns a size only when ScaleOf knows the variant.
    engine::Log::Info("[ScreenResolution] Applying scale {} => {}x{} (from {}x{})", *ScaleOf(data.ResolutionVariant),
                      reduced->width, reduced->height, display.width, display.height);
    engine::Screen::SetRenderingResolution(reduced->width, reduced->height);
}

}  // namespace ScreenResolution
