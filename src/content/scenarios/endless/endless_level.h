#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/light.h"
#include "game/scenarios/endless/endless_road_scenario_content_switcher.h"

struct ScenarioData;

namespace content {

/// How an endless-road level looks: its road, its ground, its light, and what stands beside the road.
struct EndlessRoadLook {
    std::string name;                              ///< names its road's template
    engine::Vec4 asphalt{0.11f, 0.11f, 0.12f, 1};  ///< sRGB
    engine::Vec4 kerb{0.62f, 0.62f, 0.6f, 1};      ///< sRGB: kerbs and pavements
    engine::Vec4 ground{0.3f, 0.42f, 0.22f, 1};    ///< sRGB: the land off the road
    bool pavements = false;                        ///< raised pavements beside the shoulders, as in town
    bool night = false;                            ///< a dark sky, the moon for the sun, lit lamps and traffic
    engine::Vec3 sunEuler{46, 130, 0};             ///< degrees
    engine::Environment sky;
    std::function<void()> roadside;  ///< builds what stands beside the road, along +z from 0
};

/// One endless-road scene of a scenario against the clock.
struct EndlessRoadLevel {
    std::shared_ptr<const ScenarioData> scenario;  ///< its level count
    std::vector<EndlessRoadScenarioContent> levels;
    EndlessRoadLook look;
};

/// metres: the X of the road's outer edges, beyond the shoulders (and the kerbs of a town road)
float EndlessRoadEdge(const EndlessRoadLook& look);

/// Builds the scene being loaded: the road laid along +z from z = 0 with its traffic, the scenario level's rig, the
/// time bonuses, the clock, the progress bar, the watchers and the restart hub, and the entry point that starts
/// them at the first frame.
void BuildEndlessRoadLevel(const EndlessRoadLevel& level);

}  // namespace content
