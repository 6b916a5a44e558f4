/*
 * Drives a lane bot: each physics step sets the throttle from its speed, picks a lane from what
 * the obstacle caster found, steers towards that lane and checks for a fall. The lane index ties
 * these steps together, and it refers to the same lane list that the caster gets. A fall or a
 * reload places the bot anew, finds its nearest lane and gives it its starting speed, in that
 * order. Death cuts the throttle and suspends the steps.
 */
#include "game/scenarios/lane/enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/lane/enemy_obstacle_caster.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr float kLeastTopSpeed = 100;  ///< km/h a race may set
constexpr float kMostTopSpeed = 999;   ///< km/h
constexpr float kRespawnBehind = 10;   ///< m behind the player's car that a fallen bot comes back
}  // namespace

void Enemy::OnCreate() {
    engine::Object& car = Owner();
    // Parts assigned beforehand are kept; just the empty ones are looked up on the bot's own
    // object.
    if (!_enemyObstacleCaster) _enemyObstacleCaster = car.Get<EnemyObstacleCaster>();
    if (!_botManager) _botManager = car.Get<BotManager>();
    if (!_healthController) _healthController = car.Get<HealthController>();
    if (!_rigidbody) _rigidbody = car.Get<engine::RigidBody>();
    if (!_carController) _carController = car.Get<WheelColliderCarController>();
    _defaultRotation = car.EulerAngles();
    _startPosition = car.Position();
    ListenForLife(gameplayManager::OnChangeCar, &Enemy::OnChangeCar);
    if (HealthController* health = _healthController.Get())
        Listen(*health, health->OnDeath, &Enemy::HealthController_OnDeath);
}

void Enemy::OnStart() {
    // Picks up a car that was there before this bot; later ones come through `OnChangeCar`.
    if (gameplayManager::HasPlayerCar()) _targetCar = gameplayManager::instance->car;
    SetMotor(1);
    _currentLaneIndex = NearestLane();
}

void Enemy::OnChangeCar(drive::CarController& car) { _targetCar = car; }

void Enemy::HealthController_OnDeath(engine::Ref<engine::Transform>) { SetMotor(0); }

// The caster gets the same list, since its lane indices are used on `_lanes` here. It has to be
// assigned or already found by `OnCreate` to receive it.
void Enemy::Initialize(const std::vector<float>& lanes) {
    _lanes = lanes;
    if (EnemyObstacleCaster* caster = _enemyObstacleCaster.Get()) caster->Initialize(lanes);
}

void Enemy::OnPhysicsStep() {
    // Without this return `CapSpeed` would open the throttle again that the death handler closed.
    if (HealthController* health = _healthController.Get(); health && !health->IsAlive()) return;
    CapSpeed();
    ChooseLane();
    Steer();
    CheckFall();
}

void Enemy::SetMotor(float input) {
    if (WheelColliderCarController* car = _carController.Get()) car->motorInput = input;
}

void Enemy::CapSpeed() {
    engine::RigidBody* body = _rigidbody.Get();
    // 30 m/s is 108 km/h, so a limit of 100 closes the throttle. Without a body the speed counts
    // as 0 and the throttle stays open.
    float kmh = body ? glm::length(body->Velocity()) * engine::kKmhPerMetrePerSecond : 0;
    SetMotor(kmh > _maxSpeed ? 0.0f : 1.0f);
}

