#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
}

/// The question whether to leave the game, on the root of its own template ("ExitGamePopup"). It lives for the
/// whole run once made; the back key shows and hides it.
class ExitGamePopup : public engine::Component {
public:
    static constexpr const char* kResourcePath = "ExitGamePopup";

    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Button> _closeButton;
    /// The dimmed screen around the question, which a tap closes as "no" does; a popup may have none.
    engine::Ref<engine::Button> _fadeButton;

    bool IsOpen() const;
    void Show();
    void Hide();
    /// The popup's "yes": the game ends after this frame.
    void Quit();

private:
    void OnCreate() override;
};
