#pragma once

#include "engine/scene/component.h"

namespace engine {
class Collider;
}

class startLightsRally;

/// The box a car stands in on a start line: the player's car arriving in it sets the gantry's countdown going, once
/// each time the car is put back on the line.
class startLine : public engine::Component {
public:
    engine::Ref<startLightsRally> lights;

private:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Rearm() { armed_ = true; }

    bool armed_ = true;
};
