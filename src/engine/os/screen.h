#pragma once

namespace engine {

/// The drawable area the game renders into: the window's, or the size a headless run was given.
namespace Screen {
int Width();
int Height();
/// Pixels per inch; 96 on a desktop without better knowledge.
float Dpi();
void SetSize(int width, int height, float dpi = 96);
/// The whole display's own resolution, whatever the window's size; the drawable area's until a display tells it.
int DisplayWidth();
int DisplayHeight();
/// 0 for either: follow the drawable area again.
void SetDisplaySize(int width, int height);
}  // namespace Screen

}  // namespace engine
