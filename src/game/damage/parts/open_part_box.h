#pragma once

#include "engine/core/ref.h"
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
    /// Where content registers the box's template.
    static constexpr const char* kTemplatePath = "openable/box";

    engine::Ref<engine::Collider> col;  ///< the box's own collider, which the tap's ray is cast against
    engine::Ref<doorJoint> joint;       ///< the part the box opens

private:
    void OnStart() override;
    void OnFrame() override;
};
