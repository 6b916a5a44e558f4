#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

/// Hands a race's bots to the HUD's bot pointer once the first frame is over, and shows the pointer.
class RaceBotCheckpointMarker : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> _bots;
    /// The player's car; the level's car when left empty, which a scene built before its car was spawned does.
    engine::Ref<engine::Transform> _player;

    void Initialize(std::vector<engine::Ref<engine::Transform>> bots, engine::Transform* player);

private:
    void OnStart() override;
    engine::Routine MarkAfterFirstFrame();
};
