/*
 * Builds a half-cylinder mesh for a wheel once at the start, then at each physics step poses the
 * collider at the wheel's centre and decides whether it is on. The start leaves it switched off
 * with its mesh set, so a step only has to move and toggle it.
 */
#include "game/bots/car/wheel_dynamic_top_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {
constexpr int kArcSegments = 12;
constexpr float kPi = 3.14159265f;
constexpr float kMostShrink = 0.025f;  ///< m
constexpr float kSideLean = 0.5f;      ///< cosine of 60 degrees: ground leaning more than 30 degrees sideways
}  // namespace

// The cap takes over from 0.25 m: a radius of 0.35 m becomes 0.325 m, while a width of 0.2 m
// becomes 0.18 m. Zero stays zero.
float WheelDynamicTopCollider::Shrunk(float size) { return size - std::clamp(0.1f * size, 0.0f, kMostShrink); }

std::shared_ptr<engine::Mesh> WheelDynamicTopCollider::TopHalfWheelMesh(float radius, float width) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i <= kArcSegments; ++i) {
        float angle = kPi * static_cast<float>(i) / kArcSegments;  // from the front, over the top, to the back
        float y = radius * std::sin(angle), z = radius * std::cos(angle);
        mesh->positions.push_back({-width / 2, y, z});
        mesh->positions.push_back({width / 2, y, z});
    }
    mesh->subMeshes.emplace_back();
    auto& triangles = mesh->subMeshes[0];
    for (uint32_t i = 0; i < kArcSegments; ++i) {
        // Even indices lie on the left rim and odd ones on the right. The last segment uses 22 to
        // 25, the end of the 13 pairs pushed above.
        uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
    mesh->MarkChanged();
    return mesh;
}

void WheelDynamicTopCollider::OnCreate() {
    if (engine::MeshCollider* collider = _topMeshCollider.Get()) _colliderTransform = collider->Place();
    _wheel = _wheelController;
}

void WheelDynamicTopCollider::OnStart() {
    engine::MeshCollider* collider = _topMeshCollider.Get();
    drive::CarWheel* wheel = _wheelController.Get();
    if (!collider || !wheel) return;
    collider->SetEnabled(false);
    const drive::CarController* car = wheel->Owner().GetInParent<drive::CarController>();
    float radius = wheel->Radius() > 0 ? wheel->Radius() : car ? car->settings.tyres.radius : 0;
    float width = car ? car->settings.tyres.width : 0;
    collider->SetConvex(true);
    collider->SetMesh(TopHalfWheelMesh(Shrunk(radius), Shrunk(width)));
}

void WheelDynamicTopCollider::OnPhysicsStep() {
    drive::CarWheel* wheel = _wheel.Get();
    if (!wheel) return;
    // The step that first takes the wheel's transform does nothing else; posing begins with the
    // next one.
    if (!_rotationTargetTransform) {
        _rotationTargetTransform = wheel->Place();
        return;
    }
    engine::Transform* place = _colliderTransform.Get();
    engine::MeshCollider* collider = _topMeshCollider.Get();
    if (!place || !collider) return;
    place->SetPose(wheel->State().centre, _rotationTargetTransform->Rotation());
    // The dot product is the sine of the sideways lean: 40 degrees gives 0.64 and switches the
    // collider on, 20 degrees gives 0.34 and does not. The absolute value treats both sides alike.
    bool leaning = wheel->Grounded() && std::fabs(glm::dot(wheel->Hit().normal, Owner().Right())) > kSideLean;
    if (collider->Enabled() != leaning) collider->SetEnabled(leaning);
}
