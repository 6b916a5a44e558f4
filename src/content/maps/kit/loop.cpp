#include "content/maps/kit/loop.h"

#include <algorithm>
#include <cmath>

#include "content/maps/kit/flat_quad.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/solid_piece.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"

namespace content::kit {

namespace {

constexpr float kThickness = 0.35f;  ///< metres of deck
constexpr float kRail = 0.5f;        ///< metres the rails stand above the deck
constexpr float kLift = 0.01f;       ///< metres above the ground at the entry, so the deck never fights it
constexpr float kPi = 3.14159265f;
constexpr float kLeastRadius = 1;     ///< metres
constexpr float kMostRadius = 100;    ///< metres
constexpr float kMostEase = 100;      ///< metres
constexpr float kStep = 0.005f;       ///< metres of deck between the points the centre line is integrated at
constexpr int kStripeEvery = 4;       ///< deck facets between red stripes
constexpr float kPylon = 0.7f;        ///< metres square: each pylon's section, and the depth of the beam over the crown
constexpr float kPylonGap = 1.5f;     ///< metres between a pylon and the deck's edge beside it
constexpr float kGap = 1;             ///< metres between the way in and the way out where one passes over the other
constexpr float kLeastApart = 0.25f;  ///< least share of the sideways shift left between them there

/// The radius of curvature at tangent angle `angle` (0 leaving the ground, pi at the crown), easing from the entry
/// radius to the crown's along a cosine.
float RadiusAt(const LoopShape& shape, float angle) {
    float mean = (shape.entryRadius + shape.radius) * 0.5f;
    float swing = (shape.entryRadius - shape.radius) * 0.5f;
    float radius = mean + swing * std::cos(angle);
    // A shape with no sensible radius still turns, at the least and the most radius a loop can have.
    return std::isfinite(radius) ? std::clamp(radius, kLeastRadius, kMostRadius) : kLeastRadius;
}

}  // namespace

std::vector<LoopPoint> LoopLine(const LoopShape& shape) {
    // The way up, from the ground to the crown, a step at a time: over the first `ease` metres the curvature grows
    // from nothing in proportion to the distance run, so a car's springs take the loop's pull gradually instead of
    // in one blow; from there the radius follows the teardrop's.
    std::vector<LoopPoint> up{{.along = 0, .angle = 0, .at = {0, 0, 0}}};
    while (up.back().angle < kPi) {
        const LoopPoint& last = up.back();
        float ease = std::min(shape.ease, kMostEase);
        float eased = ease > 0 ? std::min(1.0f, (last.along + kStep * 0.5f) / ease) : 1.0f;
        float turn = eased * kStep / RadiusAt(shape, last.angle);
        float step = kStep;
        if (last.angle + turn > kPi) {  // end exactly at the crown
            step *= (kPi - last.angle) / turn;
            turn = kPi - last.angle;
        }
        float middle = last.angle + turn * 0.5f;
        up.push_back({.along = last.along + step,
                      .angle = last.angle + turn,
                      .at = last.at + engine::Vec3(0, std::sin(middle), std::cos(middle)) * step});
    }
    // The way down mirrors the way up about the crown, so the car leaves it level, as it came in.
    const LoopPoint crown = up.back();
    std::vector<LoopPoint> line = up;
    for (size_t k = up.size() - 1; k-- > 0;) {
        const LoopPoint& mirrored = up[k];
        line.push_back({.along = 2 * crown.along - mirrored.along,
                        .angle = 2 * kPi - mirrored.angle,
                        .at = {0, mirrored.at.y, 2 * crown.at.z - mirrored.at.z}});
    }
    // The turn shifts sideways, most of it near the crown, so that where the way down passes over the way up low on
    // the loop (where the way up stands under the crown) the two decks stand a deck and a metre apart.
    auto eased = [](float share) { return share * share * (3 - 2 * share); };
    float total = line.back().along;
    auto under = std::find_if(up.begin(), up.end(), [&](const LoopPoint& p) { return p.at.z >= crown.at.z; });
    float apart = 1 - 2 * eased(under->along / total);
    float shift = (shape.width + kGap) / std::max(apart, kLeastApart);
    for (LoopPoint& point : line) {
        point.at.x = shift * eased(point.along / total);
        point.at.y += kLift;
    }
    return line;
}

std::shared_ptr<engine::Mesh> LoopMesh(const LoopShape& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "loop";
    mesh->subMeshes.emplace_back();
    std::vector<LoopPoint> line = LoopLine(shape);
    // Facets no longer than `facetLength` and turning no more than `facetAngle`: fine where the deck bends hard,
    // long where it is nearly straight.
    std::vector<size_t> corners{0};
    float facetAngle = shape.facetDegrees * kPi / 180;
    for (size_t k = 1; k < line.size(); ++k) {
        const LoopPoint& from = line[corners.back()];
        if (k + 1 == line.size() || line[k].along - from.along >= shape.facetLength ||
            line[k].angle - from.angle >= facetAngle)
            corners.push_back(k);
    }
    auto inward = [](const LoopPoint& point) { return engine::Vec3(0, std::cos(point.angle), -std::sin(point.angle)); };
    engine::Vec3 side(shape.width * 0.5f, 0, 0);
    for (size_t k = 0; k + 1 < corners.size(); ++k) {
        const LoopPoint& p0 = line[corners[k]];
        const LoopPoint& p1 = line[corners[k + 1]];
        engine::Vec3 a = p0.at, b = p1.at, n0 = inward(p0), n1 = inward(p1);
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

std::shared_ptr<engine::Mesh> LoopPylonsMesh(const LoopShape& shape) {
    std::vector<LoopPoint> line = LoopLine(shape);
    const LoopPoint& crown = line[line.size() / 2];
    float half = shape.width * 0.5f;
    // Beside the decks at their widest, so neither the way in nor the way out runs into one.
    float left = line.front().at.x - half - kPylonGap - kPylon * 0.5f;
    float right = line.back().at.x + half + kPylonGap + kPylon * 0.5f;
    float top = crown.at.y + kThickness;  // the crown's back, which the beam rests on
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "loop pylons";
    MeshBuilder build(*mesh);
    for (float x : {left, right})
        build.Box({kPylon, top + kPylon, kPylon}, 0, {.at = {x, (top + kPylon) * 0.5f, crown.at.z}});
    build.Box({right - left + kPylon, kPylon, kPylon}, 0,
              {.at = {(left + right) * 0.5f, top + kPylon * 0.5f, crown.at.z}});
    build.Done();
    mesh->colors.assign(mesh->positions.size(), Linear(shape.under));
    return mesh;
}

void Loop(const LoopShape& shape, std::shared_ptr<engine::Material> material) {
    engine::Object& loop = SolidPiece("loop", LoopMesh(shape), material, shape.at, shape.heading);
    SolidPiece("loop pylons", LoopPylonsMesh(shape), std::move(material), shape.at, shape.heading);
    // The deck is smooth painted steel: a body that brushes it as the car presses into the curve slides over it
    // instead of braking on it. The tyres grip by their own rules, whatever the deck's friction.
    loop.Get<engine::MeshCollider>()->SetMaterial({.name = "loop deck",
                                                   .dynamicFriction = shape.deckFriction,
                                                   .staticFriction = shape.deckFriction,
                                                   .frictionCombine = engine::MaterialCombine::Minimum});
}

}  // namespace content::kit
