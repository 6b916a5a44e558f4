#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace arena {

class Meteor;
class MeteorsPool;

/// A crater that throws bursts of meteors out of its mouth, in random directions inside a cone round the mouth's
/// up axis: on request, or on a fixed period.
class MeteorCrater : public engine::Component {
public:
    engine::Ref<MeteorsPool> _meteorsPool;
    glm::ivec2 _spawnCountRange{5, 10};          ///< meteors a burst, both ends included
    engine::Ref<engine::Transform> _spawnPoint;  ///< the mouth; the crater itself when unset
    float _spawnRadius = 0.35f;                  ///< m: scatter of the launch points round the mouth
    float _coneAngle = 55;                       ///< degrees: half-angle of the cone round the mouth's up axis
    engine::Vec2 _speedRange{12, 22};            ///< m/s, lowest and highest launch speed
    float _randomSpin = 6;                       ///< rad/s: scale of the random spin
    bool _autoSpawn = false;                     ///< bursts on its own, every `_autoSpawnInterval`
    float _autoSpawnInterval = 5;                ///< s

    /// One burst (bursts may overlap); nothing without a pool.
    void SpawnMeteor();
    void StartAutoSpawn();
    void StopAutoSpawn();
    static void Launch(Meteor& meteor, engine::Vec3 startVelocity, engine::Vec3 startAngularVelocity);
    /// A direction uniform over the spherical cap of `coneAngleDeg` round `axis`; round +z for an axis too
    /// short to have a direction.
    static engine::Vec3 RandomDirectionInCone(engine::Vec3 axis, float coneAngleDeg);

private:
    void OnStart() override;
    engine::Routine AutoBursts();
    engine::Routine Burst();

    engine::RoutineHandle _autoSpawnCoroutine;
};

}  // namespace arena
