#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

/// A picture file under the game's data folder (PNG, JPEG) as a texture. A missing or unreadable file gives one
/// logged error and a magenta checker in its place, so the mistake shows without stopping the game.
std::shared_ptr<Texture> LoadTexture(const std::string& path);

/// A PNG or JPEG file's bytes as a texture; none when they are no picture.
std::shared_ptr<Texture> DecodePicture(std::string_view bytes);

}  // namespace engine
