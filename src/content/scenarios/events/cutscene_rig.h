#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Object;
}
class CutsceneScenarioCamera;
struct ScenarioData;

namespace content::events {

/// An intro flight of one level: a camera on a cart along `waypoints` (two or more), looking at `lookAt`, played
/// for the runs of `scenarios` at level `level`, in about `seconds`.
struct CutsceneRigSettings {
    int level = 0;
    std::vector<engine::Vec3> waypoints;
    engine::Vec3 lookAt{0};
    float seconds = 5;
    std::vector<std::shared_ptr<const ScenarioData>> scenarios;
};
CutsceneScenarioCamera& BuildCutsceneRig(engine::Object& parent, const CutsceneRigSettings& settings);

}  // namespace content::events
