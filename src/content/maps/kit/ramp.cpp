#include "content/maps/kit/ramp.h"

#include <cmath>
#include <vector>

#include "content/maps/kit/profile_strip.h"
#include "content/maps/kit/solid_piece.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content::kit {

namespace {

constexpr float kSkirt = 1.5f;     ///< metres the sides reach below the lip
constexpr float kLipSink = 0.03f;  ///< metres the lip sits below the ground, so wheels roll on without a step
constexpr int kDeckSteps = 12;     ///< rows of the deck: a kicker's curve needs several
constexpr float kStripe = 1.0f;    ///< metres of one deck colour

}  // namespace

std::shared_ptr<engine::Mesh> RampMesh(const RampShape& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "ramp";
    mesh->subMeshes.emplace_back();
    float top = shape.length * std::tan(glm::radians(shape.angle));
    // The deck's profile: straight, or a circular-ish kicker whose slope grows to `angle` at the top.
    ProfileStrip strip{.width = shape.width, .base = -kSkirt, .stripe = kStripe};
    for (int k = 0; k <= kDeckSteps; ++k) {
        float t = static_cast<float>(k) / kDeckSteps;
        float y = shape.kicker ? top * t * t : top * t;
        strip.profile.push_back({shape.length * t, y - kLipSink});
    }
    if (shape.kicker)
        // Keep the top height: a kicker of the same angle at the top is half as high as a wedge.
        for (auto& p : strip.profile) p.y = p.y * 0.5f - kLipSink * 0.5f;
    AddProfileStrip(*mesh, strip);
    mesh->MarkChanged();
    return mesh;
}

void Ramp(const RampShape& shape, std::shared_ptr<engine::Material> material) {
    SolidPiece("ramp", RampMesh(shape), std::move(material), shape.at, shape.heading);
}

}  // namespace content::kit
