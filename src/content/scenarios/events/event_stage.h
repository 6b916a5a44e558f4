#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/scenarios/scenario_level.h"

namespace engine {
class Object;
}

namespace content::events {

/// The event stage's clock on a scenario level: a time limit per level (seconds, by level index) that loses the stage
/// when it runs out, and the time left at the top of the HUD.
void AddStageClock(ScenarioLevel& level, std::vector<float> stageSeconds);

/// What an event's scene tells about its stages, one per level of the event.
struct EventStages {
    std::function<LevelPlaces(int stage)> places;  ///< where each stage starts and ends
    std::function<float(int stage)> seconds;       ///< the time each stage allows
    /// What each stage brings, made under the event's own part of the scene; it is on during that stage only.
    std::function<engine::Object&(engine::Object& event, int stage)> content;
    std::string event = "event";  ///< the name of the object the stages' content stands under
};

/// What `BuildEventLevel` made.
struct EventLevel {
    ScenarioLevel level;
    engine::Object& event;  ///< the stages' content stands under it
};

/// An event's scene on the scenario kit: the level of each stage with its places, the stages' content switched one
/// after the other, and the stage clock. `settings` gives the scenario and the rig; its levels come from `stages`.
EventLevel BuildEventLevel(ScenarioLevelSettings settings, const EventStages& stages);

}  // namespace content::events
