#pragma once

// The GPU side of a render target, for the renderer's own files.

#include "engine/render/framebuffer.h"
#include "engine/render/render_target.h"

namespace engine {

struct RenderTarget::Gpu {
    gpu::Framebuffer framebuffer;
};

}  // namespace engine
