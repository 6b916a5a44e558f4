/*
 * Measures each frame how far the player and the furthest bot are from the start, runs the clock
 * of the side that is behind and pauses the other. The same pass shows the time left on the HUD
 * sliders. When a clock runs out, the lead last measured decides the result: a win closes the race
 * through `_stopRace`, a loss holds it through `_awaitingRestart` until `ResetTimer`.
 */
#include "game/scenarios/race/race_lead_tracker.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/race/player_result_handler.h"
#include "game/scenarios/race/race_with_bot_views.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "packages/drive/car_controller.h"

namespace {
// Share of the time left, from 1 when full down to 0: 15 s gone of 60 gives 0.75. A target of 0 or
// less counts as full, which avoids a division by zero.
float Left(const TimerPlaytime& timer) {
    return timer.TargetTime() > 0 ? 1 - timer.CurrentTime() / timer.TargetTime() : 1;
}
}  // namespace

void RaceLeadTracker::OnCreate() {
    Listen(gameplayManager::OnChangeCar, &RaceLeadTracker::OnChangeCar);
    Listen(resetButton::OnResetCar, &RaceLeadTracker::ResetTimer);
    for (TimerPlaytime* timer : {_timerBot.Get(), _timerPlayer.Get()})
        if (timer) ListenForLife(timer->OnTimerUp, &RaceLeadTracker::OnTimerUp);
}

void RaceLeadTracker::Initialize(std::vector<engine::Ref<engine::Transform>> bots) { _bots = std::move(bots); }

void RaceLeadTracker::OnStart() {
    ResetTimer();
    // A car spawned before this tracker began listening raised no event for it, so the current one
    // is fetched here; later ones arrive through `OnChangeCar`.
    if (gameplayManager::HasPlayerCar()) _car = &gameplayManager::instance->car->Owner();
    if (!raceWithBotScenarioSlidersView) raceWithBotScenarioSlidersView = raceViews::Sliders();
    if (RaceWithBotScenarioSlidersView* sliders = raceWithBotScenarioSlidersView.Get()) sliders->Show();
}

void RaceLeadTracker::OnChangeCar(drive::CarController& car) { _car = &car.Owner(); }

void RaceLeadTracker::ResetTimer() {
    _awaitingRestart = false;
    // A tracker switched off (a finish race keeps one so) times nothing, whoever restarts the level.
    if (_stopRace || !Running()) return;
    // Both from zero, and standing until the next frame's lead says which of them runs.
    for (TimerPlaytime* timer : {_timerBot.Get(), _timerPlayer.Get()})
        if (timer) {
            timer->StartTimer();
            timer->PauseTimer();
        }
}

void RaceLeadTracker::StopClocks() {
    for (TimerPlaytime* timer : {_timerBot.Get(), _timerPlayer.Get()})
        if (timer) timer->PauseTimer();
}

// The distance is a straight line in all three axes, not progress along the road alone: a bot 400
// m ahead and 30 m aside counts as about 401 m.
float RaceLeadTracker::LeadBotDistance() const {
    const engine::Transform* start = _startPoint.Get();
    engine::Vec3 from = start ? start->Position() : engine::Vec3(0);
    float lead = 0;
    for (const engine::Ref<engine::Transform>& bot : _bots)
        if (const engine::Transform* place = bot.Get()) lead = std::max(lead, glm::distance(place->Position(), from));
    return lead;
}

void RaceLeadTracker::OnFrame() {
    engine::Transform* car = _car.Get();
    TimerPlaytime* timerBot = _timerBot.Get();
    TimerPlaytime* timerPlayer = _timerPlayer.Get();
    if (_stopRace || _awaitingRestart || _bots.empty() || !car || !timerBot || !timerPlayer) return;
    const engine::Transform* start = _startPoint.Get();
    float player = glm::distance(car->Position(), start ? start->Position() : engine::Vec3(0));
    // Strictly further: on a tie, say 120 m each, the bot counts as leading and the player's clock
    // runs.
    _playerLead = player > LeadBotDistance();
    if (RaceWithBotScenarioSlidersView* sliders = raceWithBotScenarioSlidersView.Get()) {
        if (engine::Slider* bar = sliders->sliderPlayer.Get()) bar->SetValueWithoutNotify(Left(*timerPlayer));
        if (engine::Slider* bar = sliders->sliderBot.Get()) bar->SetValueWithoutNotify(Left(*timerBot));
    }
    TimerPlaytime& running = _playerLead ? *timerBot : *timerPlayer;
    TimerPlaytime& standing = _playerLead ? *timerPlayer : *timerBot;
    running.UnpauseTimer();
    standing.PauseTimer();
}

void RaceLeadTracker::OnTimerUp() {
    // The event does not say which clock ran out. `_playerLead` does, since the frame pass leaves
    // only the trailing side's clock running.
    if (_stopRace || _awaitingRestart || !Running()) return;
    PlayerResultHandler* results = _playerResultHandler.Get();
    if (_playerLead) {
        // Closed before the handler is called, so anything it sets off already finds the race
        // over.
        _stopRace = true;
        StopClocks();
        if (results) results->PlayerWin();
    } else {
        _awaitingRestart = true;
        StopClocks();
        if (results) results->PlayerLose({}, true);
    }
}
