/*
 * At start this works out the wheel's radius and the car's tyre width, widens both by the same
 * margin and gives the collider the half-wheel mesh built from them. Without a wheel or a collider
 * it does nothing.
 */
#include "game/services/tools/top_wheel_collider_creator.h"

#include <algorithm>

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "game/bots/car/wheel_dynamic_top_collider.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {
constexpr float kMarginShare = 0.1f;  ///< of the wheel's radius
constexpr float kMostMargin = 0.1f;   ///< m
}  // namespace

// A radius of 0.3 m gives 0.03 m; from 1 m upwards the cap of 0.1 m holds, and a negative radius
// gives 0.
float TopWheelColliderCreator::Margin(float radius) { return std::clamp(radius * kMarginShare, 0.0f, kMostMargin); }

void TopWheelColliderCreator::OnStart() {
    drive::CarWheel* wheel = _wheel.Get();
    engine::MeshCollider* collider = topMeshCollider.Get();
    if (!wheel || !collider) return;
    const drive::CarController* car = wheel->Owner().GetInParent<drive::CarController>();
    // The wheel's own radius wins when it is set, then the car's tyre setting, then 0. The width
    // comes from the car alone, so a wheel without one gets a mesh as wide as the margin.
    float radius = wheel->Radius() > 0 ? wheel->Radius() : car ? car->settings.tyres.radius : 0;
    float width = car ? car->settings.tyres.width : 0;
    float margin = Margin(radius);
    collider->SetMesh(WheelDynamicTopCollider::TopHalfWheelMesh(radius + margin, width + margin));
}
