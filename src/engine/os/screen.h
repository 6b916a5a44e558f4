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
/// The resolution the 3D view is rendered at, as a size on the display (the UI stays sharp): the display's own size
/// until it is set; 0 for either goes back to that.
int RenderingWidth();
int RenderingHeight();
void SetRenderingResolution(int width, int height);
/// The rendering resolution's share of the display's, 0..1 along each side, for the renderer to scale its 3D view by.
float RenderingScale();
}  // namespace Screen

}  // namespace engine
