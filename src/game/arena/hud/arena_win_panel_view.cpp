/*
 * Fills and opens the result panel of an arena match and handles its two buttons. Show activates
 * the panel, then takes the mode from the controller, this match's figures from the damage
 * calculator object and the records from DamageCalculator::Records. Names go through the
 * localisation lookup before they reach the labels. Continue leaves for the main menu, while
 * Restart hands over to the controller.
 */
#include "game/arena/hud/arena_win_panel_view.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/records/damage_calculator.h"
#include "game/hud/ui/loading_screen.h"
#include "game/shell/boot/scene_loader_service.h"
#include "game/shell/save/scenario_records.h"

namespace {
// Skips a label that is not set. Member functions must call it as ::Show, because the class's own
// Show hides this name.
void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.Get()) shown->text = text;
}
std::string Localised(std::string_view key) { return framework::LocalizationManager::GetString(key); }
}  // namespace

const std::map<MatchMode, std::string>& ArenaWinPanelView::MatchNameKeys() {
    static const std::map<MatchMode, std::string> keys{{MatchMode::DeathMatch, "Arena/DeathMatch"},
                                                       {MatchMode::TimeMatch, "Arena/TimeMatch"},
                                                       {MatchMode::Endless, "Arena/Endless"}};
    return keys;
}

void ArenaWinPanelView::OnCreate() {
    // The references are looked up once, here, so a button assigned later gets no handler.
    if (engine::Button* button = _continueButton.Get()) button->onClick.Add(this, [this] { Continue(); });
    if (engine::Button* button = _restartButton.Get()) button->onClick.Add(this, [this] { Restart(); });
}

void ArenaWinPanelView::Show() {
    Owner().SetActive(true);
    const ArenaController* arena = _arenaController.Get();
    // Without a controller the panel still fills, using the death match name and records.
    const MatchMode mode = arena ? arena->matchMode() : MatchMode::DeathMatch;
    // A mode missing from the table leaves the mode label empty; a new mode needs an entry in
    // MatchNameKeys.
    auto key = MatchNameKeys().find(mode);
    ::Show(_arenaMode, key != MatchNameKeys().end() ? Localised(key->second) : std::string());
    const ArenaRecord& records = DamageCalculator::Records();
    // Picks between two sets of records: TimeMatch reads its own, and the other modes, Endless
    // included, read those of the death match.
    const bool time = mode == MatchMode::TimeMatch;
    // May be null, in which case this match's figures read "0" and "0.0" while the records still
    // show.
    const DamageCalculator* tally = _damageCalculator.Get();
    ::Show(_destroyedText, Localised("ArenaMenu/Destroyed") + ":");
    ::Show(_destroyedCurrent, std::to_string(tally ? tally->BotsDestroyed() : 0));
    ::Show(_destroyedMaxText, Localised("Arena/WinPanel/MaxDestroyed"));
    ::Show(_destroyedMax, std::to_string(time ? records.MaxDestroyedInTimeMatch : records.MaxDestroyedInDeathMatch));
    ::Show(_damageCurrentText, Localised("Arena/WinPanel/DamageDone") + ":");
    ::Show(_damageCurrent, fmt::format("{:.1f}", tally ? tally->DamageDone() : 0.0f));
    ::Show(_damageMaxText, Localised("Arena/WinPanel/MaxDamage"));
    ::Show(_damageMax, fmt::format("{:.1f}", time ? records.MaxDamageInTimeMatch : records.MaxDamageInDeathMatch));
    ::Show(_destroyedInTotalText, Localised("Arena/WinPanel/TotalDestroyed"));
    ::Show(_destroyedInTotal, std::to_string(records.MaxDestroyedInGeneral));
}

void ArenaWinPanelView::Hide() { Owner().SetActive(false); }

void ArenaWinPanelView::Continue() {
    // The loading screen is requested before the scene change, so that it is asked for ahead of
    // any loading work.
    LoadingScreen::ShowLoadScreen(true);
    SceneLoaderService::LoadThroughGame("MainMenu");
}

void ArenaWinPanelView::Restart() {
    if (ArenaController* arena = _arenaController.Get()) arena->RestartScene();
}
