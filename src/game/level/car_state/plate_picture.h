#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

namespace carState {

/// The picture on a number plate: dark letters on a pale plate inside a thin dark rim, the text as large as the
/// plate's height allows and narrowed to its width. Drawn on the processor from the interface font's glyphs, so it
/// looks the same with or without a screen.
std::shared_ptr<engine::Texture> PlatePicture(std::string_view text);
/// The name a plate's picture carries, which tells what it shows.
std::string PlateName(std::string_view text);

inline constexpr int kPlateWidth = 256;  ///< texels; a plate is about 4.5 times as wide as it is high
inline constexpr int kPlateHeight = 56;  ///< texels

}  // namespace carState
