/*
 * Small actions on the object itself: a push along its forward axis, and switching it off on
 * request or, for disbl, at creation depending on a shared flag.
 */
#include "game/world/props/event_switches.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/config.h"

// The body is looked up on first use and kept; without one the call does nothing.
void startforce::launch() {
    if (!rigidbody) rigidbody = Owner().Get<engine::RigidBody>();
    if (!rigidbody) return;
    rigidbody->AddForce(Owner().Forward() * force);
}

void disableObject::disableObj() { Owner().SetActive(false); }

// Of two created in a row with the flag clear, the first stays and sets it, and the second
// switches itself off.
void disbl::OnCreate() {
    if (config::wasInGarage) {
        disable();
        return;
    }
    config::wasInGarage = true;
}

void disbl::disable() { Owner().SetActive(false); }
