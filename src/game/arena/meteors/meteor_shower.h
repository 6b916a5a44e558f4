#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}

namespace arena {

class MeteorsPool;

/// Rains meteors from the sky onto its targets (the player's car) in a steady stream while it is switched on:
/// each starts high above and to the side of a target and is aimed at a point near it.
class MeteorShower : public engine::Component {
public:
    engine::Ref<MeteorsPool> _meteorsPool;
    float _spawnInterval = 0.15f;            ///< s between two volleys
    int _meteorsPerSpawn = 1;                ///< meteors a volley
    float _spawnRadius = 25;                 ///< m: horizontal scatter of the launch point round the target
    float _spawnHeight = 35;                 ///< m above the target
    engine::Vec2 _speedRange{35, 55};        ///< m/s, lowest and highest launch speed
    float _aimRadius = 6;                    ///< m: horizontal scatter of the aim point round the target
    float _angularSpeed = 25;                ///< rad/s: scale of the random spin
    engine::Ref<engine::Transform> _player;  ///< the player's car, one of the targets
    std::vector<engine::Ref<engine::Transform>> _targets;

    /// Starts the stream unless it runs; the first volley comes at once.
    void Play();
    void Stop();
    bool Playing() const { return _spawnRoutine.Running(); }
    void AddTargets(const std::vector<engine::Ref<engine::Transform>>& targets);
    /// One volley now.
    void SpawnBatch();
    void SpawnMeteor();
    /// A target picked at random, or none when the list holds no live one.
    engine::Transform* GetTarget();

private:
    void OnCreate() override;
    void OnEnable() override { Play(); }
    void OnDisable() override { Stop(); }
    void ChangeCar(drive::CarController& car);
    engine::Routine Volleys();

    engine::RoutineHandle _spawnRoutine;
};

/// Where a meteor of the shower starts and which way it flies: from `launch` towards `aim`, straight down when the
/// two are (nearly) one point.
engine::Vec3 ShowerDirection(engine::Vec3 launch, engine::Vec3 aim);

}  // namespace arena
