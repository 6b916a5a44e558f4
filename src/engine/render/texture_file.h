#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

/// A picture file under the game's data folder (PNG, JPEG) as a texture. A missing or unreadable file gives one
/// logged error and a magenta checker in its place, so the mistake shows without stopping the game.
std::shared_ptr<Texture> LoadTexture(const std::string& path);
/// Decodes a PNG or JPEG held in memory into `into` (resized to fit). False, with nothing logged and `into` kept,
/// when the bytes are not a picture: callers that read caches treat that as a miss.
bool DecodeTexture(std::string_view bytes, Texture& into);

}  // namespace engine
