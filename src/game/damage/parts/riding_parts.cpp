/*
 * Walks the car's object tree and matches each non-kinematic body there to the car's motion.
 */
#include "game/damage/parts/riding_parts.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

void CarryRidingParts(engine::RigidBody& car) {
    engine::Vec3 turn = car.AngularVelocity();
    car.Owner().ForEachInTree([&](engine::Object& object) {
        engine::RigidBody* part = object.Get<engine::RigidBody>();
        if (!part || part == &car || part->IsKinematic()) return;
        // Taken at the part's own centre of mass, so a turning car gives a part farther out more
        // speed.
        part->SetVelocity(car.PointVelocity(part->WorldCentreOfMass()));
        part->SetAngularVelocity(turn);
    });
}
