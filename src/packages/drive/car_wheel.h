#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "packages/drive/car_model.h"

namespace drive {

class CarController;

/// One wheel of a car: its object is the suspension's mount (top of the travel; up is the suspension axis, forward
/// the rolling direction), read afresh every step because a crash may move it. The car controller on an ancestor
/// does the driving; this holds what content sets per wheel and what the wheel is doing now.
class CarWheel : public engine::Component {
public:
    // Left unset, these follow the car: front wheels steer, the layout's axles drive, rear wheels take the handbrake.
    std::optional<bool> canSteer;
    std::optional<bool> canPower;
    std::optional<bool> handbrake;
    float steerMultiplier = 1;  ///< share of the car's steer angle; negative steers against it
    float powerMultiplier = 1;  ///< share of its axle's drive
    bool canBrake = true;
    float camber = 0;  ///< degrees the drawn wheel's top leans towards the car; the grip takes no notice
    /// The drawn wheel, placed at the wheel's centre and turned with its steering and spin each step.
    engine::Ref<engine::Transform> visual;

    const WheelState& State() const;
    bool Grounded() const { return State().grounded; }
    float Radius() const { return State().radius; }
    /// What the suspension ray hit last step; empty when airborne.
    const engine::RaycastHit& Hit() const { return hit_; }
    /// Lit while this wheel brakes hard at speed, for glowing discs.
    bool BrakeGlow() const { return brakeGlow_; }

    /// A punctured tyre: a smaller radius and much less grip, until `Inflate`.
    void Deflate() { deflated_ = true; }
    void Inflate() { deflated_ = false; }
    bool Deflated() const { return deflated_; }

private:
    friend class CarController;
    WheelSetup Setup(bool front, bool left, DriveLayout layout) const;

    int index_ = -1;
    engine::Ref<CarController> car_;
    engine::RaycastHit hit_;
    bool deflated_ = false;
    bool brakeGlow_ = false;
};

}  // namespace drive
