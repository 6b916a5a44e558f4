/*
 * Frees a stack of tyre bodies when the player's car enters the zone and puts them back on the
 * delayed reset event. The start stores one pose for each entry of `rigids`, and `restack` pairs
 * the two lists by index.
 */
#include "game/world/props/tires_move.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/reset_button.h"

void tiresMove::OnStart() {
    initPos_.clear();
    // An empty entry still gets a default pose, so an index means the same tyre in both lists.
    for (const auto& tyre : rigids)
        if (engine::RigidBody* body = tyre.Get())
            initPos_.push_back({body->Owner().Position(), body->Owner().Rotation()});
        else
            initPos_.emplace_back();
    ListenForLife(resetButton::OnResetCarDelayEvent, &tiresMove::restack);
}

void tiresMove::OnTriggerEnter(engine::Collider& other) {
    if (overlap_.Enter(other) && !pulled_) pull();
}

void tiresMove::OnTriggerExit(engine::Collider& other) { overlap_.Exit(other); }

void tiresMove::pull() {
    pulled_ = true;
    for (const auto& tyre : rigids)
        if (engine::RigidBody* body = tyre.Get()) {
            body->SetKinematic(false);
            body->WakeUp();
        }
}

void tiresMove::restack() {
    pulled_ = false;
    overlap_.Clear();
    for (size_t k = 0; k < rigids.size() && k < initPos_.size(); ++k)
        if (engine::RigidBody* body = rigids[k].Get()) {
            // Stopped and made kinematic before it is moved, so the tyre holds the pose it is
            // given.
            body->SetVelocity(engine::Vec3(0));
            body->SetAngularVelocity(engine::Vec3(0));
            body->SetKinematic(true);
            body->Owner().SetPosition(initPos_[k].at);
            body->Owner().SetRotation(initPos_[k].turn);
        }
}
