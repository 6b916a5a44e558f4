#include "game/bots/car/distant_car_fidelity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace {
/// The cars that may be far, for each other's reach.
std::vector<DistantCarFidelity*>& Cars() {
    static std::vector<DistantCarFidelity*> cars;
    return cars;
}

engine::Vec3 PlaceOf(const engine::Component& component) {
    if (const engine::RigidBody* body = component.Owner().Get<engine::RigidBody>()) return body->Position();
    return component.Owner().Position();
}

bool Within(engine::Vec3 a, engine::Vec3 b, float distance) {
    engine::Vec3 apart = a - b;
    return glm::dot(apart, apart) <= distance * distance;
}
}  // namespace

int DistantCarFidelity::FarLookSteps() const {
    float step = engine::Time::PhysicsStep();
    if (!(step > 0) || !(farLookSeconds > step)) return 1;
    return static_cast<int>(std::lround(farLookSeconds / step));
}

void DistantCarFidelity::OnEnable() { Cars().push_back(this); }

void DistantCarFidelity::OnDisable() {
    std::erase(Cars(), this);
    SetFar(false);
}

void DistantCarFidelity::OnPhysicsStep() {
    int every = FarLookSteps();
    if (every <= 1) {
        SetFar(false);
        return;
    }
    if (engine::Time::PhysicsStepCount() % every != 0) return;
    SetFar(FarFromEverything());
}

bool DistantCarFidelity::FarFromEverything() const {
    if (!gameplayManager::HasPlayerCar()) return false;
    engine::Vec3 at = PlaceOf(*this);
    const drive::CarController* player = gameplayManager::instance->car.Get();
    engine::Vec3 playerAt = player ? PlaceOf(*player) : gameplayManager::instance->loadedcar.Get()->Position();
    if (Within(at, playerAt, farFromPlayer)) return false;
    for (const DistantCarFidelity* other : Cars())
        if (other != this && Within(at, PlaceOf(*other), reach)) return false;
    return true;
}

void DistantCarFidelity::SetFar(bool far) {
    if (!wheelsFound_) {
        for (engine::WheelCollider* wheel : Owner().GetAllInChildren<engine::WheelCollider>())
            wheels_.emplace_back(wheel);
        wheelsFound_ = true;
    }
    if (far == far_) return;
    far_ = far;
    int steps = far ? FarLookSteps() : 1;
    for (const engine::Ref<engine::WheelCollider>& wheel : wheels_)
        if (engine::WheelCollider* w = wheel.Get()) w->SetGroundLookEvery(steps);
}
