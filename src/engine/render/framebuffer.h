#pragma once

#include <cstdint>
#include <vector>

namespace engine::gpu {

/// A colour and depth buffer to draw into, multisampled when asked, with a single-sample copy that shaders can
/// read and the CPU can read back. Internal to engine/render.
class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    /// (Re)makes the buffers when the size or sample count changed.
    void Ensure(int width, int height, int samples);
    void BindForDrawing() const;
    /// Copies the multisampled picture into the single-sample one (no-op without multisampling).
    void Resolve() const;
    /// Stretches the resolved picture over `into`'s drawing buffer (or the window's, when `into` is null).
    void BlitTo(const Framebuffer* into, int width, int height) const;
    /// RGBA rows bottom-up of the resolved picture.
    void Read(std::vector<uint8_t>& pixels) const;
    void Release();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }
    bool Drawn() const { return drawn_; }
    void MarkDrawn() { drawn_ = true; }
    unsigned ColourTexture() const { return resolvedColour_; }

private:
    int width_ = 0, height_ = 0, samples_ = 0;
    unsigned multisampled_ = 0, multisampledColour_ = 0, multisampledDepth_ = 0;
    unsigned resolved_ = 0, resolvedColour_ = 0, resolvedDepth_ = 0;
    bool drawn_ = false;
};

}  // namespace engine::gpu
