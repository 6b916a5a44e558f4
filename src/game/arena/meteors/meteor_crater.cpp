/*
 * Throws bursts of pooled meteors out of a mouth. A burst is a routine that takes one free meteor
 * at a time from the pool, switches it on, places it and passes it to Launch with a random
 * velocity and spin, then pauses before the next. The automatic mode is a second routine that
 * waits out its period and starts bursts through the same SpawnMeteor as an outside request. The
 * handle kept is the schedule's, so stopping acts on the schedule and not on a burst already
 * begun.
 */
#include "game/arena/meteors/meteor_crater.h"

#include <cmath>
#include <numbers>

#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/arena/meteors/meteors_pool.h"

namespace arena {

namespace {
constexpr float kBetweenMeteors = 0.2f;  ///< s of game time between two meteors of a burst
}  // namespace

void MeteorCrater::OnStart() {
    if (_autoSpawn) StartAutoSpawn();
}

void MeteorCrater::StartAutoSpawn() {
    // Keeps to one schedule: a second call restarts the period instead of doubling the bursts.
    StopAutoSpawn();
    _autoSpawnCoroutine = StartRoutine(AutoBursts());
}

void MeteorCrater::StopAutoSpawn() {
    StopRoutine(_autoSpawnCoroutine);
    _autoSpawnCoroutine = {};
}

engine::Routine MeteorCrater::AutoBursts() {
    while (_autoSpawn) {
        // The wait comes first, so the first burst is a full interval after the start, 5 s with
        // the default.
        co_await engine::Seconds(_autoSpawnInterval);
        SpawnMeteor();
    }
}

void MeteorCrater::SpawnMeteor() {
    if (_meteorsPool) StartRoutine(Burst());
}

engine::Routine MeteorCrater::Burst() {
    // The integer range leaves out its upper end, hence the + 1: {5, 10} draws 5 to 10.
    const int count = engine::Random::Range(_spawnCountRange.x, _spawnCountRange.y + 1);
    for (int i = 0; i < count; ++i) {
        // Looked up again for each meteor, since the pool can go away while the burst sleeps; the
        // burst then ends early.
        MeteorsPool* pool = _meteorsPool.Get();
        Meteor* meteor = pool ? pool->GetMeteor() : nullptr;
        if (!meteor) co_return;
        const engine::Transform& origin = _spawnPoint ? *_spawnPoint.Get() : Place();
        const engine::Vec3 launch = origin.Position() + engine::Random::InsideUnitSphere() * _spawnRadius;
        const engine::Vec3 dir = engine::Normalised(RandomDirectionInCone(origin.Up(), _coneAngle));
        const float speed = engine::Random::Range(_speedRange.x, _speedRange.y);
        // Switching on starts the meteor's lifetime and marks it as taken, so the next GetMeteor
        // passes it over.
        meteor->Owner().SetActive(true);
        meteor->Owner().SetPosition(launch);
        if (engine::RigidBody* body = meteor->Rigidbody.Get()) {
            body->Place().SetPose(launch, engine::LookRotation(dir, origin.Up()));
            body->SetVelocity(engine::Vec3(0));
            body->SetAngularVelocity(engine::Vec3(0));
        }
        Launch(*meteor, dir * speed, engine::Random::InsideUnitSphere() * _randomSpin);
        co_await engine::Seconds(kBetweenMeteors);
    }
}

void MeteorCrater::Launch(Meteor& meteor, engine::Vec3 startVelocity, engine::Vec3 startAngularVelocity) {
    engine::RigidBody* body = meteor.Rigidbody.Get();
    if (!body) return;
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->SetVelocity(startVelocity);
    body->SetAngularVelocity(startAngularVelocity);
}

engine::Vec3 MeteorCrater::RandomDirectionInCone(engine::Vec3 axis, float coneAngleDeg) {
    const engine::Vec3 around = engine::Normalised(axis);
    const float u = engine::Random::Value(), v = engine::Random::Value();
    const float lowest = std::cos(glm::radians(coneAngleDeg));
    // Area on a sphere grows evenly with z, so an even z between the cosine and 1 spreads
    // directions evenly instead of crowding them round the axis. At 55 degrees `lowest` is about
    // 0.574, and u = 0.5 gives z = 0.787, some 38 degrees off the axis.
    const float z = lowest + (1 - lowest) * u;
    // The clamp keeps rounding near z = 1 from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const float phi = 2 * std::numbers::pi_v<float> * v;
    const engine::Vec3 local{r * std::cos(phi), r * std::sin(phi), z};
    return engine::FromToRotation(engine::kForward, around) * local;
}

}  // namespace arena
