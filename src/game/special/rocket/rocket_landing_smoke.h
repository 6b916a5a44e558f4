#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace drive {
class CarWheel;
}
namespace engine {
class RigidBody;
}
class NozzleSurfaceSmoke;

/// A puff of smoke under each bottom nozzle when the rocket car touches down after a fall.
class RocketLandingSmoke : public engine::Component {
public:
    engine::Ref<engine::RigidBody> _body;
    std::vector<engine::Ref<drive::CarWheel>> _wheels;
    std::vector<engine::Ref<NozzleSurfaceSmoke>> _effects;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;

    bool _initialized = false;
    bool _wasGrounded = false;
    float _fallSpeed = 0;
};
