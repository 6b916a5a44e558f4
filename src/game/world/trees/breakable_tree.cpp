/*
 * Holds a tree as a kinematic body until `Break` frees it with a share of the car's level speed
 * and a toppling spin; `Restore` stops it and returns it to its parent's origin.
 */
#include "game/world/trees/breakable_tree.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

void breakableTree::OnCreate() {
    if (auto* body = Owner().Get<engine::RigidBody>()) {
        body->SetMass(mass);
        body->SetKinematic(true);
    }
}

void breakableTree::Break(engine::Vec3 carVelocity) {
    auto* body = Owner().Get<engine::RigidBody>();
    if (!body || broken) return;
    broken = true;
    body->SetKinematic(false);
    engine::Vec3 flat(carVelocity.x, 0, carVelocity.z);
    body->SetVelocity(flat * carryShare);
    // It topples away from the blow: about the horizontal axis square to it.
    engine::Vec3 axis =
        glm::length(flat) > 0 ? glm::normalize(glm::cross(engine::Vec3(0, 1, 0), flat)) : engine::Vec3(0);
    // A blow along +z gives the axis (1, 0, 0), and turning about it carries the treetop towards
    // +z. With no level speed the axis is zero, as a zero vector cannot be normalised.
    body->SetAngularVelocity(axis * tipSpeed);
}

void breakableTree::Restore() {
    broken = false;
    auto* body = Owner().Get<engine::RigidBody>();
    if (body) {
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
        body->SetKinematic(true);
    }
    Owner().SetLocalPose({0, 0, 0}, engine::Quat{1, 0, 0, 0});
}
