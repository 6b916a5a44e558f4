#pragma once

#include "engine/scene/component.h"

/// The question whether to leave the game, on the root of its own template ("ExitGamePopup"). It lives for the
/// whole run once made; the back key shows and hides it.
class ExitGamePopup : public engine::Component {
public:
    static constexpr const char* kResourcePath = "ExitGamePopup";

    bool IsOpen() const;
    void Show();
    void Hide();
    /// The popup's "yes": the game ends after this frame.
    void Quit();
};
