/*
 * Keeps the sizes in file-wide variables and resolves them at every read, the rendering resolution
 * falling back to the display's and that to the drawable area's, so a later `SetSize` shows
 * through while the others are unset.
 */
#include "engine/os/screen.h"

#include <algorithm>

namespace engine::Screen {

static int width = 1280, height = 720;
static float dpi = 96;
static int displayWidth = 0, displayHeight = 0;      ///< 0: not told
static int renderingWidth = 0, renderingHeight = 0;  ///< 0: the display's own

int Width() { return width; }
int Height() { return height; }
float Dpi() { return dpi; }
void SetSize(int newWidth, int newHeight, float newDpi) {
    // At least one pixel, so that `RenderingScale` never divides by zero.
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
    dpi = newDpi > 0 ? newDpi : 96;
}

int DisplayWidth() { return displayWidth > 0 && displayHeight > 0 ? displayWidth : width; }
int DisplayHeight() { return displayWidth > 0 && displayHeight > 0 ? displayHeight : height; }
void SetDisplaySize(int newWidth, int newHeight) {
    displayWidth = std::max(0, newWidth);
    displayHeight = std::max(0, newHeight);
}

int RenderingWidth() { return renderingWidth > 0 && renderingHeight > 0 ? renderingWidth : DisplayWidth(); }
int RenderingHeight() { return renderingWidth > 0 && renderingHeight > 0 ? renderingHeight : DisplayHeight(); }
void SetRenderingResolution(int newWidth, int newHeight) {
    renderingWidth = std::max(0, newWidth);
    renderingHeight = std::max(0, newHeight);
}

float RenderingScale() {
    float across = float(RenderingWidth()) / float(DisplayWidth());
    float up = float(RenderingHeight()) / float(DisplayHeight());
    // The tighter side decides: 1920x1080 on a 2560x1600 display gives 0.75 across and 0.675 up,
    // so 0.675; a resolution above the display's stays at 1.
    return std::clamp(std::min(across, up), 0.01f, 1.0f);
}

}  // namespace engine::Screen
