/*
 * Keeps a picture as packed bytes in CPU memory, with a version count that tells a changed picture
 * from an unchanged one. SetPixel and Fill leave the count alone until Apply raises it; Resize
 * raises it itself.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

Texture::Texture(int width, int height) { Resize(width, height); }

void Texture::Resize(int width, int height) {
    // A side of zero or less becomes 1, so the pixel buffer is never empty.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    ++version_;
}

void Texture::SetPixel(int x, int y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    // The highest byte is red whatever the machine's byte order: 0xff00ffff is stored as 255, 0,
    // 255, 255.
    p[0] = static_cast<uint8_t>(rgba >> 24);
    p[1] = static_cast<uint8_t>(rgba >> 16);
    p[2] = static_cast<uint8_t>(rgba >> 8);
    p[3] = static_cast<uint8_t>(rgba);
}

uint32_t Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void Texture::Fill(uint32_t rgba) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, rgba);
}

}  // namespace engine
