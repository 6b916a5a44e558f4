/*
 * Derives velocity and speed from the distance moved in each physics step; OnStart seeds posPrev
 * so the first step doesn't measure from the world origin.
 */
#include "game/hud/world/dynamic_collider.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

void dynamicCollider::OnStart() { posPrev = Owner().Position(); }

void dynamicCollider::OnPhysicsStep() {
    engine::Vec3 position = Owner().Position();
    velocity = (position - posPrev) / engine::Time::PhysicsStep();
    speed = glm::length(velocity);
    posPrev = position;
}
