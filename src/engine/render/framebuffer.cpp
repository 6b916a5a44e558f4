/*
 * Manages an off-screen drawing surface that has either one framebuffer or a multisampled one
 * paired with a single-sample copy. Ensure makes the buffers, BindForDrawing selects where to
 * draw, and Resolve carries the multisampled colour into the copy. BlitTo, Read and ColourTexture
 * take that copy, so with multisampling Resolve has to run after drawing and before them. The
 * methods leave their framebuffer bindings in place.
 */
#include "engine/render/framebuffer.h"

#include <GLES3/gl31.h>

#include <algorithm>

#include "engine/render/gpu_resources.h"

namespace engine::gpu {

Framebuffer::~Framebuffer() { Release(); }

// Zeroes the names after deletion, so a second call has nothing to delete and the next Ensure
// builds anew. It needs the context the names were made in while there are any.
void Framebuffer::Release() {
    if (resolved_) glDeleteFramebuffers(1, &resolved_);
    if (multisampled_) glDeleteFramebuffers(1, &multisampled_);
    unsigned buffers[] = {multisampledColour_, multisampledDepth_, resolvedDepth_};
    glDeleteRenderbuffers(3, buffers);
    if (resolvedColour_) glDeleteTextures(1, &resolvedColour_);
    multisampled_ = multisampledColour_ = multisampledDepth_ = resolved_ = resolvedColour_ = resolvedDepth_ = 0;
    width_ = height_ = samples_ = 0;
    drawn_ = false;
}

void Framebuffer::Ensure(int width, int height, int samples) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison below: on a device limited to 4, a request for 8 is stored as
    // 4, and comparing the raw 8 would rebuild the buffers at every call.
    samples = std::clamp(samples, 1, std::max(1, int(maxSamples)));
    if (width == width_ && height == height_ && samples == samples_ && resolved_) return;
    // This also clears the drawn mark, as new buffers hold no picture yet.
    Release();
    width_ = width, height_ = height, samples_ = samples;

    resolvedColour_ = NewTargetTexture(GL_RGBA8, width, height);
    glGenRenderbuffers(1, &resolvedDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedDepth_);
    // This depth buffer serves drawing without multisampling; Resolve copies colour and leaves it
    // untouched.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &resolved_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedColour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_);

    if (samples > 1) {
        glGenRenderbuffers(1, &multisampledColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledColour_);
        // A multisample resolve needs the same colour format and rectangle on both sides, hence
        // GL_RGBA8 and the same size as the texture above.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &multisampledDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &multisampled_);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multisampledDepth_);
    }
}

void Framebuffer::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? multisampled_ : resolved_);
    glViewport(0, 0, width_, height_);
}

void Framebuffer::Resolve() const {
    if (!multisampled_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Framebuffer::BlitTo(const Framebuffer* into, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into ? (into->multisampled_ ? into->multisampled_ : into->resolved_) : 0);
    bool sameSize = width == width_ && height == height_;
    // At equal size pixels are copied one to one; otherwise linear filtering smooths the stretch.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
}

void Framebuffer::Read(std::vector<uint8_t>& pixels) const {
    // Four bytes a pixel: 640 by 480 gives 1,228,800. Before the first Ensure the size is 0 and
    // the result is empty.
    pixels.assign(size_t(width_) * size_t(height_) * 4, 0);
    if (!resolved_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace engine::gpu
