/*
 * Draws tyre marks as a strip of quads behind each sliding wheel and sets the rate of one smoke
 * emitter per wheel. OnStart allocates a single mesh for all wheels, which AddSegment then fills
 * as a ring, so the newest segments replace the oldest. OnLateFrame keeps a Trail for each wheel,
 * holding the last edge laid, and joins it to the next edge once the wheel has moved far enough.
 * The marks sit on an object of their own, which OnDestroy removes.
 */
#include "packages/drive/skid_marks.h"

#include "engine/particles/particle_emitter.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "packages/drive/ground_kind.h"

namespace drive {

namespace {
// Linear colours of a mark: rubber on a hard road, churned ground elsewhere.
const engine::Vec3 kRubber{0.0023f, 0.0023f, 0.0023f};
const engine::Vec3 kChurned{0.05f, 0.033f, 0.02f};
constexpr float kMarkShare = 0.8f;  ///< share of the tyre's width that the mark covers
const engine::Vec4 kSmokeColour{0.86f, 0.86f, 0.86f, 0.22f};
}  // namespace

void SkidMarks::OnStart() {
    Owner().ForEachInTree([&](engine::Object& object) {
        if (CarWheel* wheel = object.Get<CarWheel>()) wheels_.emplace_back(wheel);
    });
    // wheels_, trails_ and smoke_ are read with one index in OnLateFrame, so they must keep the
    // same length and order.
    trails_.assign(wheels_.size(), Trail{});
    if (CarController* car = Owner().Get<CarController>()) tyreWidth_ = car->settings.tyres.width;

    engine::Object& marks = engine::NewObject(Owner().name + " skid marks");
    marks_ = marks;
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->name = "skid marks";
    size_t vertices = static_cast<size_t>(maxSegments) * 4;
    mesh_->positions.assign(vertices, engine::Vec3(0));
    mesh_->normals.assign(vertices, engine::Vec3(0, 1, 0));
    mesh_->uvs.assign(vertices, engine::Vec2(0));
    // Alpha 0 keeps segments that have not been laid yet invisible, though their triangles are in
    // the mesh from the start.
    mesh_->colors.assign(vertices, engine::Vec4(1, 1, 1, 0));
    mesh_->subMeshes.resize(1);
    // Four vertices and two triangles per segment: segment 2 owns vertices 8 to 11 and draws 8,
    // 10, 9 and 9, 10, 11. The corner order in AddSegment has to match.
    for (uint32_t s = 0; s < static_cast<uint32_t>(maxSegments); ++s)
        mesh_->subMeshes[0].insert(mesh_->subMeshes[0].end(),
                                   {s * 4, s * 4 + 2, s * 4 + 1, s * 4 + 1, s * 4 + 2, s * 4 + 3});
    mesh_->MarkChanged();
    auto material = std::make_shared<engine::Material>("unlit");
    material->name = "skid marks";
    material->blend = engine::Material::Blend::Alpha;
    // A faint mark that wrote depth could hide what is drawn behind it later.
    material->depthWrite = false;
    material->SetColor("_Color", {1, 1, 1, 1});
    marks.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh_;
        renderer.materials = {material};
        renderer.castShadows = false;
    });

    for (size_t i = 0; i < wheels_.size(); ++i) {
        engine::Object& puff = engine::NewObject(Owner().name + " tyre smoke", &marks);
        smoke_.emplace_back(&puff.Add<engine::ParticleEmitter>([&](engine::ParticleEmitter& emitter) {
            // Silent until OnLateFrame sets the rate from the wheel's smoke.
            emitter.rate = 0;
            emitter.lifetime = 2.2f;
            emitter.speed = 0.6f;
            emitter.spread = 80;
            emitter.startSize = 0.7f;
            emitter.endSize = 3.0f;
            emitter.startColour = kSmokeColour;
            emitter.endColour = {kSmokeColour.x, kSmokeColour.y, kSmokeColour.z, 0};
        }));
    }
}

