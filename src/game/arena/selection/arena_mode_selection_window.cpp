/*
 * Lets the player set up an arena match from the menu and start it. The window fills its selectors
 * from the current arena settings and writes the choices back when play is pressed, just before
 * the arena scene is loaded. Two button components sit beside it: one shows the general kill total
 * and asks the menu for the selection panel, the other hides itself unless the save has the arena
 * switched on.
 */
#include "game/arena/selection/arena_mode_selection_window.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "framework/scenes/scene_loader.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/records/damage_calculator.h"
#include "game/arena/selection/bot_selection.h"
#include "game/arena/selection/value_selector.h"
#include "game/hud/ui/loading_screen.h"
#include "game/level/config.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/scene_loader_service.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/save/player_progress.h"

namespace {
constexpr int kCarFromMainMenu = 24;
}

// The values are localisation keys, not texts to show. A mode needs an entry both here and in the
// description map, or UpdateMatchTexts clears both labels.
const std::map<MatchMode, std::string>& ArenaModeSelectionWindow::MatchNameKeys() {
    static const std::map<MatchMode, std::string> keys{{MatchMode::DeathMatch, "Arena/DeathMatch"},
                                                       {MatchMode::TimeMatch, "Arena/TimeMatch"},
                                                       {MatchMode::Endless, "Arena/Endless"}};
    return keys;
}

const std::map<MatchMode, std::string>& ArenaModeSelectionWindow::MatchDescriptionKeys() {
    static const std::map<MatchMode, std::string> keys{{MatchMode::DeathMatch, "ArenaMenu/DeathDescription"},
                                                       {MatchMode::TimeMatch, "ArenaMenu/TimeDescription"},
                                                       {MatchMode::Endless, "ArenaMenu/EndlessDescription"}};
    return keys;
}

void ArenaModeSelectionWindow::OnCreate() {
    if (engine::Button* play = _playButton.Get()) play->onClick.Add(this, [this] { StartArena(); });
    // Listening starts here, ahead of OnStart, so a change raised while the stored mode is being
    // restored is already heard.
    if (ValueSelector* modes = _modeSelector.Get())
        Listen(*modes, modes->OnValueChanged, &ArenaModeSelectionWindow::ModeChanged);
}

// Shows the stored choices again; the mode travels through its selector as the enum's number.
void ArenaModeSelectionWindow::OnStart() {
    const ArenaGameSettings& settings = CurrentArenaGameSettings();
    if (BotSelection* bots = _botSelection.Get()) bots->SetSelectedBots(settings.SelectedBots);
    if (ValueSelector* count = _botsCountSelector.Get()) count->SetCurrentValue(settings.BotsCount);
    if (ValueSelector* modes = _modeSelector.Get()) modes->SetCurrentValue(static_cast<int>(settings.MatchMode));
}

void ArenaModeSelectionWindow::UpdateMatchTexts() {
    const ValueSelector* modes = _modeSelector.Get();
    if (!modes) return;
    // The selector's number may match no mode, so the cast value is used only as a lookup key
    // until both maps are known to hold it.
    const auto mode = static_cast<MatchMode>(modes->CurrentValue());
    auto name = MatchNameKeys().find(mode);
    auto description = MatchDescriptionKeys().find(mode);
    if (name == MatchNameKeys().end() || description == MatchDescriptionKeys().end()) {
        engine::Log::Warning("[ArenaModeSelectionWindow] No match mode {}: its texts stay empty",
                             modes->CurrentValue());
        if (engine::Text* label = _modeName.Get()) label->text.clear();
        if (engine::Text* label = _modeDescription.Get()) label->text.clear();
        return;
    }
    if (engine::Text* label = _modeDescription.Get())
        label->text = framework::LocalizationManager::GetString(description->second);
    if (engine::Text* label = _modeName.Get()) label->text = framework::LocalizationManager::GetString(name->second);
}

void ArenaModeSelectionWindow::StartArena() {
    LoadingScreen::ShowLoadScreen(true);
    // A reference to the current settings, so the writes below take effect directly. A selector
    // that is not set leaves its stored value as it was.
    ArenaGameSettings& settings = CurrentArenaGameSettings();
    if (const ValueSelector* count = _botsCountSelector.Get()) settings.BotsCount = count->CurrentValue();
    if (const ValueSelector* modes = _modeSelector.Get()) {
        const int mode = modes->CurrentValue();
        // The range is checked before the cast, so a number outside it never reaches the settings.
        // A mode numbered above TimeMatch in the enum would be refused here.
        if (mode >= 0 && mode <= static_cast<int>(MatchMode::TimeMatch))
            settings.MatchMode = static_cast<MatchMode>(mode);
        else
            engine::Log::Warning("[ArenaModeSelectionWindow] No match mode {}: the last one is kept", mode);
    }
    if (const BotSelection* bots = _botSelection.Get()) settings.SelectedBots = bots->GetSelectedBots();
    // The current car is replaced only when coming from the main menu; started from another scene,
    // the match keeps the car already chosen.
    if (framework::SceneLoader::GetCurrentScene() == framework::Scenes::MainMenu) config::curcar = kCarFromMainMenu;
    // Loading comes last, once the settings and the car are in place for the arena to read.
    SceneLoaderService::LoadThroughGame("Arena");
}

void ArenaEnterButton::OnCreate() {
    if (engine::Button* button = _button.Get()) button->onClick.Add(this, [this] { EnterArena(); });
}

// The label is rebuilt each time the button is enabled, so kills made since it was last shown
// appear.
void ArenaEnterButton::OnEnable() {
    if (engine::Text* label = _destroyedText.Get())
        label->text = fmt::format("{}: {}", framework::LocalizationManager::GetString("ArenaMenu/Destroyed"),
                                  DamageCalculator::Records().MaxDestroyedInGeneral);
}

void ArenaEnterButton::EnterArena() {
    if (menuController* menu = _menuController.Get()) menu->MenuPanelsBase_OnClick(MenuPanelType::ArenaModeSelection);
}

void ArenaButton::OnCreate() {
    const PlayerProgress* progress = GameContext::LoadedProgress();
    // Without a loaded save the button is hidden too. The check is made once, at creation, so a
    // later change of the setting does not bring the button back from here.
    if (!progress || !progress->ArenaSettingsData.Active) Owner().SetActive(false);
}
