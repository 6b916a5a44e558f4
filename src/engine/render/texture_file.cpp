#include "engine/render/texture_file.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

// The decoder's functions stay private to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_SIMD  // its SSE path does not build unoptimised (the sanitizer build)
#include <stb/stb_image.h>

namespace engine {

namespace {

constexpr int kCheckerSize = 64;  ///< texels across the stand-in picture
constexpr int kCheckerCell = 8;   ///< texels across one square of it

std::shared_ptr<Texture> Checker(const std::string& name) {
    auto texture = std::make_shared<Texture>(kCheckerSize, kCheckerSize);
    texture->name = name + " (missing)";
    texture->filter = Texture::Filter::Nearest;
    for (int y = 0; y < kCheckerSize; ++y)
        for (int x = 0; x < kCheckerSize; ++x)
            texture->SetPixel(x, y, ((x / kCheckerCell + y / kCheckerCell) % 2) ? 0x000000ffu : 0xff00ffffu);
    texture->Apply();
    return texture;
}

}  // namespace

std::shared_ptr<Texture> DecodePicture(std::string_view bytes) {
    int width = 0, height = 0, channels = 0;
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    // The size from the header first: a small file may claim a picture of gigabytes.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &width, &height,
                               &channels) ||
        width > kLargestPictureSide || height > kLargestPictureSide)
        return nullptr;
    stbi_set_flip_vertically_on_load_thread(1);  // textures keep rows bottom-up
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &width,
                                            &height, &channels, 4);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<Texture>(width, height);
    std::copy(pixels, pixels + size_t(width) * size_t(height) * 4, texture->Pixels());
    stbi_image_free(pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    std::optional<std::string> bytes = Resources::ReadText(path);
    if (!bytes) {
        Log::Error("Texture '{}' is missing: showing a checker", path);
        return Checker(path);
    }
    std::shared_ptr<Texture> texture = DecodePicture(*bytes);
    if (!texture) {
        Log::Error("Texture '{}' cannot be read ({}): showing a checker", path, stbi_failure_reason());
        return Checker(path);
    }
    texture->name = path;
    return texture;
}

}  // namespace engine
