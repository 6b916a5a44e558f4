#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "packages/dolly/smooth_path.h"

namespace dolly {

/// Moves its object along a path at a set speed each frame, facing the way it goes. `position` is normalised
/// (0 at the first waypoint, 1 at the last) and may be set at any time: the cart is placed there at once.
class DollyCart : public engine::Component {
public:
    engine::Ref<SmoothPath> path;
    float speed = 0;  ///< normalised units per second of game time; negative runs back
    float position = 0;

    void SetPosition(float normalised);
    /// Puts the object where `position` says, facing along the path.
    void Place();

private:
    void OnEnable() override { Place(); }
    void OnFrame() override;
};

}  // namespace dolly
