#pragma once

// A test helper, not a renderer: fills a draw list's triangles on the CPU so that tests can look at UI pixels.

#include <string>

#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"

namespace testing_support {

/// Draws `list` over `target` (straight alpha, "over" blending, distance fields thresholded with their softness).
void Rasterise(const engine::UiDrawList& list, engine::Texture& target);
/// Writes a texture as a PNG; false when it cannot.
bool WritePng(const engine::Texture& texture, const std::string& path);

}  // namespace testing_support
