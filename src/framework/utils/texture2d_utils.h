#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

namespace framework {

/// Pictures as textures from files and bytes, and a cache of icons in the player's data folder. A cached file that
/// no longer reads as a picture is taken for a damaged copy: it is logged and deleted, so the next request fetches
/// it afresh.
namespace Texture2DUtils {
/// The picture in `data` (PNG or JPEG); a small empty texture when the bytes are no picture.
std::shared_ptr<engine::Texture> Create(std::string_view data);
/// False, and no texture, when there is no file, it cannot be read or it is no picture.
bool TryLoad(const std::string& path, std::shared_ptr<engine::Texture>& texture);
/// `TryLoad`, deleting a file that exists but does not read as a picture.
bool TryLoadSprite(const std::string& path, std::shared_ptr<engine::Texture>& sprite);
std::string EncodeToPNG(const engine::Texture& texture);
std::string EncodeToJPG(const engine::Texture& texture);
/// Keeps `icon` as the cached icon of `alias`.
void CacheLikeIconFor(std::string_view alias, const engine::Texture& icon);
bool TryLoadIconFor(std::string_view alias, std::shared_ptr<engine::Texture>& sprite);
}  // namespace Texture2DUtils

}  // namespace framework
