#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/world/player_car_overlap.h"

namespace engine {
class RigidBody;
}

/// A stack of tyres at the roadside that stands still, costing nothing, until the player's car comes into its zone:
/// then every tyre is let go to tumble under the blow. A respawn stacks them again as they stood.
class tiresMove : public engine::Component {
public:
    std::vector<engine::Ref<engine::RigidBody>> rigids;  ///< the tyres

    /// Lets every tyre go.
    void pull();
    /// Every tyre back where it was stacked, still.
    void restack();
    bool Pulled() const { return pulled_; }

private:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    struct Pose {
        engine::Vec3 at{0};
        engine::Quat turn{1, 0, 0, 0};
    };
    std::vector<Pose> initPos_;
    PlayerCarOverlap overlap_;
    bool pulled_ = false;
};
