/*
 * Opens an SDL window with an OpenGL ES 3.1 context, feeds its events to the input and the loop,
 * and puts the renderer's picture on it. `Open` gives up at the first step that fails, undoing the
 * window and video set up so far, so a returned window has both its handles. Presenting also
 * passes the drawable size on to `Screen`, which is how a resize reaches the rest of the engine
 * without an event of its own.
 */
#include "engine/os/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/input/input.h"
#include "engine/os/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/loop.h"

namespace engine {

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

std::unique_ptr<Window> Window::Open(const std::string& title, Size size, std::string* error) {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset. Looking here first gives a headless run its reason before
    // SDL is started at all.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        if (error) *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL can start its video with a driver that shows nothing, such as its dummy one, so a
    // successful start does not yet prove there is a display.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "x11" && driver != "wayland") {
        if (error) *error = "no display: only a '" + driver + "' video driver is available";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A window larger than the display would be drawn in full at every frame without ever being seen whole.
    if (SDL_DisplayMode offered{};
        SDL_GetDesktopDisplayMode(0, &offered) == 0 && (size.width > offered.w || size.height > offered.h)) {
        // One side too long is enough: 1920x1200 is refused on a 1920x1080 display, while an exact
        // fit passes. When the display's mode cannot be read, the size goes unchecked.
        if (error)
            *error = "a window of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                     " does not fit the display's " + std::to_string(offered.w) + "x" + std::to_string(offered.h);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        if (error) *error = std::string("no OpenGL ES 3.1: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    std::unique_ptr<Window> made(new Window);
    made->native_ = std::make_unique<Native>();
    made->native_->window = window;
    made->native_->context = context;
    // Measured in pixels, which on a high-density display can be more than the size asked for.
    Size drawable = made->DrawableSize();
    Screen::SetSize(drawable.width, drawable.height);
    SDL_DisplayMode display{};
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &display) == 0)
        Screen::SetDisplaySize(display.w, display.h);
    return made;
}

Window::~Window() {
    if (!native_) return;
    // The context goes before the window it was made for, and the video system last.
    SDL_GL_DeleteContext(native_->context);
    SDL_DestroyWindow(native_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Input gets every event, including those handled below.
        Input::SubmitNative(&event);
        // The loop still drains the queue after a quit, so later events in it are not lost to the
        // input.
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Loop::SendAppFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Loop::SendAppFocus(false);
        }
    }
    return open;
}

void Window::Present() {
    Size size = DrawableSize();
    Screen::SetSize(size.width, size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
    glClearColor(0.06f, 0.07f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Renderer::PresentToWindow(size.width, size.height);
    SDL_GL_SwapWindow(native_->window);
}

bool Window::ReadPresented(Texture& into) {
    Size size = DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The picture is drawn afresh and read before the swap, since the back buffer's contents are
    // undefined after it.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Renderer::PresentToWindow(size.width, size.height);
    into.Resize(size.width, size.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are written without padding between them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, into.Pixels());
    into.Apply();
    SDL_GL_SwapWindow(native_->window);
    // Reports any GL error still pending, which may stem from an earlier call than the read.
    return glGetError() == GL_NO_ERROR;
}

Window::Size Window::DrawableSize() const {
    Size size;
    SDL_GL_GetDrawableSize(native_->window, &size.width, &size.height);
    return size;
}

}  // namespace engine
