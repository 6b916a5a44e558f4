#include "game/shell/menu/pause_menu.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/level/slow_motion/slow_motion_turn.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/rate/rate_us_service.h"

namespace {
constexpr const char* kMainMenuScene = "MainMenu";
}

void pauseMenu::OnCreate() { instance = this; }

void pauseMenu::OnDestroy() {
    if (instance == this) instance = nullptr;
    // A scene left while paused must not leave the next one frozen.
    if (paused_) {
        TimeManager::SetTimeScale(1);
        engine::Audio::SetListenerVolume(listenerVolume_);
    }
}

void pauseMenu::Pause() {
    if (paused_) return;
    paused_ = true;
    // Slow motion ends first, so that resuming runs at full speed; a scale of another cause is left alone.
    if (slowMotionTurn* slow = slowMotionTurn::instance.Get()) slow->SwitchOff();
    listenerVolume_ = engine::Audio::ListenerVolume();
    engine::Audio::SetListenerVolume(0);
    TimeManager::SetTimeScale(0);
    if (engine::Object* shown = hud.Get()) shown->SetActive(false);
    if (engine::Object* menu = menuRoot.Get()) menu->SetActive(true);
    // A pause is a calm moment: the rating prompt gets its chance, by its own rules.
    if (GameContext::Instance && GameContext::Instance->RateUsService)
        GameContext::Instance->RateUsService->ShowInGameRateUs();
}

void pauseMenu::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (engine::Object* menu = menuRoot.Get()) menu->SetActive(false);
    if (engine::Object* shown = hud.Get()) shown->SetActive(true);
    engine::Audio::SetListenerVolume(listenerVolume_);
    TimeManager::SetTimeScale(1);
}

void pauseMenu::QuitToMainMenu() {
    engine::Log::Info("[pauseMenu] Back to the main menu.");
    Resume();
    framework::SceneLoaderBase::SwitchViaEmpty(kMainMenuScene);
}
