#include "engine/render/render_target.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_target_gpu.h"
#include "engine/render/texture.h"

#include <zlib.h>

#include <cstdlib>

namespace {
/// The PNG writer's deflate: the fastest level. A saved slot's painted picture is mostly empty, where the fast level
/// packs about as tight as the best, in a tenth of the time.
unsigned char* FastDeflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf bound = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    if (!out) return nullptr;
    if (compress2(out, &bound, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(bound);
    return out;
}
}  // namespace

// The encoder's functions stay private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STBIW_ZLIB_COMPRESS FastDeflate
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

RenderTarget::RenderTarget(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), gpu_(std::make_unique<Gpu>()) {}
RenderTarget::~RenderTarget() = default;

void RenderTarget::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

bool RenderTarget::ReadBack(Texture& into) const {
    const gpu::Framebuffer& framebuffer = gpu_->framebuffer;
    if (!framebuffer.Drawn()) return false;
    std::vector<uint8_t> pixels;
    framebuffer.Read(pixels);
    into.Resize(framebuffer.Width(), framebuffer.Height());
    std::copy(pixels.begin(), pixels.end(), into.Pixels());
    into.Apply();
    return true;
}

bool RenderTarget::SavePng(const std::string& path) const {
    Texture picture(1, 1);
    if (!ReadBack(picture)) {
        Log::Error("Render target saved to {} before anything was drawn into it", path);
        return false;
    }
    return engine::SavePng(picture, path);
}

bool SavePng(const Texture& texture, const std::string& path) {
    // Image files start with the top row; textures with the bottom one.
    int stride = texture.Width() * 4;
    const uint8_t* lastRow = texture.Pixels() + size_t(stride) * size_t(texture.Height() - 1);
    if (!stbi_write_png(path.c_str(), texture.Width(), texture.Height(), 4, lastRow, -stride)) {
        Log::Error("Cannot write the picture {}", path);
        return false;
    }
    return true;
}

namespace {
void AppendBytes(void* into, void* data, int size) {
    static_cast<std::string*>(into)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

std::string EncodePng(const Texture& texture) {
    // Every row against the one above: trying all five filters on every row costs more than the deflate itself.
    constexpr int kFilterUp = 2;
    [[maybe_unused]] static const bool filterChosen = (stbi_write_force_png_filter = kFilterUp, true);
    std::string bytes;
    int stride = texture.Width() * 4;
    const uint8_t* lastRow = texture.Pixels() + size_t(stride) * size_t(texture.Height() - 1);
    if (!stbi_write_png_to_func(AppendBytes, &bytes, texture.Width(), texture.Height(), 4, lastRow, -stride))
        bytes.clear();
    return bytes;
}

std::string EncodeJpg(const Texture& texture, int quality) {
    // The JPEG writer takes rows top first and no stride: the rows are turned over into a copy.
    const int width = texture.Width(), height = texture.Height();
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> topFirst(stride * size_t(height));
    for (int row = 0; row < height; ++row)
        std::copy_n(texture.Pixels() + stride * size_t(height - 1 - row), stride,
                    topFirst.data() + stride * size_t(row));
    std::string bytes;
    if (!stbi_write_jpg_to_func(AppendBytes, &bytes, width, height, 4, topFirst.data(), quality)) bytes.clear();
    return bytes;
}

}  // namespace engine
