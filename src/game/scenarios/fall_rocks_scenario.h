#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

/// Rocks that break off a cliff onto the road: each fall puts every rock back at its start, gives it a new size
/// and turn, and throws it with the same push. A car entering the trigger under the cliff sets them off after a
/// short rumble; the car's repair sets them off again. Rocks whose objects start switched off wait out of the
/// world until their fall, and a repair sends them back to wait for the next car instead.
class fallRocksScenario : public Repairable {
public:
    std::vector<engine::Ref<engine::RigidBody>> rocks;
    std::vector<engine::Vec3> initPos;  ///< where each rock starts, taken on the first frame
    float minSize = 25;   ///< scale of a rock's model, the smallest (a scene with metre-sized models sets its own)
    float maxSize = 150;  ///< the largest
    float torqueVal = 50000;
    engine::Vec3 torqueDir{1, 0, 0};
    float forceVal = 20000;
    engine::Vec3 forceDir{0, -1, 0};
    engine::Ref<engine::RigidBody> car;
    engine::Vec3 carVelocity{0};  ///< given to the car at the start and after every repair
    int frameCam = 3;
    bool clickedCam = false;
    float rumble = 1.2f;  ///< seconds between a car entering the trigger and the fall
    float quietTime = 6;  ///< seconds after a fall before the trigger can set off another

    /// How much the push is scaled by: a fixed change of velocity whatever the physics step.
    static constexpr float kPushScale = 100;

    void Fall();
    RepairStep StepOfRepair() const override { return RepairStep::setPieces; }
    void repair() override;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::RigidBody* Car();
    engine::Routine Throw(float physicsStep);
    bool armed_ = true;
    bool waitsOutOfWorld_ = false;
    bool started_ = false;
};

/// A rotation drawn evenly over every way a body can be turned, from three of the engine's random numbers.
engine::Quat UniformRandomRotation();

/// The push of one fall, per kilogram of rock: `value` x `direction` scaled so that it gives the same change of
/// velocity at any physics step.
engine::Vec3 RockPushPerKilogram(engine::Vec3 direction, float value, float torqueVal, float physicsStep);
