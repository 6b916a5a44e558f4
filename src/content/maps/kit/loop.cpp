#include "content/maps/kit/loop.h"

#include <cmath>

#include "content/maps/kit/flat_quad.h"
#include "content/maps/kit/solid_piece.h"
#include "engine/render/mesh.h"

namespace content::kit {

namespace {

constexpr float kThickness = 0.35f;  ///< metres of deck
constexpr float kRail = 0.5f;        ///< metres the rails stand above the deck
constexpr float kLift = 0.01f;       ///< metres above the ground at the entry, so the deck never fights it
constexpr float kTwoPi = 6.2831853f;
constexpr int kStripeEvery = 4;  ///< deck segments between red stripes

}  // namespace

std::shared_ptr<engine::Mesh> LoopMesh(const LoopShape& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "loop";
    mesh->subMeshes.emplace_back();
    float shift = shape.width + 1.0f;  // sideways over the whole turn
    float half = shape.width * 0.5f;
    // The deck turns through a full circle while its radius of curvature eases from `entryRadius` at the bottom to
    // `radius` at the crown and back: a teardrop, gentle where the car is fast and heavy on its springs, tight where
    // it is slow and light. With rho = mean + swing * cos(phi), y' = rho sin(phi) and z' = rho cos(phi) integrate to:
    float mean = (shape.entryRadius + shape.radius) * 0.5f;
    float swing = (shape.entryRadius - shape.radius) * 0.5f;
    auto centre = [&](float t) {
        float angle = t * kTwoPi;
        float sine = std::sin(angle);
        float y = mean * (1 - std::cos(angle)) + swing * sine * sine * 0.5f;
        float z = mean * sine + swing * (angle * 0.5f + std::sin(2 * angle) * 0.25f);
        return engine::Vec3(shift * t, y + kLift, z);
    };
    auto inward = [&](float t) {
        float angle = t * kTwoPi;
        return engine::Vec3(0, std::cos(angle), -std::sin(angle));
    };
    for (int k = 0; k < shape.segments; ++k) {
        float t0 = static_cast<float>(k) / static_cast<float>(shape.segments);
        float t1 = static_cast<float>(k + 1) / static_cast<float>(shape.segments);
        engine::Vec3 a = centre(t0), b = centre(t1), n0 = inward(t0), n1 = inward(t1);
        engine::Vec3 side(half, 0, 0);
        engine::Vec3 facing = engine::Normalised(n0 + n1);
        engine::Vec4 tint = k % kStripeEvery == 0 ? shape.stripe : shape.deck;
        FlatQuad(*mesh, a - side, a + side, b - side, b + side, facing, tint);
        // The underside, seen from outside the loop.
        engine::Vec3 a2 = a - n0 * kThickness, b2 = b - n1 * kThickness;
        FlatQuad(*mesh, a2 - side, a2 + side, b2 - side, b2 + side, -facing, shape.under);
        for (float sign : {-1.0f, 1.0f}) {
            engine::Vec3 edge = side * sign;
            // Rails: an inner face and an outer face rising from the deck's edge.
            FlatQuad(*mesh, a + edge, b + edge, a + edge + n0 * kRail, b + edge + n1 * kRail, -edge, shape.stripe);
            FlatQuad(*mesh, a2 + edge, b2 + edge, a + edge + n0 * kRail, b + edge + n1 * kRail, edge, shape.under);
        }
    }
    mesh->MarkChanged();
    return mesh;
}

void Loop(const LoopShape& shape, std::shared_ptr<engine::Material> material) {
    SolidPiece("loop", LoopMesh(shape), std::move(material), shape.at, shape.heading);
}

}  // namespace content::kit
