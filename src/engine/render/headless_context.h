#pragma once

#include <string>

namespace engine::headless {

/// Makes an OpenGL ES 3.1 context current with no display and no surface (EGL's surfaceless platform, drawn by
/// the software rasteriser); the renderer then draws only into its own framebuffers.
bool Open(std::string* error);
void Close();

}  // namespace engine::headless
