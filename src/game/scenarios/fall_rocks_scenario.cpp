#include "game/scenarios/fall_rocks_scenario.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/parts/riding_parts.h"
#include "game/level/cameras/camera_change.h"
#include "game/level/gameplay_manager.h"

namespace {
constexpr float kRockStretch = 3;  ///< a rock's model is scaled (s, s, 3 s): long slabs
}

engine::Vec3 RockPushPerKilogram(engine::Vec3 direction, float value, float torqueVal, float physicsStep) {
    float k = fallRocksScenario::kPushScale / (torqueVal * physicsStep);
    return direction * value * k;
}

engine::Quat UniformRandomRotation() {
    // Three even numbers make an even rotation when they pick a point on the sphere of unit quaternions; three even
    // Euler angles would not, they crowd the turns round the poles.
    constexpr float kTurn = 6.28318530718f;
    float u1 = engine::Random::Value(), u2 = engine::Random::Value(), u3 = engine::Random::Value();
    float low = std::sqrt(1 - u1), high = std::sqrt(u1);
    return glm::normalize(engine::Quat(high * std::cos(kTurn * u3), low * std::sin(kTurn * u2),
                                       low * std::cos(kTurn * u2), high * std::sin(kTurn * u3)));
}

engine::RigidBody* fallRocksScenario::Car() {
    if (engine::RigidBody* body = car.Get()) return body;
    gameplayManager* level = gameplayManager::instance.Get();
    if (!level || !level->loadedcar) return nullptr;
    car = level->CarBody();
    return car.Get();
}

void fallRocksScenario::OnStart() {
    initPos.clear();
    waitsOutOfWorld_ = false;
    for (auto& rock : rocks) {
        initPos.push_back(rock ? rock->Owner().Position() : engine::Vec3(0));
        if (rock && !rock->Owner().ActiveSelf()) waitsOutOfWorld_ = true;
    }
}

void fallRocksScenario::OnFrame() {
    if (!started_) {
        started_ = true;
        if (engine::RigidBody* body = Car()) {
            body->SetVelocity(carVelocity);
            CarryRidingParts(*body);
        }
    }
    // The scene opens in the camera's next view, a few frames in, once the views have found the car.
    if (!clickedCam) {
        if (frameCam > 0) {
            --frameCam;
        } else {
            cameraChange::change();
            clickedCam = true;
        }
    }
    Car();
}

void fallRocksScenario::OnTriggerEnter(engine::Collider& other) {
    engine::RigidBody* body = Car();
    if (!armed_ || !body || !other.Owner().IsChildOf(body->Owner())) return;
    armed_ = false;
    After("fall", rumble, [this] { Fall(); });
    After("rearm", rumble + quietTime, [this] { armed_ = true; });
}

void fallRocksScenario::Fall() {
    float step = engine::Time::PhysicsStep();
    for (size_t i = 0; i < rocks.size() && i < initPos.size(); ++i) {
        engine::RigidBody* rock = rocks[i].Get();
        if (!rock) continue;
        engine::Object& place = rock->Owner();
        // Rocks may wait out of the world until their first fall.
        place.SetActive(true);
        rock->SetVelocity(engine::Vec3(0));
        rock->SetAngularVelocity(engine::Vec3(0));
        place.SetPosition(initPos[i]);
        float size = engine::Random::Range(minSize, maxSize);
        place.SetLocalScale({size, size, size * kRockStretch});
        place.SetRotation(UniformRandomRotation());
    }
    StopAllRoutines();
    StartRoutine(Throw(step));
}

engine::Routine fallRocksScenario::Throw(float step) {
    // A new size rebuilds each rock's body at the next step, which would drop a push given now.
    co_await engine::PhysicsStep();
    for (auto& held : rocks) {
        engine::RigidBody* rock = held.Get();
        if (!rock) continue;
        rock->AddForce(RockPushPerKilogram(forceDir, forceVal, torqueVal, step) * rock->Mass());
        rock->AddTorque(RockPushPerKilogram(torqueDir, torqueVal, torqueVal, step) * rock->Mass());
    }
}

void fallRocksScenario::repair() {
    if (engine::RigidBody* body = Car()) {
        body->SetVelocity(carVelocity);
        CarryRidingParts(*body);
    }
    if (!waitsOutOfWorld_) {
        Fall();
        return;
    }
    // Rocks that wait out of the world go back up to wait for the next car to come by.
    Cancel("fall");
    Cancel("rearm");
    StopAllRoutines();
    armed_ = true;
    for (size_t i = 0; i < rocks.size() && i < initPos.size(); ++i)
        if (engine::RigidBody* rock = rocks[i].Get()) {
            rock->Owner().SetPosition(initPos[i]);
            rock->Owner().SetActive(false);
        }
}
