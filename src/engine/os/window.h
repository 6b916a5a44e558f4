#pragma once

#include <memory>
#include <string>

namespace engine {

class Texture;

/// The game's window with its OpenGL ES context.
class Window {
public:
    struct Size {
        int width = 1280;
        int height = 720;
    };

    /// Opens a window; nullptr and a one-line reason in `error` when there is no display or no OpenGL ES.
    static std::unique_ptr<Window> Open(const std::string& title, Size size, std::string* error);
    ~Window();

    /// Handles pending window events; false once the player closed the window.
    bool PumpEvents();
    /// Shows the renderer's last picture (sized to the window) and swaps.
    void Present();
    /// Shows the renderer's last picture and copies the window's pixels into `into` (rows bottom-up), then swaps.
    bool ReadPresented(Texture& into);
    Size DrawableSize() const;

private:
    Window() = default;
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace engine
