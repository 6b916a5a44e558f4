#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine
class rainParticles;
namespace drive {
class CarController;
}

/// Keeps rain out of the player's car: the car's soft collision volume becomes the rain's kill zone whenever a car
/// is loaded.
class RainEffect : public engine::Component {
public:
    engine::Ref<rainParticles> _particleSystem;  ///< taken from this object when the scene sets none
    engine::Ref<engine::Collider> triggerZone;

private:
    void OnCreate() override;
    void OnStart() override;

    void OnCarLoaded(drive::CarController& car);
    void Bind();
};
