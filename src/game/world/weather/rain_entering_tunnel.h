#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/world/player_car_overlap.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class rainParticles;
namespace drive {
class CarController;
}
class softCollisionChecker;

/// A tunnel mouth: a trigger volume that tells the weather when the player's car drives in (moving towards `target`,
/// a point inside the tunnel) or out, and the rain that falls in front of the mouth, shown only while the car is near.
class RainEnteringTunnel : public engine::Component {
public:
    /// The car drove into or out of a tunnel; `clouds::GetInTunnel` says which.
    static inline engine::Event<> OnEnterTunnel;
    static constexpr float kEnteringDot = 0.7f;  ///< cosine between motion and the way in above which it is entering

    engine::Ref<engine::Transform> target;
    float _enableParticleDistance = 100;  ///< metres from the car within which this mouth's rain shows
    engine::Ref<rainParticles> _rain;
    bool isInsideTrigger = false;
    engine::Ref<softCollisionChecker> _car;
    engine::Ref<engine::Object> _player;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void OnChangeMaxRainParticles(int count);
    void OnChangeCar(drive::CarController& car);

    PlayerCarOverlap overlap_;
};
