#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace EndlesRoad {
class EndlesRoadSpawn;
}
class AutoRespawn;
class Enemy;
class LeadTimers;
class ReverseMovementDetector;
class TimeBonusSpawner;
class TimeTrackController;
class TrafficSystem;

/// The restart hub of a straight-road level: whenever the player's car is reset, changed or put back by a
/// wipe-out, the whole level goes back to its start without a reload: the road from its start, the traffic, the
/// bonuses and clock, the watchers, the bots and the lead timers. A won level is left as it is.
class RestartScenarioMediator : public engine::Component {
public:
    engine::Ref<TrafficSystem> _trafficSystem;
    engine::Ref<TimeBonusSpawner> _timeBonusSpawner;        ///< optional
    engine::Ref<TimeTrackController> _timeTrackController;  ///< optional
    engine::Ref<AutoRespawn> _autoRespawn;                  ///< optional
    engine::Ref<ReverseMovementDetector> _reverseMovementDetector;
    engine::Ref<LeadTimers> _leadTracker;  ///< optional: the lead race's
    engine::Ref<EndlesRoad::EndlesRoadSpawn> _endlesRoadSpawn;
    std::vector<engine::Ref<Enemy>> _enemies;  ///< the race's bots

    /// Keeps the road, and the race's bots in place of any kept before (none for an endless road).
    void Initialize(EndlesRoad::EndlesRoadSpawn& road, std::vector<engine::Ref<Enemy>> bots = {});
    /// Puts the level back to its start, unless it is already won.
    void Restart();
    void Restart(drive::CarController&) { Restart(); }

private:
    void OnCreate() override;
    void WarnOfMissing(const char* what) const;
};
