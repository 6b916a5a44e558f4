/*
 * Draws a frame camera by camera into framebuffers and keeps the finished picture for later
 * reading or showing. Cameras with a target draw into that target's framebuffer; the others share
 * one scene framebuffer at render scale, which is then stretched over the full-size screen
 * framebuffer, where the UI goes on top. Reading back and presenting both take that screen
 * picture. Settings, framebuffers and the last figures live in a single shared state; a successful
 * start has to come before drawing, and stopping releases the GPU side while the context is still
 * open.
 */
#include "engine/render/renderer.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/headless_context.h"
#include "engine/render/lines.h"
#include "engine/render/passes.h"
#include "engine/render/render_target_gpu.h"
#include "engine/render/texture.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"

namespace engine::Renderer {

namespace {

constexpr const char* kSystemName = "renderer";

struct State {
    bool started = false;
    bool headless = false;
    bool drawEveryFrame = true;
    RenderQuality quality;
    FrameStats last;
    gpu::Framebuffer scene;   ///< the 3D view at render scale, multisampled
    gpu::Framebuffer screen;  ///< the screen at full size: the 3D view stretched over it, then the UI
};

State& Get() {
    static State state;
    return state;
}

// Both write masks are opened first because glClear obeys them: a depth mask left off by an
// earlier draw would keep the old depth. Sky mode leaves the colour alone, since DrawCamera runs
// the sky pass for it.
void ClearFor(const Camera& camera, const ViewContext&) {
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clear) {
        case Camera::Clear::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::Colour: {
            Vec4 c = camera.clearColour;
            glClearColor(c.x, c.y, c.z, c.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::Clear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::Nothing:
            break;
    }
}

void DrawCamera(Camera& camera, gpu::Framebuffer& into, FrameStats& stats) {
    State& state = Get();
    ViewContext view;
    view.view = camera.View();
    view.projection = camera.Projection();
    view.viewProjection = view.projection * view.view;
    view.cameraPosition = camera.Place().Position();
    view.cullingMask = camera.cullingMask;
    // The nearer limit wins: a far plane of 3000 with a quality limit of 1500 gives 1500, a far
    // plane of 500 stays 500.
    view.drawDistance = std::min(camera.farPlane, state.quality.drawDistance);
    view.time = float(Time::Unscaled());
    view.stats = &stats;

    // These come before the target is bound: the shadow pass binds a framebuffer and viewport of
    // its own, and fills in the shadow fields of the view that the later passes read.
    passes::Environment(view);
    passes::Shadows(view, camera);

    into.BindForDrawing();
    // glClear ignores the viewport but obeys the scissor box, so the box holds the clear to the
    // target's size.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, into.Width(), into.Height());
    ClearFor(camera, view);
    glDisable(GL_SCISSOR_TEST);
    // Widened before multiplying. At 1920 x 1080 with 4 samples this adds 8,294,400.
    stats.pixels += int64_t(into.Width()) * into.Height() * into.Samples();

    Frustum frustum = Frustum::From(view.viewProjection);
    std::vector<MeshRenderer*> visible = VisibleRenderers(view, frustum);
    passes::Opaque(view, visible);
    // Blended surfaces mix with what is already in the picture, so the sky has to be there before
    // them.
    if (camera.clear == Camera::Clear::Sky) passes::Sky(view);
    passes::Transparent(view, visible);
    passes::Overlays(view);
    into.Resolve();
    // Read-back refuses a framebuffer until it is marked as drawn.
    into.MarkDrawn();
}

void DrawFrame(bool ui) {
    State& state = Get();
    if (!state.started) return;
    FrameStats stats;
    const RenderQuality& quality = state.quality;
    int screenWidth = Screen::Width(), screenHeight = Screen::Height();
    // The clamp covers the quality setting alone; the screen's own factor multiplies afterwards.
    // On a 1920 x 1080 screen with that factor at 1, a setting of 0.5 gives a 960 x 540 scene, and
    // 0 is raised to 0.1, giving 192 x 108.
    float scale = std::clamp(quality.renderScale, 0.1f, 2.0f) * Screen::RenderingScale();
    int sceneWidth = std::max(1, int(std::lround(screenWidth * scale)));
    int sceneHeight = std::max(1, int(std::lround(screenHeight * scale)));
    state.scene.Ensure(sceneWidth, sceneHeight, quality.multisamples);
    state.screen.Ensure(screenWidth, screenHeight, 1);

    glFrontFace(GL_CW);  // left-handed space: clockwise triangles face the viewer
    bool screenDrawn = false;
    for (Camera* camera : Camera::Sorted()) {
        if (camera->target) {
            RenderTarget& target = *camera->target;
            gpu::Framebuffer& framebuffer = target.GpuState().framebuffer;
            // RenderTarget::Resize just stores numbers; the framebuffer follows them here, when a
            // camera next draws into it.
            framebuffer.Ensure(target.Width(), target.Height(), quality.multisamples);
            DrawCamera(*camera, framebuffer, stats);
            continue;
        }
        if (!screenDrawn) {
            // The first screen camera starts from a clean picture, whatever it clears.
            state.scene.BindForDrawing();
            glClearColor(0, 0, 0, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        DrawCamera(*camera, state.scene, stats);
        screenDrawn = true;
    }
    // With no screen camera the scene would still hold an older frame, so it is cleared to black
    // before the stretch below.
    if (!screenDrawn) {
        state.scene.BindForDrawing();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        state.scene.Resolve();
    }
    state.scene.BlitTo(&state.screen, screenWidth, screenHeight);
    stats.pixels += int64_t(screenWidth) * screenHeight;
    // The UI is drawn after the stretch, at full screen size, so the render scale does not blur
    // it.
    state.screen.BindForDrawing();
    if (ui) passes::Ui(screenWidth, screenHeight, float(Time::Unscaled()), stats);
    state.screen.MarkDrawn();
    gpu::Collect();
    // Published at the end: until then LastFrame still gives the previous frame's figures.
    state.last = stats;
}

void Start(bool headless) {
    State& state = Get();
    state.started = true;
    state.headless = headless;
    // Removing the name first keeps a single draw system registered under it. The callback looks
    // up the flag on each Draw phase, so SetDrawEveryFrame works without a restart.
    Loop::RemoveSystem(kSystemName);
    Loop::AddSystem(Loop::Phase::Draw, kSystemName, [] {
        if (Get().drawEveryFrame) DrawFrame(true);
    });
}

bool CheckVersion(std::string* error) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // 3.1 becomes 31 and passes; 3.0 becomes 30 and fails. The query needs a current context,
    // which is why StartHeadless opens one first and closes it again on failure.
    if (major * 10 + minor >= 31) return true;
    if (error) *error = fmt::format("OpenGL ES {}.{} is older than the 3.1 the renderer needs", major, minor);
    return false;
}

}  // namespace

bool StartHeadless(std::string* error) {
    if (Get().started) return true;
    if (!headless::Open(error)) return false;
    if (!CheckVersion(error)) {
        headless::Close();
        return false;
    }
    Start(true);
    return true;
}

bool StartOnCurrentContext(std::string* error) {
    if (Get().started) return true;
    if (!CheckVersion(error)) return false;
    Start(false);
    return true;
}

// GL objects can be deleted only while their context is current, so the headless context closes
// after the releases. Quality settings and the draw-every-frame flag survive for a later start.
void Stop() {
    State& state = Get();
    if (!state.started) return;
    Loop::RemoveSystem(kSystemName);
    passes::Release();
    gpu::ReleaseAll();
    state.scene.Release();
    state.screen.Release();
    for (Camera* camera : Camera::Sorted())
        if (camera->target) camera->target->GpuState().framebuffer.Release();
    if (state.headless) headless::Close();
    state.started = false;
    Lines::Clear();
}

bool Started() { return Get().started; }

std::string DeviceName() {
    if (!Started()) return "";
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

RenderQuality& Quality() { return Get().quality; }
const FrameStats& LastFrame() { return Get().last; }
void SetDrawEveryFrame(bool draw) { Get().drawEveryFrame = draw; }
void DrawNow(bool ui) { DrawFrame(ui); }

bool ReadScreen(Texture& into) {
    State& state = Get();
    if (!state.started || !state.screen.Drawn()) return false;
    std::vector<uint8_t> pixels;
    state.screen.Read(pixels);
    into.Resize(state.screen.Width(), state.screen.Height());
    std::copy(pixels.begin(), pixels.end(), into.Pixels());
    into.Apply();
    return true;
}

void PresentToWindow(int width, int height) {
    State& state = Get();
    if (!state.started || !state.screen.Drawn()) return;
    // A null destination means the window's own framebuffer.
    state.screen.BlitTo(nullptr, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::Renderer

namespace engine {

int AnisotropyLevel(RenderQuality::Anisotropic mode, int textureLevel, int deviceMax) {
    // At least 1, because std::clamp needs an upper bound no lower than its lower one.
    int limit = std::max(1, deviceMax);
    switch (mode) {
        case RenderQuality::Anisotropic::Off:
            return 1;
        case RenderQuality::Anisotropic::PerTexture:
            return std::clamp(textureLevel, 1, limit);
        case RenderQuality::Anisotropic::Forced:
            // On a device allowing 16, a texture asking for 2 gets 9 and one asking for 16 keeps
            // 16; on a device allowing 4 both get 4.
            return std::clamp(std::max(textureLevel, kForcedAnisotropy), 1, limit);
    }
    return 1;
}

}  // namespace engine
