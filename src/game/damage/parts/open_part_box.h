#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}
class doorJoint;

/// The small box on a door or the hood that the player taps to open or shut it. The boxes show only while the
/// features panel's openable parts are on; the collision manager shows, hides and, at a car change, destroys them.
class openPartBox : public engine::Component {
public:
    static constexpr float kReach = 500;  ///< metres from the camera a tap reaches

    engine::Ref<engine::Collider> col;  ///< the box's own collider, which the tap's ray is cast against
    engine::Ref<doorJoint> joint;       ///< the part the box opens
    /// Metres from its node to where the box stands, in the part's frame: the nodes lie inside the skin, and the
    /// box sits out on the part's face.
    engine::Vec3 outward{0};

private:
    void OnStart() override;
    void OnFrame() override;
};
