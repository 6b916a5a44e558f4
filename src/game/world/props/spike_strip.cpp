/*
 * Flattens tyres of the player's car by two routes that both end in `Burst`: a trigger entry by an
 * object named after a wheel, and a test in each physics step of the path a wheel has covered
 * since the step before. `PlayerWheel` finds the wheels and keeps them until the loaded car
 * changes. The delayed reset event inflates the tyres and forgets the remembered positions.
 */
#include "game/world/props/spike_strip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_wheel.h"

namespace {

constexpr std::array<std::string_view, 4> kWheelNames = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};

}  // namespace

drive::CarWheel* spikeStrip::PlayerWheel(int tyre) {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!car) return nullptr;
    if (car_.Get() != car) {
        // The wheels sit somewhere under the car's "Wheel Colliders", wrapped by the crash model: found once a car.
        car_ = car;
        // Emptied first, so a wheel the new car lacks reads as null rather than as the old car's.
        wheels_ = {};
        car->ForEachInTree([&](engine::Object& object) {
            int index = TyreOf(object.name);
            if (drive::CarWheel* wheel = object.Get<drive::CarWheel>(); wheel && index >= 0)
                wheels_[static_cast<size_t>(index)] = wheel;
        });
    }
    return wheels_[static_cast<size_t>(tyre)].Get();
}

int spikeStrip::TyreOf(std::string_view wheelName) {
    for (size_t i = 0; i < kWheelNames.size(); ++i)
        if (wheelName == kWheelNames[i]) return static_cast<int>(i);
    return -1;
}

void spikeStrip::OnTriggerEnter(engine::Collider& other) {
    int tyre = TyreOf(other.Owner().name);
    if (tyre >= 0) Burst(tyre);
}

bool spikeStrip::Crossed(engine::Vec3 from, engine::Vec3 to, float width, float depth, float reach) {
    float half = depth / 2;
    // The stretch of the move that lies within the strip's depth, if any.
    float low = std::min(from.z, to.z), high = std::max(from.z, to.z);
    if (high < -half || low > half) return false;
    float span = to.z - from.z;
    float t0 = 0, t1 = 1;
    // With a depth of 0.6, a move from z = -1.3 to 0.7 has a span of 2, so t0 = 0.5 and t1 = 0.8:
    // the wheel is over the strip in that part of the move. A span of 0 keeps the whole range and
    // avoids a division by zero.
    if (span != 0) {
        t0 = std::clamp((-half - from.z) / span, 0.0f, 1.0f);
        t1 = std::clamp((half - from.z) / span, 0.0f, 1.0f);
        // A move towards negative z meets the far edge first, which gives the two shares in
        // reverse order.
        if (t0 > t1) std::swap(t0, t1);
    }
    for (float t : {t0, t1, (t0 + t1) / 2}) {
        engine::Vec3 at = from + (to - from) * t;
        if (std::abs(at.x) <= width / 2 && at.y >= -reach && at.y <= reach) return true;
    }
    return false;
}

void spikeStrip::OnPhysicsStep() {
    for (int tyre = 0; tyre < static_cast<int>(kWheelNames.size()); ++tyre) {
        auto index = static_cast<size_t>(tyre);
        drive::CarWheel* wheel = PlayerWheel(tyre);
        if (!wheel) {
            // A wheel that turns up again later starts afresh, with no path drawn from its old
            // position.
            seen_[index] = false;
            continue;
        }
        engine::Vec3 now = Owner().InverseTransformPoint(wheel->Owner().Position());
        if (seen_[index] && !wheel->Deflated() && Crossed(last_[index], now, width, depth, reach)) Burst(tyre);
        last_[index] = now;
        seen_[index] = true;
    }
}

bodyMesh* spikeStrip::PlayerLook() const {
    bodyMesh* look = bodyMesh::instance.Get();
    // `car_` is filled in by `PlayerWheel`, so that has to run first, as it does in both callers.
    const engine::Object* car = car_.Get();
    return look && car && look->Owner().IsChildOf(*car) ? look : nullptr;
}

void spikeStrip::Burst(int tyre) {
    drive::CarWheel* wheel = PlayerWheel(tyre);
    if (!wheel) return;
    // The car's look lets the tyre down and tells the player; a car without one still loses the air.
    if (bodyMesh* look = PlayerLook()) look->explodeRubber(tyre);
    wheel->Deflate();
}

void spikeStrip::InflateAll() {
    seen_.fill(false);  // a respawn is a jump, not a drive over the strip
    for (int tyre = 0; tyre < static_cast<int>(kWheelNames.size()); ++tyre) {
        drive::CarWheel* wheel = PlayerWheel(tyre);
        if (!wheel) continue;
        if (bodyMesh* look = PlayerLook()) look->InflateRubber(tyre);
        wheel->Inflate();
    }
}
void spikeStrip::OnCreate() { Listen(resetButton::OnResetCarDelayEvent, &spikeStrip::InflateAll); }
