/*
 * Reads the marker's local position once, at creation; moving the marker afterwards leaves the
 * body's centre of mass unchanged.
 */
#include "game/bots/car/center_of_mass_setter.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

void CenterOfMassSetter::OnCreate() {
    engine::RigidBody* body = Owner().Get<engine::RigidBody>();
    engine::Transform* marker = _centerOfMass.Get();
    if (!body || !marker) return;
    body->SetCentreOfMass(marker->LocalPosition());
}
