/*
 * Drives its owner along a fixed direction for a limited time. `OnFrame` counts the time down and
 * handles respawning and braking; `OnPhysicsStep` does the moving while `move` is set and `brake`
 * is not. Without a rigid body, physics mode falls back to moving the transform.
 */
#include "game/world/movers/move_position.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

void movePosition::OnCreate() { spawnPos = Owner().Position(); }

void movePosition::OnStart() {
    if (engine::RigidBody* body = Owner().Get<engine::RigidBody>()) {
        _rigidbody = body;
        body->SetCentreOfMass(kCentreOfMass);
    }
    _startRotation = Owner().Rotation();
}

void movePosition::SetBrake() {
    move = false;
    brake = true;
}

void movePosition::GoToSpawn() {
    engine::RigidBody* body = _rigidbody.Get();
    if (physicsMove && body) {
        body->Owner().SetPosition(spawnPos);
        // With its old velocities the body would carry on moving away from the spawn point.
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    } else {
        Owner().SetPosition(spawnPos);
    }
}

void movePosition::Reset() {
    GoToSpawn();
    move = true;
    brake = false;
    moveTime = maxMoveTime;
    OnReset.Raise();
}

void movePosition::OnFrame() {
    float dt = engine::Time::Delta();
    if (move && !brake) {
        moveTime -= dt;
        if (moveTime <= 0) {
            moveTime = maxMoveTime;
            move = false;
        }
    }
    // Unlike `Reset`, this leaves the owner parked: `move` stays off until it is set again.
    if (respawn) {
        GoToSpawn();
        move = false;
        respawn = false;
        moveTime = maxMoveTime;
    }
    engine::RigidBody* body = _rigidbody.Get();
    // A frame of 0.02 s removes 0.0004 of the velocity; the clamp keeps a very long frame from
    // reversing it.
    if (brake && physicsMove && body)
        body->SetVelocity(body->Velocity() * (1 - std::clamp(dt * kBrakeFade, 0.0f, 1.0f)));
}

void movePosition::OnPhysicsStep() {
    if (!move || brake) return;
    engine::RigidBody* body = _rigidbody.Get();
    if (!physicsMove || !body) {
        Owner().SetPosition(Owner().Position() + dir * speed);
        return;
    }
    body->SetVelocity(dir * speed);
    // Capped at 1 so a long step cannot overshoot: 0.005 s gives 0.5, and from 0.01 s up the start
    // rotation is restored in a single step.
    float t = std::min(1.0f, engine::Time::PhysicsStep() * kUprightPull);
    Owner().SetRotation(glm::normalize(glm::lerp(Owner().Rotation(), _startRotation, t)));
}
