#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class Collider;
}

/// A strip of spikes across the road: a tyre that rolls onto it goes flat, and stays flat until the car is repaired.
/// A tyre is caught either by a trigger meeting the wheel's own collider ("Wheel_FL" .. "Wheel_RR") or by the
/// wheel's ground contact landing on one of the strip's colliders.
class spikeStrip : public engine::Component {
public:
    /// The tyre a wheel's object name stands for, 0..3, or -1.
    static int TyreOf(std::string_view wheelName);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPhysicsStep() override;

    /// Lets the air out of tyre 0..3 of the player's car.
    void Burst(int tyre);
    void InflateAll();
};
