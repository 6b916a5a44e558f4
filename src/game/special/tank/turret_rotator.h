#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

/// The tank's turret: it turns on the hull toward where the camera looks, at its own rate plus the hull's turn, so
/// that it can hold its heading while the hull turns under it; switched off, it goes back to its initial heading.
class TurretRotator : public engine::Component {
public:
    engine::Ref<engine::Transform> _root;  ///< the hull
    float _rotationSpeed = 45;             ///< degrees per second of its own
    engine::Ref<engine::Camera> _camera;   ///< the main camera, taken on the first frame when unset
    bool _rotationActive = true;

    void SetRotationActive(bool active) { _rotationActive = active; }
    bool RotationActive() const { return _rotationActive; }
    /// Degrees in (-180, 180] relative to the hull.
    float CurrentLocalYaw() const { return _currentLocalYaw; }
    float InitialLocalYaw() const { return _initialLocalYaw; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;

    void ResetTurret();
    float TargetYawFromCamera(const engine::Transform& hull) const;
    void PlaceOn(const engine::Transform& hull);

    float _initialLocalYaw = 0;
    engine::Vec3 _localPosition{0};
    float _currentLocalYaw = 0;
    float _lastRootGlobalYaw = 0;
};
