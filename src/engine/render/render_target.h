#pragma once

#include <memory>
#include <string>

namespace engine {

class Texture;

/// An off-screen picture a camera draws into, with read-back to the CPU. The GPU side is made when first drawn.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Resize(int width, int height);

    /// Copies the last picture into `into` (resized to fit; rows bottom-up). False when nothing was drawn yet.
    bool ReadBack(Texture& into) const;
    /// Writes the last picture as a PNG file. False (and an error logged) when it cannot.
    bool SavePng(const std::string& path) const;

    struct Gpu;
    Gpu& GpuState() const { return *gpu_; }

private:
    int width_, height_;
    std::unique_ptr<Gpu> gpu_;
};

/// Writes a texture's pixels as a PNG file (top row first, as image files expect).
bool SavePng(const Texture& texture, const std::string& path);
/// The bytes of that PNG file; empty when it cannot be made.
std::string EncodePng(const Texture& texture);
/// The bytes of a JPEG file of it at `quality` (1..100), its transparency dropped; empty when it cannot be made.
std::string EncodeJpg(const Texture& texture, int quality = 75);

}  // namespace engine
