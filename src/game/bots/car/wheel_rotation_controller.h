#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

class WheelsView;

/// Spins a traffic car's wheel meshes by the distance the car covered each frame. They always turn forwards.
class WheelRotationController : public engine::Component {
public:
    float _wheelsRadius = 0.43f;  ///< m
    engine::Ref<WheelsView> _wheelsView;
    engine::Vec3 _lastPosition{0};

    void Initialize(WheelsView& wheelsView, float wheelsRadius);
    /// Degrees a wheel of `radius` turns over `distance` m.
    static float TurnFor(float distance, float radius);

private:
    void OnFrame() override;
};
