/*
 * Applies simple motion rules from timers, physics steps or late frames.
 */
#include "game/world/movers/steady_movers.h"

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

void moveDir::OnStart() {
    if (inv) Every("push", 0, kCallPeriod, [this] { Push(); });
}

void moveDir::OnPhysicsStep() {
    if (!inv) Push();
}

void moveDir::Push() {
    if (engine::RigidBody* body = rigid.Get()) body->AddForce(dir * speed);
}

void moveUpd::OnStart() {
    // Distance per call scales with the period, so the rate does not depend on `x`: 0.00001 s at 2
    // m/s is 0.00002 metres.
    Every("creep", x, x, [this] { Owner().SetPosition(Owner().Position() + Owner().Forward() * (x * speed)); });
}

void RotateBehaviourFixed::OnPhysicsStep() { Owner().Rotate(RotationAmount * engine::Time::PhysicsStep()); }

void posFrameChange::OnLateFrame() {
    if (firstFrame) return;
    // With `frameN` at 3, three late frames count down and the fourth makes the jump.
    if (frameN > 0) {
        --frameN;
        return;
    }
    Owner().SetLocalPosition(newPos);
    firstFrame = true;
}
