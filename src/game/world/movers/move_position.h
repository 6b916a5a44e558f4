#pragma once

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}

/// A scenario car or prop driven in a straight line for a while: by its transform, or through its rigid body's
/// velocity. A scenario starts it, brakes it when it flips and resets it when the player's car is reset.
class movePosition : public engine::Component {
public:
    engine::Event<> OnReset;    ///< raised by `Reset`
    engine::Vec3 dir{0, 0, 1};  ///< world direction of motion
    float speed = 0;            ///< metres per physics step (transform), or m/s per unit of `dir` (physics)
    bool respawn = false;       ///< ask to go back to the spawn position on the next frame
    engine::Vec3 spawnPos{0};   ///< world position at creation
    bool move = false;          ///< moving now
    bool brake = false;         ///< fading to rest (physics mode)
    bool physicsMove = false;   ///< drive the rigid body instead of the transform
    float moveTime = 4;         ///< seconds left before the move stops
    float maxMoveTime = 4;      ///< seconds a move lasts after a reset
    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Quat _startRotation{1, 0, 0, 0};

    void SetBrake();
    void Reset();
    void SetMove(bool moving) { move = moving; }

    static constexpr float kBrakeFade = 0.02f;  ///< share of the velocity lost per second of braking
    static constexpr float kUprightPull = 100;  ///< per second: how fast the rotation returns to its start
    static constexpr engine::Vec3 kCentreOfMass{0, -0.5f, 0};  ///< low, so a driven prop stays on its wheels

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    void GoToSpawn();
};
