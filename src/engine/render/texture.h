#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An image the CPU can write. Pixels are RGBA, 8 bits a channel, rows bottom-up (screen origin bottom left).
/// After writing, call `Apply`: the renderer uploads the texture before the next draw that uses it.
class Texture {
public:
    enum class Filter { Nearest, Linear, Trilinear };
    enum class Wrap { Repeat, Clamp };

    Texture(int width, int height);

    std::string name;
    Filter filter = Filter::Trilinear;
    Wrap wrap = Wrap::Repeat;
    /// Colour data in sRGB (pictures) or linear (masks, normal maps, distance fields).
    bool srgb = true;
    /// Anisotropic filtering this texture asks for while the quality filters per texture (1: none); a ground seen
    /// at a slant asks for more.
    int anisoLevel = 1;

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint8_t* Pixels() { return pixels_.data(); }
    const uint8_t* Pixels() const { return pixels_.data(); }
    void SetPixel(int x, int y, uint32_t rgba);
    uint32_t GetPixel(int x, int y) const;
    void Fill(uint32_t rgba);
    /// Changes the size; the content is cleared to transparent black.
    void Resize(int width, int height);

    void Apply() { ++version_; }
    uint64_t Version() const { return version_; }

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
