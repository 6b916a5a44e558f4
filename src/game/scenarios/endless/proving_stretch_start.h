#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Transform;
}
class TrafficSystem;

namespace EndlesRoad {

class EndlesRoadSpawn;

/// Starts the proving stretch, a level with no scenario to start it: lays the first stretch of the endless road,
/// starts its traffic clear of the opponents and marks them and the checkpoint on the HUD.
class ProvingStretchStart : public engine::Component {
public:
    engine::Ref<EndlesRoadSpawn> road;
    int laidAhead = 3;  ///< segments laid at the start, the first included
    std::vector<engine::Ref<engine::Transform>> opponents;
    engine::Ref<engine::Transform> checkpoint;
    engine::Ref<TrafficSystem> traffic;

private:
    void OnStart() override;
    void MarkOnHud();
};

}  // namespace EndlesRoad
