#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Transform;
}
class BotMarker;
class CheckpointMarker;

/// The HUD view of the race's bot pointer, shown by the race once it has its opponents.
class BotMarkerView : public engine::Component {
public:
    engine::Ref<BotMarker> _marker;

    void Initialize(std::vector<engine::Ref<engine::Transform>> opponents, engine::Transform* player);
    void Show();
    void Hide();
};

/// The HUD view of the checkpoint marker.
class CheckpointMarkerView : public engine::Component {
public:
    engine::Ref<CheckpointMarker> _marker;

    /// Colour the marker by whether its target is ahead and on screen.
    void Initialize(bool forwardDifferentColorMarker);
    /// Tracks `target` from now on.
    void UpdateMarker(engine::Transform* target);
    void Show();
    void Hide();
};
