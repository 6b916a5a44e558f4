#pragma once

#include <memory>
#include <string>

namespace engine {

class Texture;

/// A picture file under the game's data folder (PNG, JPEG) as a texture. A missing or unreadable file gives one
/// logged error and a magenta checker in its place, so the mistake shows without stopping the game.
std::shared_ptr<Texture> LoadTexture(const std::string& path);

}  // namespace engine
