#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}
namespace drive {
class CarController;
}

/// What a bot is after: always the player's car, taken again whenever the player changes car. All behaviours of one
/// bot read the same target, so a change reaches them at once.
class BotContext : public engine::Component {
public:
    struct TargetWrap {
        engine::Ref<engine::Transform> Transform;  ///< the target's transform; empty until there is a car
    };

    /// Made with the component and never replaced.
    TargetWrap& Target() { return _target; }
    const TargetWrap& Target() const { return _target; }
    void SetTargetCar(engine::Transform* target) { _target.Transform = target; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnChangeCar(drive::CarController& car);
    void TakePlayerCar();

    TargetWrap _target;
};