// A free lane is kept until the interval runs out, then a random one is drawn. A blocked lane is
// left at once for a random free one, or kept when none is free.
void Enemy::ChooseLane() {
    if (_lanes.empty()) return;
    EnemyObstacleCaster* caster = _enemyObstacleCaster.Get();
    std::vector<int> free = caster ? caster->GetFreeLanesIndex() : std::vector<int>{};
    if (!caster) {  // nothing looks ahead: every lane counts as free
        for (int i = 0; i < static_cast<int>(_lanes.size()); ++i) free.push_back(i);
    }
    bool currentFree = std::find(free.begin(), free.end(), _currentLaneIndex) != free.end();
    if (currentFree) {
        _allLanesBlocked = false;
        _laneChangeTimer += engine::Time::PhysicsStep();
        if (_laneChangeTimer > _laneChangeInterval) {
            // Drawn from all lanes, so it can be the present one again; the next step checks
            // whichever comes out.
            _currentLaneIndex = engine::Random::Range(0, static_cast<int>(_lanes.size()));
            _laneChangeTimer = 0;
        }
        return;
    }
    // A bot forced out of its lane must spend a full interval in a free one before a random
    // change.
    _laneChangeTimer = 0;
    if (free.empty()) {
        // Nowhere better to go: it keeps its lane and says so once.
        if (!_allLanesBlocked)
            engine::Log::Warning("[Enemy] Every lane ahead of {} is blocked: it keeps to lane {}", Owner().name,
                                 _currentLaneIndex);
        _allLanesBlocked = true;
        return;
    }
    _allLanesBlocked = false;
    _currentLaneIndex = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

void Enemy::Steer() {
    if (_lanes.empty()) return;
    engine::RigidBody* body = _rigidbody.Get();
    float sideways = body ? body->Velocity().x : 0;
    // The index can lie outside the list, for instance after `Initialize` brings fewer lanes.
    size_t lane = static_cast<size_t>(std::clamp(_currentLaneIndex, 0, static_cast<int>(_lanes.size()) - 1));
    // The sideways speed damps the swing across the lane's centre. At 0.5 m off the lane and 1 m/s
    // towards it, the error is 0.5 - 0.2 = 0.3 and the wheels get 0.03; the clamp limits them to
    // 0.1 either way with the default multipliers.
    float error = (_lanes[lane] - Place().Position().x) * _steeringMultiplier - sideways * _velocityDempfMultiplier;
    if (WheelColliderCarController* car = _carController.Get())
        car->steerInput = _finalSteerMultiplier * std::clamp(error, -1.0f, 1.0f);
}

void Enemy::CheckFall() {
    if (!(Place().Position().y < _fallHeight)) return;
    float x = _lanes.empty() ? _startPosition.x
                             : _lanes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_lanes.size())))];
    drive::CarController* player = _targetCar.Get();
    // With the player at z = 200 the bot returns at z = 190, at its starting height and in a
    // random lane; without a player it returns to its starting z.
    float z = player ? player->Place().Position().z - kRespawnBehind : _startPosition.z;
    ResetTo({x, _startPosition.y, z}, _defaultRotation);
    // Must follow the placement, as the nearest lane is read from the new position.
    _currentLaneIndex = NearestLane();
    // Comes last because `ResetTo` sets the velocity to zero.
    HotStart();
}

void Enemy::Reload() {
    ResetTo(_startPosition, _defaultRotation);
    _currentLaneIndex = NearestLane();
    HotStart();
}

void Enemy::ResetTo(engine::Vec3 position, engine::Vec3 eulerDegrees) {
    engine::Log::Info("spawn");
    engine::Quat rotation = engine::FromEuler(eulerDegrees);
    Owner().SetPose(position, rotation);
    if (engine::RigidBody* body = _rigidbody.Get()) {
        // The assigned body may belong to another object, so it is placed as well; clearing its
        // speeds keeps the fall from carrying over.
        body->Place().SetPose(position, rotation);
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    }
    _laneChangeTimer = 0;
    if (BotManager* hub = _botManager.Get()) hub->Repair(true);
}

void Enemy::HotStart() {
    // Replaces the velocity rather than adding to it, so repeated calls don't build up speed.
    if (engine::RigidBody* body = _rigidbody.Get()) body->SetVelocity(Place().Forward() * _hotStartForce);
}

// 50 becomes 100 and 2000 becomes 999; the field's default of 9999 holds until this is called.
void Enemy::SetMaxSpeed(float maxSpeed) { _maxSpeed = std::clamp(maxSpeed, kLeastTopSpeed, kMostTopSpeed); }

void Enemy::SetHotStartForce(float force) {
    _hotStartForce = force;
    HotStart();
}

int Enemy::NearestLane() const {
    int nearest = 0;
    float x = Place().Position().x, best = 0;
    for (int i = 0; i < static_cast<int>(_lanes.size()); ++i) {
        float distance = std::fabs(_lanes[static_cast<size_t>(i)] - x);
        if (i == 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}
