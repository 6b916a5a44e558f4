/*
 * Keeps the turret's yaw relative to the hull and rebuilds its world pose from the hull's every
 * late frame. The mounting point is taken at creation and the resting yaw at start, before PlaceOn
 * first moves the turret. The target yaw is the camera's heading while active and the resting yaw
 * otherwise; a reset switches rotation back on and returns to the resting yaw at once.
 */
#include "game/special/tank/turret_rotator.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/level/reset_button.h"
#include "game/special/angles.h"

using engine::Vec3;

namespace {
constexpr float kRestSnap = 0.05f;    ///< degrees from its initial heading at which a resting turret snaps to it
constexpr float kFlatView = 0.0001f;  ///< squared length of a view that looks along the hull's up axis
}  // namespace

void TurretRotator::OnCreate() {
    ListenForLife(resetButton::OnResetCar, &TurretRotator::ResetTurret);
    if (engine::Transform* hull = _root.Get()) _localPosition = hull->InverseTransformPoint(Place().Position());
}

void TurretRotator::OnStart() {
    if (!_camera)
        if (engine::Camera* main = engine::Camera::Main()) _camera = main;
    _initialLocalYaw = _currentLocalYaw = special::WrapDegrees(Place().LocalEulerAngles().y);
    if (engine::Transform* hull = _root.Get()) _lastRootGlobalYaw = hull->EulerAngles().y;
}

float TurretRotator::TargetYawFromCamera(const engine::Transform& hull) const {
    Vec3 look = _camera->Place().Forward();
    const Vec3 up = hull.Up();
    const float upLength = glm::dot(up, up);
    // Removes the part of the view along the hull's up axis, so looking up or down does not turn
    // the turret.
    if (upLength >= std::numeric_limits<float>::denorm_min()) look -= up * (glm::dot(look, up) / upLength);
    // A view straight along that axis has no heading, so the turret holds its yaw.
    if (glm::dot(look, look) < kFlatView) return _currentLocalYaw;
    const Vec3 local = hull.InverseTransformDirection(look);
    return special::WrapDegrees(glm::degrees(std::atan2(local.x, local.z)));
}

void TurretRotator::PlaceOn(const engine::Transform& hull) {
    Place().SetPose(hull.TransformPoint(_localPosition),
                    hull.Rotation() * engine::AngleAxis(_currentLocalYaw, engine::kUp));
}

void TurretRotator::OnLateFrame() {
    engine::Transform* hull = _root.Get();
    if (!_camera || !hull) return;
    const float hullYaw = hull->EulerAngles().y;
    const float hullTurn = special::DeltaDegrees(_lastRootGlobalYaw, hullYaw);
    _lastRootGlobalYaw = hullYaw;
    bool turn = true;
    float target = _initialLocalYaw;
    if (_rotationActive) {
        target = TargetYawFromCamera(*hull);
    } else if (std::fabs(special::DeltaDegrees(_currentLocalYaw, _initialLocalYaw)) <= kRestSnap) {
        _currentLocalYaw = _initialLocalYaw;
        turn = false;
    }
    if (turn) {
        // The hull's turn is added so that it can be cancelled in full: 3 degrees of hull turn in
        // 0.02 s at 45 degrees per second allow 3.9, leaving 0.9 to gain on the target.
        const float step = std::fabs(hullTurn) + _rotationSpeed * engine::Time::Delta();
        _currentLocalYaw = special::WrapDegrees(special::MoveTowardsDegrees(_currentLocalYaw, target, step));
    }
    PlaceOn(*hull);
}

void TurretRotator::ResetTurret() {
    _rotationActive = true;
    _currentLocalYaw = _initialLocalYaw;
    if (engine::Transform* hull = _root.Get()) {
        PlaceOn(*hull);
        // Keeps the next frame from counting the reset's change of heading as a hull turn.
        _lastRootGlobalYaw = hull->EulerAngles().y;
    }
}
