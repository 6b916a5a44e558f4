#pragma once

namespace engine {

/// The drawable area the game renders into: the window's, or the size a headless run was given.
namespace Screen {
int Width();
int Height();
/// Pixels per inch; 96 on a desktop without better knowledge.
float Dpi();
void SetSize(int width, int height, float dpi = 96);
}  // namespace Screen

}  // namespace engine
