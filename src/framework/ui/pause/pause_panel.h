#pragma once

#include <string>

#include "framework/core/screen_sleep.h"
#include "framework/input/button_click_handler.h"
#include "framework/ui/panels/dialogue_panel.h"

namespace framework {

/// A dialogue panel that opens while the game is paused and closes on resume; the back key toggles the pause, a tap
/// beside the panel resumes, and the screen stays awake while it shows. Switched off, it leaves the game running.
class PausePanel : public DialoguePanel {
public:
    static constexpr int kNotCaptured = -10;

    bool show_on_esc = true;
    bool ignore_application_pause = true;

    void IgnoreApplicationPause(bool value) { ignore_application_pause = value; }
    void ShowPannel(bool show, bool use_tween) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBlockerClick() override;
    void OnAppPause(bool paused) override;
    void OnPause(bool pause);
    void KeyListener_OnKeyPressed(const std::string& key);

    int defaultSleepTimeout = kNotCaptured;
};

/// Sets the pause to `pause` when tapped.
class PauseButton : public ButtonClickHandler {
public:
    bool pause = true;

private:
    void OnButtonClick() override;
};

/// Toggles the pause when tapped.
class PauseToggleButton : public ButtonClickHandler {
private:
    void OnButtonClick() override;
};

}  // namespace framework
