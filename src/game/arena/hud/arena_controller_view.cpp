/*
 * Drives the arena's HUD from controller events and button clicks. OnCreate does the wiring: the
 * end of a match opens the result panel, a countdown start sets the timer that OnFrame runs down,
 * and a change of bot types goes on to the car buttons. OnFrame asks CountdownText what to show,
 * and an empty answer stops the timer and hides the overlay.
 */
#include "game/arena/hud/arena_controller_view.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/arena/hud/arena_win_panel_view.h"
#include "game/arena/hud/player_panel_car_button.h"
#include "game/arena/match/arena_controller.h"

std::optional<std::string> ArenaControllerView::CountdownText(float left) {
    // Rounds to the nearest whole number: 2.6 reads "3", 2.4 reads "2" and 1.2 reads "1".
    if (left > 1) return std::to_string(std::lround(left));
    if (left > 0) return std::string("GO");
    return std::nullopt;
}

void ArenaControllerView::OnCreate() {
    Listen(ArenaController::OnMatchEnd, &ArenaControllerView::MatchEnded);
    Listen(ArenaController::OnCountdownStart, &ArenaControllerView::CountdownStarted);
    // This event belongs to one controller object, so it needs the reference; the two above are
    // reached through the class.
    if (ArenaController* arena = _arena.Get())
        Listen(*arena, arena->OnChangeBotToSpawn, &ArenaControllerView::BotTypesChanged);
    const std::pair<engine::Ref<engine::Button>*, MatchMode> buttons[] = {{&_deathMatch, MatchMode::DeathMatch},
                                                                          {&_endlessMatch, MatchMode::Endless},
                                                                          {&_timeMatch, MatchMode::TimeMatch}};
    // The mode is copied into each handler because the local button table is gone once OnCreate
    // returns.
    for (const auto& [button, mode] : buttons)
        if (engine::Button* made = button->Get()) made->onClick.Add(this, [this, mode] { ChooseMode(mode); });
}

void ArenaControllerView::ChooseMode(MatchMode mode) {
    if (ArenaController* arena = _arena.Get()) {
        // The mode can be set only before the match has started; StartMatch is called in both
        // cases.
        if (!arena->MatchStarted()) arena->SetMatchMode(mode);
        arena->StartMatch();
    }
    if (engine::Object* panel = _startPanel.Get()) panel->SetActive(false);
}

void ArenaControllerView::MatchEnded(MatchMode, bool) {
    if (ArenaWinPanelView* panel = _winPanel.Get()) panel->Show();
}

void ArenaControllerView::CountdownStarted(bool starting, float length) {
    // A notice with `starting` false changes nothing, as the overlay ends by its own timer.
    if (!starting) return;
    _coutdown = _maxCount = length;
    _startCountdown = true;
    if (engine::Object* panel = _countdownPanel.Get()) panel->SetActive(true);
}

void ArenaControllerView::BotTypesChanged(const std::vector<CarType>& types) {
    for (const engine::Ref<PlayerPanelCarButton>& button : _playerPanelCarButton)
        if (button) button->UpfateUI(types);
}

void ArenaControllerView::OnFrame() {
    if (!_startCountdown) return;
    // The text is taken before the frame time is subtracted, so a countdown of 3 shows "3" on its
    // first frame, and the end is noticed one frame after the timer reaches zero.
    std::optional<std::string> shown = CountdownText(_coutdown);
    if (!shown) {
        _startCountdown = false;
        if (engine::Object* panel = _countdownPanel.Get()) panel->SetActive(false);
        return;
    }
    if (engine::Text* label = _countdownText.Get()) label->text = *shown;
    _coutdown -= engine::Time::Delta();
}
