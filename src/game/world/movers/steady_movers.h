#pragma once

// Movers that apply one rule for ever: a steady push, a steady creep, a steady spin, a one-off jump.

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}

/// Pushes `rigid` by `dir` x `speed` newtons: every physics step, or with `inv` on a 0.002 s timed call.
class moveDir : public engine::Component {
public:
    engine::Vec3 dir{0, 0, 1};
    float speed = 0;  ///< newtons per unit of `dir`
    bool inv = false;
    engine::Ref<engine::RigidBody> rigid;

    static constexpr float kCallPeriod = 0.002f;  ///< seconds

private:
    void OnStart() override;
    void OnPhysicsStep() override;
    void Push();
};

/// Creeps along its forward axis by `x` x `speed` every `x` seconds: `speed` metres a second in very fine steps.
class moveUpd : public engine::Component {
public:
    float x = 0.00001f;  ///< seconds between moves
    float speed = 0;     ///< metres per second

private:
    void OnStart() override;
};

/// Turns by `RotationAmount` degrees a second about its local axes, in physics time: sweepers, rollers, fans.
class RotateBehaviourFixed : public engine::Component {
public:
    engine::Vec3 RotationAmount{0};  ///< degrees per second

private:
    void OnPhysicsStep() override;
};

/// Jumps to `newPos` (local) once `frameN` frames have passed: something that must move after everything settled.
class posFrameChange : public engine::Component {
public:
    bool firstFrame = false;  ///< set once it has moved
    int frameN = 3;
    engine::Vec3 newPos{0};

private:
    void OnLateFrame() override;
};
