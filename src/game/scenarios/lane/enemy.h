#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/scenarios/endless/road_driver.h"

namespace drive {
class CarController;
}
namespace engine {
class RigidBody;
class Transform;
}  // namespace engine
class BotManager;
class EnemyObstacleCaster;
class HealthController;
class WheelColliderCarController;

/// A race's lane bot: full throttle up to its top speed, in one of the road's lanes, changing lane when its
/// look-ahead finds its own lane blocked (and now and then at random), and put back behind the player when it falls
/// off the road. Left empty, its parts are the ones on its own object.
class Enemy : public engine::Component, public EndlesRoad::RoadDriver {
public:
    engine::Ref<EnemyObstacleCaster> _enemyObstacleCaster;
    float _maxSpeed = 9999;     ///< km/h: faster than this it lets off the throttle
    float _hotStartForce = 10;  ///< m/s along its nose that a hot start gives
    engine::Ref<BotManager> _botManager;
    engine::Ref<HealthController> _healthController;
    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<WheelColliderCarController> _carController;
    float _laneChangeInterval = 3;                 ///< s in a free lane before a random change of lane
    float _steeringMultiplier = 1;                 ///< steer per metre off the lane's centre
    float _velocityDempfMultiplier = 0.2f;         ///< steer taken off per m/s of sideways speed
    float _fallHeight = -10;                       ///< m: below this world height the bot has fallen off
    float _finalSteerMultiplier = 0.1f;            ///< of the clamped steering, what reaches the wheels
    engine::Ref<drive::CarController> _targetCar;  ///< the player's car
    std::vector<float> _lanes;                     ///< m: x of each lane, left to right
    float _laneChangeTimer = 0;                    ///< s since the last change of lane
    engine::Vec3 _startPosition{0};
    engine::Vec3 _defaultRotation{0};  ///< Euler degrees at creation
    int _currentLaneIndex = 0;         ///< the lane it steers to

    engine::RigidBody* Rigidbody() const { return _rigidbody.Get(); }
    WheelColliderCarController* CarController() const { return _carController.Get(); }

    /// The road's lanes, for the bot and its look-ahead.
    void Initialize(const std::vector<float>& lanes);
    /// Sends the bot off along its nose at the hot-start speed.
    void HotStart();
    /// Back to where it was made, repaired, and off again.
    void Reload();
    /// Top speed, kept within 100..999 km/h.
    void SetMaxSpeed(float maxSpeed);
    /// Sets the hot-start speed and hot-starts at once.
    void SetHotStartForce(float force);
    /// The lane whose x is nearest the bot's; the lower on a tie; 0 without lanes.
    int NearestLane() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnChangeCar(drive::CarController& car);
    void HealthController_OnDeath(engine::Ref<engine::Transform> damageFrom);

    void CapSpeed();
    void ChooseLane();
    void Steer();
    void CheckFall();
    void ResetTo(engine::Vec3 position, engine::Vec3 eulerDegrees);
    void SetMotor(float input);

    bool _allLanesBlocked = false;  ///< told once per spell of every lane blocked
};
