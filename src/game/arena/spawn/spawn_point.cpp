/*
 * Every frame refreshes the collision flag from the latest box test, then moves the point between
 * free and busy. A collision makes a free point busy; a busy one is released once its timer has
 * run and the box is empty. The count found by a test is reused in the frames up to the next one.
 */
#include "game/arena/spawn/spawn_point.h"

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "game/layers/game_layers.h"

namespace arena {

void SpawnPoint::OnCreate() {
    // A point added to a bare object brings its box and body along.
    if (!Owner().Get<engine::BoxCollider>()) Owner().Add<engine::BoxCollider>();
    if (!Owner().Get<engine::RigidBody>()) Owner().Add<engine::RigidBody>();
}

void SpawnPoint::SetParameters() {
    if (auto* box = Owner().Get<engine::BoxCollider>()) {
        box->SetSize(_boxColliderSize);
        box->SetTrigger(true);
    }
    if (auto* body = Owner().Get<engine::RigidBody>()) body->SetKinematic(true);
    // The busy test asks the world what stands in the box; the box itself need meet nothing.
    Owner().SetLayer(gameLayers::kMarkers);
}

void SpawnPoint::SetBusy(bool busy) {
    _isBuisy = busy;
    OnSetBuisy.Raise();
}

engine::Vec3 SpawnPoint::GetPoint() {
    SetBusy(true);
    return Place().Position();
}

void SpawnPoint::SetBuisyTemp() { StartRoutine(BusyForASecond()); }

engine::Routine SpawnPoint::BusyForASecond() {
    _isBuisy = true;
    co_await engine::Seconds(1);
    _isBuisy = false;
}

void SpawnPoint::OnFrame() {
    // The counter goes back to 0 and is raised to 1 in the same frame, so tests run on the 5th
    // frame, then the 9th, the 13th and so on.
    if (_ticks == kTicksBetweenTests) {
        // Triggers are left out, so the point's own trigger box does not count as an occupant.
        _collidersFound = engine::Physics::OverlapBox(Place().Position(), _boxColliderSize, engine::Quat(1, 0, 0, 0),
                                                      ~_ignoreLayer, engine::QueryTriggers::Ignore)
                              .size();
        _tested = true;
        _ticks = 0;
    }
    ++_ticks;
    _isCollision = _tested && _collidersFound > 0;
    if (!_isBuisy) {
        if (_isCollision) SetBusy(true);
        return;
    }
    // Calling SetBusy(true) on a busy point does not restart the wait, as the timer is cleared
    // only by the release below.
    if (_timer < _isBuisyTimer) {
        _timer += engine::Time::Delta();
        return;
    }
    if (_isCollision) return;
    SetBusy(false);
    _timer = 0;
}

}  // namespace arena
