#include "game/shell/menu/pause_menu.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "framework/scenes/scene_loader_base.h"
#include "framework/ui/pause/pause_manager.h"
#include "game/level/slow_motion/slow_motion_turn.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/rate/rate_us_service.h"
#include "game/shell/reward/seven_day_reward_service.h"

namespace {
constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kRewardSource = "pause";  ///< where the daily reward's window was opened, for analytics
}  // namespace

void pauseMenu::OnCreate() {
    Listen(framework::PauseManager::OnPause(), &pauseMenu::OnPauseChanged);
    Listen(menuController::OnChangeMenuPanel, &pauseMenu::OnPanelOpened);
    GameContext* context = GameContext::Instance.Get();
    if (!context) return;
    if (SevenDayRewardService* rewards = context->SevenDayRewardService.Get())
        Listen(*rewards, rewards->OnWindowHidden, &pauseMenu::OnWindowClosed);
    if (RateUsService* rating = context->RateUsService.Get())
        Listen(*rating, rating->OnPromptHidden, &pauseMenu::OnWindowClosed);
}

void pauseMenu::OnDestroy() {
    // A scene left while paused must not leave the next one frozen.
    if (paused_) framework::PauseManager::SetPause(false);
}

void pauseMenu::Pause() {
    if (paused_) return;
    // Slow motion ends first, so that resuming runs at full speed; a scale of another cause is left alone.
    if (slowMotionTurn* slow = slowMotionTurn::instance.Get()) slow->SwitchOff();
    framework::PauseManager::SetPause(true);
}

void pauseMenu::Resume() { framework::PauseManager::SetPause(false); }

void pauseMenu::OnPauseChanged(bool paused) {
    paused_ = paused;
    if (engine::Object* shown = hud.Get()) shown->SetActive(!paused);
    if (engine::Object* menu = menuRoot.Get()) menu->SetActive(paused);
    if (menuController* menu = panels.Get()) menu->MenuPanelsBase_OnClick(MenuPanelType::Menu);
    GameContext* context = GameContext::Instance.Get();
    if (!context) return;
    SevenDayRewardService* rewards = context->SevenDayRewardService.Get();
    if (!paused) {
        if (rewards) rewards->HideWindow();
        return;
    }
    // A pause is a calm moment: the day's reward is offered first; only without it the rating prompt gets its
    // chance, by its own rules.
    bool offered = rewards && rewards->TryShowAutoPopup(kRewardSource);
    if (!offered && context->RateUsService && context->RateUsService->WouldShowInGame()) {
        context->RateUsService->ShowInGameRateUs();
        offered = true;
    }
    // One window at a time: the pause menu waits behind the one offered and opens when it closes.
    if (offered)
        if (menuController* menu = panels.Get()) menu->MenuPanelsBase_OnClick(MenuPanelType::None);
}

void pauseMenu::OnWindowClosed() {
    if (!paused_) return;
    if (menuController* menu = panels.Get(); menu && menu->SelectedPanelType() == MenuPanelType::None)
        menu->MenuPanelsBase_OnClick(MenuPanelType::Menu);
}

void pauseMenu::OnPanelOpened(MenuPanelType type) {
    if (!paused_) return;
    if (engine::Object* shown = hud.Get()) shown->SetActive(type == MenuPanelType::InterfaceSettings);
}

void pauseMenu::QuitToMainMenu() {
    engine::Log::Info("[pauseMenu] Back to the main menu.");
    Resume();
    framework::SceneLoaderBase::SwitchViaEmpty(kMainMenuScene);
}
