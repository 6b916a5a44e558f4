#include "engine/os/screen.h"

#include <algorithm>

namespace engine::Screen {

static int width = 1280, height = 720;
static float dpi = 96;

int Width() { return width; }
int Height() { return height; }
float Dpi() { return dpi; }
void SetSize(int newWidth, int newHeight, float newDpi) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
    dpi = newDpi > 0 ? newDpi : 96;
}

}  // namespace engine::Screen
