/*
 * Keeps a shared list of the enabled cars and, on a timer, compares each one's place with the
 * player's car and with the rest of the list. The verdict goes to SetFar, which writes a new ray
 * interval to the wheels only when it changes. Disabling takes the car off the list and puts its
 * wheels back to a look at every step, so the list keeps no pointer to a disabled car.
 */
#include "game/bots/car/distant_car_fidelity.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

namespace {
/// The cars that may be far, for each other's reach.
std::vector<DistantCarFidelity*>& Cars() {
    static std::vector<DistantCarFidelity*> cars;
    return cars;
}

bool Within(engine::Vec3 a, engine::Vec3 b, float distance) {
    engine::Vec3 apart = a - b;
    // Comparing squares spares the square root; a gap of exactly `distance` counts as within.
    return glm::dot(apart, apart) <= distance * distance;
}
}  // namespace

int DistantCarFidelity::FarLookSteps() const { return engine::Time::PhysicsStepsIn(farLookSeconds); }

void DistantCarFidelity::OnEnable() {
    Cars().push_back(this);
    Every("far check", farLookSeconds, farLookSeconds, [this] { Check(); });
}

void DistantCarFidelity::OnDisable() {
    Cancel("far check");
    std::erase(Cars(), this);
    SetFar(false);
}

// If the interval covers just one physics step, there is nothing to save and the distances are not
// even measured.
void DistantCarFidelity::Check() { SetFar(FarLookSteps() > 1 && FarFromEverything()); }

bool DistantCarFidelity::FarFromEverything() const {
    // Without a player's car to measure from, the car counts as near.
    if (!gameplayManager::HasPlayerCar()) return false;
    engine::Vec3 at = Place();
    const engine::Object& player = *gameplayManager::instance->loadedcar.Get();
    const engine::RigidBody* playerBody = player.Get<engine::RigidBody>();
    if (Within(at, playerBody ? playerBody->Position() : player.Position(), farFromPlayer)) return false;
    for (const DistantCarFidelity* other : Cars())
        if (other != this && Within(at, other->Place(), reach)) return false;
    return true;
}

engine::Vec3 DistantCarFidelity::Place() const {
    if (const engine::RigidBody* body = body_.Get()) return body->Position();
    return Owner().Position();
}

void DistantCarFidelity::FindParts() {
    if (partsFound_) return;
    partsFound_ = true;
    body_ = Owner().Get<engine::RigidBody>();
    for (engine::WheelCollider* wheel : Owner().GetAllInChildren<engine::WheelCollider>()) wheels_.emplace_back(wheel);
}

void DistantCarFidelity::SetFar(bool far) {
    FindParts();
    if (far == far_) return;
    far_ = far;
    int steps = far ? FarLookSteps() : 1;
    for (const engine::Ref<engine::WheelCollider>& wheel : wheels_)
        if (engine::WheelCollider* w = wheel.Get()) w->SetGroundLookEvery(steps);
}
