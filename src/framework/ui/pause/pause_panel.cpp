/*
 * Ties a dialogue panel to the pause state: input only changes the state in PauseManager, and the
 * resulting event opens or closes the panel through OnPause. While a fullscreen ad shows, OnPause
 * leaves the panel as it is.
 */
#include "framework/ui/pause/pause_panel.h"

#include "framework/input/key_listener.h"
#include "framework/scenes/ads_interop.h"
#include "framework/ui/pause/pause_manager.h"

namespace framework {

void PausePanel::OnCreate() {
    DialoguePanel::OnCreate();
    Listen(PauseManager::OnPause(), &PausePanel::OnPause);
    if (show_on_esc) Listen(KeyListener::OnKeyPressed, &PausePanel::KeyListener_OnKeyPressed);
}

void PausePanel::OnEnable() {
    OnPause(PauseManager::IsPaused());
    if (show_on_esc) KeyListener::AddKey(KeyListener::kBackKey);
}

void PausePanel::OnDisable() {
    DialoguePanel::OnDisable();
    if (PauseManager::IsPaused()) PauseManager::SetPause(false);
}

void PausePanel::OnPause(bool pause) {
    if (!AdsInterop::isFullscreenAdVisible()) ShowPannel(pause, true);
}

void PausePanel::KeyListener_OnKeyPressed(const std::string& key) {
    if (key == KeyListener::kBackKey) PauseManager::TogglePause();
}

void PausePanel::OnBlockerClick() { PauseManager::SetPause(false); }

// Acts only on the way to the background. SetPause makes this an explicit pause, so coming back
// does not resume the game by itself.
void PausePanel::OnAppPause(bool paused) {
    if (paused && !ignore_application_pause) PauseManager::SetPause(true);
}

void PausePanel::ShowPannel(bool show, bool use_tween) {
    DialoguePanel::ShowPannel(show, use_tween);
    // Captured once, before the first override; a later reading could return this panel's own
    // never-sleep value and lose the setting to restore.
    if (defaultSleepTimeout == kNotCaptured) defaultSleepTimeout = ScreenSleep::Timeout();
    if (defaultSleepTimeout != ScreenSleep::kNeverSleep)
        ScreenSleep::SetTimeout(show ? ScreenSleep::kNeverSleep : defaultSleepTimeout);
}

void PauseButton::OnButtonClick() { PauseManager::SetPause(pause); }

void PauseToggleButton::OnButtonClick() { PauseManager::TogglePause(); }

}  // namespace framework
