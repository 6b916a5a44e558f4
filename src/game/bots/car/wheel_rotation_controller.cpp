/*
 * Each frame turns the distance between the car's last two positions into one angle and adds it to
 * every wheel mesh set in the view.
 */
#include "game/bots/car/wheel_rotation_controller.h"

#include "engine/scene/object.h"
#include "game/bots/car/wheels_view.h"

namespace {
constexpr float kTwoPi = 6.28318531f;
}

void WheelRotationController::Initialize(WheelsView& wheelsView, float wheelsRadius) {
    _wheelsView = wheelsView;
    _wheelsRadius = wheelsRadius;
}

float WheelRotationController::TurnFor(float distance, float radius) {
    // At a radius of 0.43 m the circumference is about 2.7 m, so 1.35 m gives 180 degrees. A
    // radius of zero or less gives no turn.
    return radius > 0 ? distance / (radius * kTwoPi) * 360 : 0;
}

void WheelRotationController::OnFrame() {
    engine::Vec3 now = Owner().Position();
    float distance = glm::length(now - _lastPosition);
    // Stored before the view is checked, so distance covered without a view does not pile up into
    // one large turn.
    _lastPosition = now;
    WheelsView* view = _wheelsView.Get();
    if (!view) return;
    float angle = TurnFor(distance, _wheelsRadius);
    for (const WheelsView::WheelColliderAndViewMap& wheel : view->Wheels())
        if (engine::Transform* mesh = wheel.WheelView.Get())
            mesh->SetLocalRotation(mesh->LocalRotation() * engine::AngleAxis(angle, engine::kRight));
}
