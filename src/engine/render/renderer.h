#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Texture;

/// What the renderer may spend. Each setting changes the work done, not only the look.
struct RenderQuality {
    bool shadows = true;
    int shadowResolution = 2048;  ///< texels along a side of the sun's shadow map
    float shadowDistance = 45;    ///< metres from the camera that receive sun shadows
    int multisamples = 4;         ///< samples per pixel for smooth edges; 0 or 1 turns it off
    float drawDistance = 1500;    ///< metres: farther objects are not drawn, whatever the camera's far plane
    float renderScale = 1;        ///< the 3D view's resolution relative to the screen's (the UI stays sharp)
    /// Sharper mipmapped textures seen at a slant (the road ahead), at the cost of more texture reads.
    enum class Anisotropic { Off, PerTexture, Forced };
    Anisotropic anisotropic = Anisotropic::PerTexture;
};

/// The anisotropic filtering level a mipmapped texture that asks for `textureLevel` is sampled with, on a device that
/// allows up to `deviceMax` (1 where it has none): 1 when off, the texture's own level per texture, and at least
/// `kForcedAnisotropy` when forced; never above the device's limit.
inline constexpr int kForcedAnisotropy = 9;
int AnisotropyLevel(RenderQuality::Anisotropic mode, int textureLevel, int deviceMax);

/// The work of one drawn frame.
struct FrameStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int64_t pixels = 0;  ///< pixels of all colour targets drawn into (multisamples counted)
    int shadowCasters = 0;
    int culled = 0;  ///< renderers skipped by the view frustum or the draw distance
};

/// The game's one forward renderer. It draws in the loop's Draw phase once started; without a start the game
/// runs the same and draws nothing.
namespace Renderer {
/// Draws with no display through a surfaceless EGL context. False with a reason when that is not possible.
bool StartHeadless(std::string* error);
/// Draws with the OpenGL ES context current on this thread (the window's).
bool StartOnCurrentContext(std::string* error);
/// Releases every GPU object and the headless context; the Draw system stops.
void Stop();
bool Started();
/// The graphics device's name as its driver gives it; empty while not started.
std::string DeviceName();

RenderQuality& Quality();
/// The last frame's figures.
const FrameStats& LastFrame();

/// When false, the Draw phase skips drawing; `DrawNow` still draws (playtests draw only for screenshots).
void SetDrawEveryFrame(bool draw);
/// Draws every camera now, as the Draw phase does; `ui` false leaves the screen's UI off the picture.
void DrawNow(bool ui = true);
/// Copies the screen's last picture (3D and UI) into `into`, rows bottom-up.
bool ReadScreen(Texture& into);
/// Shows the screen's last picture in the window's framebuffer (window mode); the window then swaps.
void PresentToWindow(int width, int height);
}  // namespace Renderer

}  // namespace engine
