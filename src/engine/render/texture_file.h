#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

/// A picture file under the game's data folder (PNG, JPEG) as a texture. A missing or unreadable file gives one
/// logged error and a magenta checker in its place, so the mistake shows without stopping the game.
std::shared_ptr<Texture> LoadTexture(const std::string& path);

/// The longest side of a picture file the game decodes, in pixels (64 MB of texels at most).
constexpr int kLargestPictureSide = 4096;

/// A PNG or JPEG file's bytes as a texture; none when they are no picture, or a picture with a side longer than
/// `kLargestPictureSide`, which is not decoded at all.
std::shared_ptr<Texture> DecodePicture(std::string_view bytes);

}  // namespace engine
