#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class RigidBody;
}
class JointController;
struct DamageData;

/// A bot's door or hood carried shut on the car, without a body or hinge of its own, until a hit comes near it: then
/// it gets both back, moving as the car moves there, and swings or tears off as its joint controller says. Once its
/// spring has swung it back shut and it has stood still against the car for a moment, or at the car's repair, it is
/// latched again. A latched panel looks the same as one its hinge's spring holds shut, and costs the physics step
/// nothing, so a match of bots pays only for the panels swinging now and the bodies of those torn off.
class LatchedPanel : public engine::Component {
public:
    engine::Ref<JointController> _joint;  ///< the panel's hinge keeper; the one on this object when left empty
    float _unlatchReach = 1.5f;           ///< m from the nearest of the panel's nodes within which a hit frees it
    float _shutWithin = 2;                ///< degrees from its hinge's shut angle within which a freed panel is shut
    float _stillBelow = 0.2f;             ///< rad/s of turn against the car below which a freed panel stands still
    float _latchAfter = 0.5f;             ///< s a freed panel stays shut and still before it is latched again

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
    /// On its hinge, back at the shut angle and turning with the car.
    bool ShutAndStill() const;
    /// Latches the freed panel once it has been shut and still for `_latchAfter`.
    engine::Routine LatchOnceShut();

    engine::RoutineHandle settling_;
    bool latched_ = false;
    bool massCarried_ = false;
};
