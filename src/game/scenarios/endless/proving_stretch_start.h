#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace EndlesRoad {

class EndlesRoadSpawn;

/// Starts the proving stretch, a level with no scenario to start it: lays the first stretch of the endless road
/// and marks the opponents and the checkpoint on the HUD.
class ProvingStretchStart : public engine::Component {
public:
    engine::Ref<EndlesRoadSpawn> road;
    int laidAhead = 3;  ///< segments laid at the start, the first included
    std::vector<engine::Ref<engine::Transform>> opponents;
    engine::Ref<engine::Transform> checkpoint;

private:
    void OnStart() override;
    void MarkOnHud();
};

}  // namespace EndlesRoad
