/*
 * Turns picture bytes and files into textures and keeps icons as PNG files at a path looked up by
 * alias. CacheLikeIconFor writes such a file and TryLoadIconFor reads it back through
 * TryLoadSprite, which builds on TryLoad and deletes a file that will not load. Exceptions from
 * file work are logged here, and the loaders answer with false and a null texture.
 */
#include "framework/utils/texture2d_utils.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/storage/files.h"
#include "framework/core/tarvo_settings.h"
#include "framework/utils/framework_utils.h"

namespace framework::Texture2DUtils {

namespace {
constexpr int kEmptySide = 2;  ///< pixels of the texture that bytes without a picture give
}

// The result is never null. Trilinear filtering is set on the decoded picture and the substitute
// alike, while TryLoad leaves the filter as the decoder gave it.
std::shared_ptr<engine::Texture> Create(std::string_view data) {
    std::shared_ptr<engine::Texture> texture = engine::DecodePicture(data);
    if (!texture) texture = std::make_shared<engine::Texture>(kEmptySide, kEmptySide);
    texture->filter = engine::Texture::Filter::Trilinear;
    return texture;
}

bool TryLoad(const std::string& path, std::shared_ptr<engine::Texture>& texture) {
    texture = nullptr;
    if (!engine::Files::Exists(path)) return false;
    try {
        std::optional<std::string> bytes = engine::Files::Read(path);
        // Throwing here sends a failed read down the same logged path as an exception from the
        // read or the decoding.
        if (!bytes) throw std::runtime_error("cannot read " + path);
        texture = engine::DecodePicture(*bytes);
        return texture != nullptr;
    } catch (const std::exception& e) {
        Utils::LogException(e, "Read texture");
        texture = nullptr;
        return false;
    }
}

bool TryLoadSprite(const std::string& path, std::shared_ptr<engine::Texture>& sprite) {
    sprite = nullptr;
    // TryLoad also returns false for a missing file, so this check keeps an ordinary cache miss
    // from being logged as an error and deleted.
    if (!engine::Files::Exists(path)) return false;
    if (TryLoad(path, sprite)) return true;
    engine::Log::Error("Can't read content at {}", path);
    try {
        // A failed delete is only logged; the caller gets false either way.
        if (!engine::Files::Remove(path)) throw std::runtime_error("cannot delete " + path);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Delete corrupted cache");
    }
    return false;
}

std::string EncodeToPNG(const engine::Texture& texture) { return engine::EncodePng(texture); }

std::string EncodeToJPG(const engine::Texture& texture) { return engine::EncodeJpg(texture); }

void CacheLikeIconFor(std::string_view alias, const engine::Texture& icon) {
    std::string path = ConstSettings::GetStorageIconPath(alias);
    if (path.empty()) return;
    try {
        if (!engine::Files::WriteAtomic(path, EncodeToPNG(icon))) throw std::runtime_error("cannot write " + path);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Save Icon.");
    }
}

bool TryLoadIconFor(std::string_view alias, std::shared_ptr<engine::Texture>& sprite) {
    return TryLoadSprite(ConstSettings::GetStorageIconPath(alias), sprite);
}

}  // namespace framework::Texture2DUtils
