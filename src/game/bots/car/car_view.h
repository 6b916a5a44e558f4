#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

class BacklightsView;
class HealthController;
class GlassView;
class WheelColliderCarController;
class WheelsView;

/// Wires a bot car's views to its drive and its health: at creation it adds the three mediators that keep its
/// wheels turning with their colliders, its back lights lit while braking and its glass cracked below half health.
class CarView : public engine::Component {
public:
    engine::Ref<WheelsView> _wheelsView;
    engine::Ref<GlassView> _glassView;
    engine::Ref<BacklightsView> _backlightsView;
    engine::Ref<WheelColliderCarController> _carController;
    engine::Ref<HealthController> _healthController;

private:
    void OnCreate() override;
};
