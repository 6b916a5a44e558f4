#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Transform;
}
class ObjectPool;
class TimeBonus;

/// Lays the time bonuses of an endless-road level: a fixed set evenly spaced between the start and the finish, each
/// with its mark on the progress bar, or, on a road without end, one after another ahead of the car.
class TimeBonusSpawner : public engine::Component {
public:
    /// m short of the last bonus, along the road, at which a road without end lays the next
    static constexpr float kNextBonusWithin = 5;

    bool _infinitySpawn = false;  ///< lay bonuses ahead of the car without end, without marks
    engine::Ref<ObjectPool> _pool;
    engine::Ref<engine::Transform> _startPoint;
    engine::Ref<engine::Transform> _finishPoint;
    std::vector<float> _lanes{-3, 0, 3};  ///< m: the X of each lane a bonus may lie in
    float _distanceBtwBonus = 100;        ///< m between bonuses along Z
    engine::Ref<engine::Transform> _car;
    engine::Vec3 _lastSpawnBonusPosition{0};
    std::string _bonusPoolTag = "TimeBonus";
    std::vector<engine::Ref<TimeBonus>> _timeBonus;  ///< the fixed set

    /// Takes the player's car and lays the fixed set (nothing more on a road without end).
    void Initialize();
    /// Every bonus of the fixed set back on the road.
    void Reload();
    const std::vector<engine::Ref<TimeBonus>>& TimeBonuses() const { return _timeBonus; }

    /// How many bonuses fit between two points `length` metres apart, `spacing` apart and none at either end.
    static int BonusCount(float length, float spacing);

private:
    void OnCreate() override;
    void OnFrame() override;

    void CarChanged(drive::CarController& car);
    TimeBonus* LayNext();
    float RandomLane() const;
};
