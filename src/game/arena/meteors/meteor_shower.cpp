/*
 * Drops meteors round randomly picked targets for as long as the component is enabled. Enabling
 * starts a routine that fires a volley, sleeps and repeats. Each meteor picks its own target,
 * draws a launch point above it and an aim point near it, and flies along the line between them.
 * The player's car is an ordinary entry of the target list, swapped when the level reports another
 * car, and entries whose object is gone are dropped at the next pick.
 */
#include "game/arena/meteors/meteor_shower.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/arena/meteors/meteors_pool.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace arena {

namespace {
constexpr float kSameSpot = 1e-5f;     ///< m: a launch and aim point this close give no direction
constexpr float kNoDirection = 1e-4f;  ///< squared length below which a meteor falls straight down
}  // namespace

engine::Vec3 ShowerDirection(engine::Vec3 launch, engine::Vec3 aim) {
    engine::Vec3 way = aim - launch;
    // The length is tested before normalising, because a zero vector has no direction. The zero
    // used instead falls under the next test and becomes straight down; this can happen when
    // `_spawnHeight` is near 0.
    engine::Vec3 dir = glm::length(way) < kSameSpot ? engine::Vec3(0) : engine::Normalised(way);
    if (glm::dot(dir, dir) < kNoDirection) dir = -engine::kUp;
    return dir;
}

void MeteorShower::OnCreate() {
    if (gameplayManager* level = gameplayManager::instance.Get(); level && level->car) {
        _player = &level->car->Place();
        _targets.push_back(_player);
    } else {
        engine::Log::Warning("[MeteorShower] {} found no player's car: it aims at its targets alone", Owner().name);
    }
    // Registered even when no car was found, so one that arrives later still becomes a target.
    ListenForLife(gameplayManager::OnChangeCar, &MeteorShower::ChangeCar);
}

void MeteorShower::ChangeCar(drive::CarController& car) {
    engine::Transform* old = _player.Get();
    // Walks from the back, so an erase shifts only entries already looked at. Duplicates of the
    // old car go too; if that car no longer exists, `old` is null and the dead entries match
    // instead.
    for (size_t i = _targets.size(); i-- > 0;)
        if (_targets[i].Get() == old) _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(i));
    _player = &car.Place();
    _targets.push_back(_player);
}

void MeteorShower::Play() {
    if (!_spawnRoutine.Running()) _spawnRoutine = StartRoutine(Volleys());
}

void MeteorShower::Stop() {
    StopRoutine(_spawnRoutine);
    _spawnRoutine = {};
}

void MeteorShower::AddTargets(const std::vector<engine::Ref<engine::Transform>>& targets) {
    // Appended without a check for duplicates: a target listed twice is picked twice as often.
    _targets.insert(_targets.end(), targets.begin(), targets.end());
}

engine::Routine MeteorShower::Volleys() {
    for (;;) {
        SpawnBatch();
        // With the defaults a meteor comes every 0.15 s and lives 6 s, so about 40 are in flight
        // at once and the pool grows past its first 10.
        co_await engine::Seconds(_spawnInterval);
    }
}

void MeteorShower::SpawnBatch() {
    for (int i = 0; i < _meteorsPerSpawn; ++i) SpawnMeteor();
}

engine::Transform* MeteorShower::GetTarget() {
    std::erase_if(_targets, [](const engine::Ref<engine::Transform>& each) { return !each; });
    if (_targets.empty()) return nullptr;
    // The upper end is left out of the range, so the index stays below the size.
    return _targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_targets.size())))].Get();
}

void MeteorShower::SpawnMeteor() {
    engine::Transform* target = GetTarget();
    MeteorsPool* pool = _meteorsPool.Get();
    if (!target || !pool) return;
    const engine::Vec3 p = target->Position();
    const engine::Vec2 c1 = engine::Random::InsideUnitCircle(), c2 = engine::Random::InsideUnitCircle();
    // The circle's y is laid on the world's z, which keeps the scatter horizontal. With the
    // defaults launch and aim lie at most 25 + 6 = 31 m apart sideways over a 35 m drop, so a path
    // leans up to about 41.5 degrees from the vertical.
    const engine::Vec3 launch{p.x + c1.x * _spawnRadius, p.y + _spawnHeight, p.z + c1.y * _spawnRadius};
    const engine::Vec3 aim{p.x + c2.x * _aimRadius, p.y, p.z + c2.y * _aimRadius};
    const engine::Vec3 dir = ShowerDirection(launch, aim);
    const float speed = engine::Random::Range(_speedRange.x, _speedRange.y);
    Meteor* meteor = pool->GetMeteor();
    if (!meteor) return;
    meteor->Owner().SetActive(true);
    engine::RigidBody* body = meteor->Rigidbody.Get();
    if (!body) {
        engine::Log::Error("[MeteorShower] the meteor {} has no rigid body", meteor->Owner().name);
        // Off again at once, so the pool counts it as free.
        meteor->Owner().SetActive(false);
        return;
    }
    body->Place().SetPose(launch, engine::LookRotation(dir, engine::kUp));
    body->SetVelocity(dir * speed);
    body->SetAngularVelocity(engine::Random::InsideUnitSphere() * _angularSpeed);
}

}  // namespace arena
