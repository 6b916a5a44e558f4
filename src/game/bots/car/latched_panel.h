#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}
class JointController;
struct DamageData;

/// A bot's door or hood carried shut on the car, without a body or hinge of its own, until a hit comes near it: then
/// it gets both back, moving as the car moves there, and swings or tears off as its joint controller says. The car's
/// repair latches it again. A latched panel looks the same as one its hinge's spring holds shut, and costs the
/// physics step nothing, so a match of bots that have not been hit yet pays only for their bodies.
class LatchedPanel : public engine::Component {
public:
    engine::Ref<JointController> _joint;  ///< the panel's hinge keeper; the one on this object when left empty
    float _unlatchReach = 1.5f;           ///< m from the nearest of the panel's nodes within which a hit frees it

    bool Latched() const { return latched_; }
    /// Gives the panel its body and hinge back, at the car's own motion there.
    void Unlatch();
    /// Takes body and hinge off again; the panel rides on the car as it stands.
    void Latch();

private:
    void OnCreate() override;
    void OnStart() override;
    void Impact(const DamageData& data);
    /// The car's body, whose springs hold the panel up.
    engine::RigidBody* CarBody() const;
    /// Moves the panel's mass onto the car's body while it is shut, and back onto its own when it is freed.
    void CarryMass(bool carry);

    bool latched_ = false;
    bool massCarried_ = false;
};