void SkidMarks::OnDestroy() {
    if (engine::Object* marks = marks_.Get()) engine::Destroy(*marks);
}

void SkidMarks::Clear() {
    if (!mesh_) return;
    // Hiding by alpha is enough: the positions may stay, and next_ can carry on from where it is
    // because every slot is now free.
    for (engine::Vec4& colour : mesh_->colors) colour.w = 0;
    // Otherwise the next mark would stretch from the old place to wherever the car is now.
    for (Trail& trail : trails_) trail.open = false;
    laid_ = 0;
    mesh_->MarkChanged();
}

void SkidMarks::AddSegment(const Trail& from, engine::Vec3 left, engine::Vec3 right, float alpha, engine::Vec3 colour) {
    // The buffers were sized from maxSegments in OnStart, so it must not grow afterwards.
    size_t first = static_cast<size_t>(next_) * 4;
    engine::Vec3 corners[4] = {from.left, from.right, left, right};
    // The near edge keeps the alpha it was laid with, so darkness blends along the strip without a
    // step between segments.
    float alphas[4] = {from.alpha, from.alpha, alpha, alpha};
    for (size_t k = 0; k < 4; ++k) {
        mesh_->positions[first + k] = corners[k];
        mesh_->colors[first + k] = {colour, alphas[k]};
    }
    // With 100 segments, slot 99 fills vertices 396 to 399 and the next segment goes back to slot
    // 0, over the oldest mark.
    next_ = (next_ + 1) % maxSegments;
    if (laid_ < maxSegments) ++laid_;
}

void SkidMarks::OnLateFrame() {
    if (!mesh_) return;
    bool changed = false;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        CarWheel* wheel = wheels_[i].Get();
        Trail& trail = trails_[i];
        engine::ParticleEmitter* smoke = smoke_[i].Get();
        if (!wheel || !wheel->Enabled() || !wheel->Grounded()) {
            // Closing the trail in the air makes a landing start a new mark instead of bridging
            // the jump.
            trail.open = false;
            if (smoke) smoke->rate = 0;
            continue;
        }
        const WheelState& state = wheel->State();
        if (smoke) {
            smoke->Owner().SetPosition(state.contactPoint + state.contactNormal * state.radius * 0.5f);
            smoke->rate = state.smoke * smokeRate;
        }
        GroundProperties ground = PropertiesOf(state.ground);
        bool marking = state.skid > minSkid && ground.marks;
        if (!marking) {
            trail.open = false;
            continue;
        }
        engine::Vec3 point = state.contactPoint + state.contactNormal * lift;
        engine::Vec3 forward = wheel->Owner().Forward();
        engine::Vec3 across = engine::Normalised(glm::cross(state.contactNormal, forward));
        float width = kMarkShare * tyreWidth_;
        engine::Vec3 left = point - across * (width / 2), right = point + across * (width / 2);
        // A mark starts at a quarter of darkest, so it is visible at once. With minSkid at 0.2, a
        // skid of 0.8 gives 0.6 / 0.8 + 0.25 = 1, the full darkness.
        float alpha = darkest * std::min(1.0f, (state.skid - minSkid) / (1 - minSkid) + 0.25f);
        // The first marking frame has no earlier edge to join to, so it only stores one.
        if (!trail.open) {
            trail = {true, left, right, point, alpha};
            continue;
        }
        // The trail is left untouched here, so the distance adds up over frames from the last edge
        // laid; updating it each frame would keep a slow wheel from ever reaching segmentLength.
        if (glm::distance(point, trail.point) < segmentLength) continue;
        // Of the grounds in the table only asphalt smokes, so it alone gets the rubber colour.
        AddSegment(trail, left, right, alpha, ground.smokes ? kRubber : kChurned);
        trail = {true, left, right, point, alpha};
        changed = true;
    }
    if (changed) mesh_->MarkChanged();  // colours too, so not positions alone
}

}  // namespace drive
