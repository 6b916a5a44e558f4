#pragma once

#include <array>
#include <string_view>

#include "engine/math/vector.h"

#include "engine/scene/component.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace drive {
class CarWheel;
}
class bodyMesh;

/// A strip of spikes across the road: a tyre that rolls onto it goes flat, and stays flat until the car is repaired.
/// A tyre is caught either by a trigger meeting the wheel's own collider ("Wheel_FL" .. "Wheel_RR") or by the
/// wheel passing over the strip's footprint between two physics steps, however fast it goes.
class spikeStrip : public engine::Component {
public:
    float width = 8;     ///< metres across the road (local x)
    float depth = 0.6f;  ///< metres along it (local z)
    float reach = 0.9f;  ///< metres above the strip a wheel's mount may be and still touch it

    /// Whether a wheel that moved from `from` to `to` (in the strip's frame) rolled over a strip of that size.
    static bool Crossed(engine::Vec3 from, engine::Vec3 to, float width, float depth, float reach);

    /// The tyre a wheel's object name stands for, 0..3, or -1.
    static int TyreOf(std::string_view wheelName);

private:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPhysicsStep() override;

    drive::CarWheel* PlayerWheel(int tyre);
    /// The look of the car `PlayerWheel` last found, which shows a burst tyre.
    bodyMesh* PlayerLook() const;
    /// Lets the air out of tyre 0..3 of the player's car.
    void Burst(int tyre);
    void InflateAll();

    engine::Ref<engine::Object> car_;
    std::array<engine::Ref<drive::CarWheel>, 4> wheels_{};
    std::array<engine::Vec3, 4> last_{};
    std::array<bool, 4> seen_{};
};
