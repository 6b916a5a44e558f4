#include "content/maps/kit/ramp.h"

#include <cmath>
#include <vector>

#include "content/maps/kit/flat_quad.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::kit {

namespace {

constexpr float kSkirt = 1.5f;     ///< metres the sides reach below the lip
constexpr float kLipSink = 0.03f;  ///< metres the lip sits below the ground, so wheels roll on without a step
constexpr int kDeckSteps = 12;     ///< rows of the deck: a kicker's curve needs several
constexpr float kStripe = 1.0f;    ///< metres of one deck colour
const engine::Vec4 kDeckLight{0.78f, 0.74f, 0.68f, 1};
const engine::Vec4 kDeckDark{0.6f, 0.57f, 0.52f, 1};
const engine::Vec4 kSideTint{0.95f, 0.68f, 0.08f, 1};

}  // namespace

std::shared_ptr<engine::Mesh> RampMesh(const RampShape& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "ramp";
    mesh->subMeshes.emplace_back();
    float half = shape.width * 0.5f;
    float top = shape.length * std::tan(glm::radians(shape.angle));
    // The deck's profile: straight, or a circular-ish kicker whose slope grows to `angle` at the top.
    std::vector<engine::Vec2> profile;  // (z, y)
    for (int k = 0; k <= kDeckSteps; ++k) {
        float t = static_cast<float>(k) / kDeckSteps;
        float y = shape.kicker ? top * t * t : top * t;
        profile.push_back({shape.length * t, y - kLipSink});
    }
    if (shape.kicker)
        // Keep the top height: a kicker of the same angle at the top is half as high as a wedge.
        for (auto& p : profile) p.y = p.y * 0.5f - kLipSink * 0.5f;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        engine::Vec2 p = profile[k], q = profile[k + 1];
        auto stripe = static_cast<int>(std::floor((p.x + q.x) * 0.5f / kStripe));
        FlatQuad(*mesh, {-half, p.y, p.x}, {half, p.y, p.x}, {-half, q.y, q.x}, {half, q.y, q.x}, {0, 1, 0},
                 stripe % 2 ? kDeckDark : kDeckLight);
        for (float side : {-1.0f, 1.0f}) {
            float x = side * half;
            FlatQuad(*mesh, {x, p.y, p.x}, {x, q.y, q.x}, {x, -kSkirt, p.x}, {x, -kSkirt, q.x}, {side, 0, 0},
                     kSideTint);
        }
    }
    engine::Vec2 end = profile.back();
    FlatQuad(*mesh, {-half, end.y, end.x}, {half, end.y, end.x}, {-half, -kSkirt, end.x}, {half, -kSkirt, end.x},
             {0, 0, 1}, kSideTint);
    mesh->MarkChanged();
    return mesh;
}

void Ramp(const RampShape& shape, std::shared_ptr<engine::Material> material) {
    auto mesh = RampMesh(shape);
    engine::Object& ramp = engine::NewObject("ramp");
    ramp.SetPosition(shape.at);
    ramp.SetEulerAngles({0, shape.heading, 0});
    ramp.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {std::move(material)};
    });
    ramp.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) { collider.SetMesh(mesh); });
}

}  // namespace content::kit
