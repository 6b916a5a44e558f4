#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class ParticleEmitter;
class RigidBody;
class Transform;
}  // namespace engine

/// The tank's cannon: a shot throws the hull back, flashes the muzzle, plays the shot and strikes what lies ahead of
/// the muzzle (an impulse at the point, a dent in a car that dents); the gun then cools down for 2 s.
class TurretShot : public engine::Component {
public:
    engine::Ref<engine::Object> _shotParticle;      ///< holds the muzzle's particle systems
    engine::Ref<engine::RigidBody> _tankRigidbody;  ///< the hull's; from the parents at creation when unset
    float _recoilImpulse = 8000;                    ///< N s against the muzzle's aim
    float _pitchTorqueImpulse = 1500;               ///< N m s nose-up
    float _rollTorqueImpulse = 600;                 ///< N m s, the largest random roll
    engine::Ref<engine::Transform> _shotOrigin;     ///< optional muzzle
    float _shotRange = 400;                         ///< m the shell reaches
    float _hitImpulse = 5000;  ///< N s given to what it strikes, at the point: a car shoved a few metres, not rolled
    float _hitDentSpeed = 30;  ///< m/s: the dent it makes in a car is that of a blow at this speed
    engine::LayerMask _shotMask = engine::Physics::kAllLayers;

    static constexpr float kCooldown = 2;  ///< s of scaled time between shots

    /// Fires unless cooling down.
    void Shot();
    bool culdown() const { return _culdown; }
    /// Shots fired since the car was made, and where the last one struck (none yet: `lastHitObject` empty).
    int shotsFired = 0;
    engine::Ref<engine::Object> lastHitObject;
    engine::Vec3 lastHitPoint{0};

private:
    void OnCreate() override;
    void OnStart() override;

    engine::Routine ShotRoutine();
    engine::Transform& Muzzle() const;
    void Recoil();
    void Strike();

    bool _culdown = false;
    std::vector<engine::Ref<engine::ParticleEmitter>> particles_;
};
