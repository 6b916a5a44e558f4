#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/scenarios/endless/lead_timers.h"

namespace drive {
class CarController;
}
namespace engine {
class Transform;
}
class PlayerResultHandler;
class RaceWithBotScenarioSlidersView;
class TimerPlaytime;

/// The lead race: whoever is further from the start runs down the other's clock. The player's clock runs while a
/// bot leads and the bot's while the player does; the bot's running out with the player ahead wins the race, the
/// player's running out loses it. From a defeat until the level restarts both clocks stand.
class RaceLeadTracker : public LeadTimers {
public:
    std::vector<engine::Ref<engine::Transform>> _bots;
    engine::Ref<engine::Transform> _startPoint;
    engine::Ref<TimerPlaytime> _timerBot;     ///< runs while the player leads; set before creation
    engine::Ref<TimerPlaytime> _timerPlayer;  ///< runs while a bot leads; set before creation
    engine::Ref<PlayerResultHandler> _playerResultHandler;
    engine::Ref<RaceWithBotScenarioSlidersView> raceWithBotScenarioSlidersView;  ///< the HUD's, taken at the start
    engine::Ref<engine::Transform> _car;                                         ///< the player's car

    void Initialize(std::vector<engine::Ref<engine::Transform>> bots);
    /// Both clocks from zero; a race that was lost runs again, a race that was won stays over.
    void ResetTimer() override;

    bool PlayerLead() const { return _playerLead; }
    bool Stopped() const { return _stopRace; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void OnChangeCar(drive::CarController& car);
    void OnTimerUp();
    void StopClocks();
    /// Metres the furthest bot still there is from the start; 0 with none.
    float LeadBotDistance() const;

    bool _playerLead = true;
    bool _stopRace = false;         ///< won: nothing more is timed
    bool _awaitingRestart = false;  ///< lost: the clocks stand until the restart
};
