#include "framework/ui/pause/pause_panel.h"

#include "framework/input/key_listener.h"
#include "framework/scenes/ads_interop.h"
#include "framework/ui/pause/pause_manager.h"

namespace framework {

void PausePanel::OnCreate() {
    DialoguePanel::OnCreate();
    Listen(PauseManager::OnPause(), &PausePanel::OnPause);
    if (showOnEsc) Listen(KeyListener::onPressed, &PausePanel::KeyListener_OnKeyPressed);
}

void PausePanel::OnEnable() {
    OnPause(PauseManager::IsPaused());
    if (showOnEsc) KeyListener::AddKey(KeyListener::kBackKey);
}

void PausePanel::OnDisable() {
    DialoguePanel::OnDisable();
    if (PauseManager::IsPaused()) PauseManager::SetPause(false);
}

void PausePanel::OnPause(bool pause) {
    if (!AdsInterop::IsFullscreenAdVisible()) ShowPannel(pause, true);
}

void PausePanel::KeyListener_OnKeyPressed(const std::string& key) {
    if (key == KeyListener::kBackKey) PauseManager::TogglePause();
}

void PausePanel::OnBlockerClick() { PauseManager::SetPause(false); }

void PausePanel::OnAppPause(bool paused) {
    if (paused && !ignoreApplicationPause) PauseManager::SetPause(true);
}

void PausePanel::ShowPannel(bool show, bool useTween) {
    DialoguePanel::ShowPannel(show, useTween);
    if (defaultSleepTimeout_ == kNotCaptured) defaultSleepTimeout_ = ScreenSleep::Timeout();
    if (defaultSleepTimeout_ != ScreenSleep::kNeverSleep)
        ScreenSleep::SetTimeout(show ? ScreenSleep::kNeverSleep : defaultSleepTimeout_);
}

void PauseButton::OnButtonClick() { PauseManager::SetPause(pause); }

void PauseToggleButton::OnButtonClick() { PauseManager::TogglePause(); }

}  // namespace framework
