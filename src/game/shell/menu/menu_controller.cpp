#include "game/shell/menu/menu_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/os/browser.h"
#include "engine/scene/object.h"
#include "framework/ui/pause/pause_manager.h"
#include "game/level/config.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/services/game_analytics.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/scene_loader_service.h"
#include "game/shell/catalogue/car_unlock_rules.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

void menuController::OnCreate() {
    if (!ingameMenu) return;
    GameAnalytics::SendFirstSessionEvent("MainMenuOpen");
    // Back in the main menu no scenario is being played, however the last scene was left.
    if (GameContext* context = GameContext::Instance.Get()) context->SessionData.IsNowScenarioSession = false;
}

// At start rather than creation, so that a menu's builder can hand over its panels after adding the controller.
// The first menu of a run also tells the player when the save could not be read.
void menuController::OnStart() {
    MenuPanelsBase_OnClick(MenuPanelType::Menu);
    if (GameContext::Instance && GameContext::Instance->PlayerProgressService)
        GameContext::Instance->PlayerProgressService->TellOfTrouble();
}

void menuController::OnEnable() { active_.push_back(this); }

void menuController::OnDisable() {
    std::erase_if(active_, [this](const engine::Ref<menuController>& held) { return !held || held.Get() == this; });
}

void menuController::OnDestroy() { OnDisable(); }

menuController* menuController::Find() {
    menuController* last = nullptr;
    for (const engine::Ref<menuController>& held : active_) {
        menuController* menu = held.Get();
        if (!menu) continue;
        if (menu->ingameMenu) return menu;
        last = menu;
    }
    return last;
}

void menuController::MenuPanelsBase_OnClick(MenuPanelType type) {
    CloseAllPanels();
    ClosePanel(_selectedPanelType);
    OpenPanel(type);
    _selectedPanelType = type;
}

void menuController::OpenPanel(MenuPanelType type) {
    auto found = std::find_if(_menuPanelsContainers.begin(), _menuPanelsContainers.end(),
                              [type](const MenuPanelsContainer& entry) { return entry.panelType == type; });
    if (found == _menuPanelsContainers.end()) return;
    if (engine::Object* panel = found->panel.Get()) panel->SetActive(true);
    // The pause menu's camera page lets the game run, so that the camera can be tried on the moving car.
    if (type == MenuPanelType::CameraSettings) framework::PauseManager::LetTimeRun(true);
    OnChangeMenuPanel.Raise(type);
}

void menuController::ClosePanel(MenuPanelType type) {
    // Back to the pause's stopped clock; a resume that closes the page leaves the clock running.
    if (type == MenuPanelType::CameraSettings) framework::PauseManager::LetTimeRun(false);
    // Leaving the settings stores them at once, so that a game closed from the menu still keeps them.
    bool settings = type == MenuPanelType::GraphicsSettings || type == MenuPanelType::GraphicsDetails ||
                    type == MenuPanelType::InterfaceSettings || type == MenuPanelType::CameraSettings;
    if (settings && GameContext::Instance && GameContext::Instance->PlayerProgressService)
        GameContext::Instance->PlayerProgressService->Save();
}

void menuController::CloseAllPanels() {
    for (MenuPanelsContainer& entry : _menuPanelsContainers)
        if (engine::Object* panel = entry.panel.Get()) panel->SetActive(false);
}

void menuController::clickOpenLocationPreset(int locationIndex, MenuPanelType type) {
    _selectedLocation = locationIndex;
    MenuPanelsBase_OnClick(type);
}

void menuController::clickLoadSlot(const FreeroamData& map) {
    if (engine::Object* overlay = loadingUI.Get()) overlay->SetActive(true);
    LoadLevel(map);
}

void menuController::StartScenario(std::shared_ptr<const ScenarioData> data) {
    if (!data) return;
    if (!data->OpenScenarioFirstSessionEventName().empty())
        GameAnalytics::SendFirstSessionEvent(data->OpenScenarioFirstSessionEventName());
    ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(std::move(data)).Build(), ingameMenu);
}

void menuController::LoadLevel(const FreeroamData& map) {
    GameContext* context = GameContext::Instance.Get();
    bool saved = context && context->PlayerProgressService && context->PlayerProgressService->Progress;
    config::curcar =
        UnifiedSpawnRule::CarToStart(ingameMenu, saved ? &context->PlayerProgress().CarSpawnSettingsData : nullptr,
                                     map.DefaultCarFromMenu, config::curcar);
    GameAnalytics::TapSpawnFromPause = !ingameMenu;
    if (context) context->SessionData.IsNowScenarioSession = false;
    engine::Log::Info("[menuController] Start " + map.SceneName + " at slot " + std::to_string(config::spawnPoint));
    // The map card names the place; a start that came another way (the pause menu) names its scene.
    std::string location = LevelsAnalytics::location.empty() ? LevelsAnalytics::LocationOf(map.SceneName)
                                                             : std::exchange(LevelsAnalytics::location, {});
    LevelsAnalytics::SendLevelEvent(LevelsAnalytics::FREE_DRIVE_MODE, location, "");
    SceneLoaderService::LoadThroughGame(map.SceneName);
}

void menuController::OpenSocialMedia(const std::string& url) {
    if (!url.empty()) engine::Browser::Open(url);
}
