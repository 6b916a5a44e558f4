/*
 * Brings up an OpenGL ES 3.1 context through EGL without a window, keeping the display and context
 * in two variables that opening and closing share. Opening goes step by step, and a step that
 * fails stores its reason and undoes the earlier ones through the same teardown that `Close` gives
 * callers.
 */
#include "engine/render/headless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace engine::headless {

namespace {
EGLDisplay display = EGL_NO_DISPLAY;
EGLContext context = EGL_NO_CONTEXT;

// `Close` returns early while no display is held, so this also serves failures before the display
// exists. `error` may be null.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    Close();
    return false;
}
}  // namespace

bool Open(std::string* error) {
    // An open context is kept: a second call succeeds without creating another.
    if (context != EGL_NO_CONTEXT) return true;
    // Asked without a display, EGL lists its client extensions, or returns null if it cannot,
    // hence the null test before the search.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless"))
        return Fail(error, "EGL offers no surfaceless platform");
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return Fail(error, "EGL cannot open a platform display");
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return Fail(error, "EGL's surfaceless display does not initialise");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail(error, "EGL has no OpenGL ES");
    const EGLint configWanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // Surfaceless drawing needs no config; one is taken when offered so the context matches a window's.
    eglChooseConfig(display, configWanted, &config, 1, &found);
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    // `found` stays 0 when no config matches, and the context is then created without one.
    context = eglCreateContext(display, found ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextWanted);
    if (context == EGL_NO_CONTEXT) return Fail(error, "EGL gives no OpenGL ES 3.1 context");
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return Fail(error, "EGL cannot make a surfaceless context current");
    return true;
}

void Close() {
    if (display == EGL_NO_DISPLAY) return;
    // Unbinding comes first because EGL puts off destroying a context while it is still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
    context = EGL_NO_CONTEXT;
    display = EGL_NO_DISPLAY;
}

}  // namespace engine::headless
