#include "game/damage/scratches/painter_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/contact.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/lines.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/scratches/mesh_extension.h"
#include "game/level/car_state/body_mesh.h"

using engine::Vec3;

static constexpr int kMaskSizeInPlay = 8;       ///< texels a side from the first frame on
static constexpr int kPaintRays = 32;           ///< rays per impact
static constexpr float kPaintJitter = 0.4f;     ///< metres, per axis
static constexpr int kMaxContactRays = 64;      ///< rays of the hardest contact
static constexpr float kRaysPerSpeed = 6;       ///< contact rays per m/s of relative speed
static constexpr int kOffsetRange = 20;         ///< the mask's offset lies in [-20, 20) on each axis
static constexpr float kSameDirection = 1e-5f;  ///< metres: an aim this close to the start gives no direction
static constexpr uint32_t kWhite = 0xffffffffu, kClear = 0;

engine::Vec2 PainterMask::TexelOf(engine::Vec2 uv, int width, int height) {
    auto cell = [](float t, int size) {
        if (!std::isfinite(t)) return 0;
        // u or v of exactly 1 is the far edge of the last texel, not a texel beyond it.
        return std::clamp(static_cast<int>(t * static_cast<float>(size)), 0, size - 1);
    };
    return {cell(uv.x, width), cell(uv.y, height)};
}

engine::Vec3 PainterMask::ApproachOf(Vec3 velocityChange, Vec3 contactNormal) {
    // The blow throws the car away from what hit it. The last node's contact normal says the same against a wall,
    // but a pole wraps into the body, and its last node may touch it from the front or behind: rays from there run
    // along the car's side and miss it.
    float length = glm::length(velocityChange);
    if (length > kSameDirection) return -velocityChange / length;
    return -contactNormal;
}

void PainterMask::OnFrame() {
    if (firstFrame_) {
        firstFrame_ = false;
        maskSize = kMaskSizeInPlay;
        reInit();
        return;
    }
    if (colliders.empty() || !colliders.front()) reInit();
}

void PainterMask::reInit() {
    deformationTest* owner = deformationTest::instance.Get();
    bodyMesh* body = bodyMesh::instance.Get();
    if (!owner || !body || owner->rendColliders.empty()) return;
    colliders = owner->rendColliders;
    idExtractSubmesh = body->nMatBodys;
    // A changed car is combined as the first one was, so that every body renderer takes scratches and `colMain`
    // lives for whoever reads it.
    Combine();
}

void PainterMask::Combine() {
    engine::MeshCollider* first = colliders.front().Get();
    engine::Object* holder = first ? first->Owner().Parent() : nullptr;
    if (!holder) return;
    std::vector<MeshExtension::CombineEntry> entries;
    engine::Mat4 toHolder = holder->WorldToLocal();
    for (size_t i = 0; i < colliders.size(); ++i) {
        engine::MeshCollider* collider = colliders[i].Get();
        if (!collider || !collider->SharedMesh()) continue;
        int submesh = i < idExtractSubmesh.size() ? idExtractSubmesh[i] : 0;
        entries.push_back(
            {MeshExtension::GetSubmesh(*collider->SharedMesh(), submesh), toHolder * collider->Owner().LocalToWorld()});
        engine::Destroy(collider->Owner());
    }
    engine::MeshCollider& combined = holder->Add<engine::MeshCollider>(
        [&](engine::MeshCollider& made) { made.SetMesh(MeshExtension::Combine(entries)); });
    colMain = combined;
    colliders = {colMain};
}

void PainterMask::clearTexture() {
    mask = std::make_shared<engine::Texture>(maskSize, maskSize);
    mask->name = "scratch mask";
    mask->srgb = false;
    mask->filter = engine::Texture::Filter::Linear;
    // The layout's edges are the car's ends and its sills, which do not meet: a scrape on the nose must not bleed
    // round to the boot, nor one on the left sill to the right.
    mask->wrap = engine::Texture::Wrap::Clamp;
    mask->Fill(kClear);
    mask->Apply();
    engine::Material* material = mat.get();
    if (!material) return;
    material->SetTexture(targetTextureName, mask);
    std::uniform_int_distribution<int> offset(-kOffsetRange, kOffsetRange - 1);
    float a = static_cast<float>(offset(random_));
    float b = static_cast<float>(offset(random_));
    material->SetVector(targetTextureName + "Offset", {a, b, 0, 0});
}

float PainterMask::Jitter() { return std::uniform_real_distribution<float>(-rangeRay, rangeRay)(random_); }

void PainterMask::Paint(Vec3 pos, Vec3 dir) {
    raysCount = kPaintRays;
    rangeRay = kPaintJitter;
    if (colliders.empty() || !colliders.front()) return;
    for (int i = 0; i < raysCount; ++i) {
        float x = Jitter(), y = Jitter(), z = Jitter();
        PaintRay(pos, dir + Vec3(x, y, z));
    }
}

void PainterMask::Paint(const engine::ContactPoint& contact, const engine::Contact& collision, bool stay) {
    if (stay) {
        raysCount = kPaintRays;
        rangeRay = kPaintJitter;
    } else {
        float speed = glm::length(collision.relativeVelocity) * kRaysPerSpeed;
        raysCount = std::isfinite(speed) ? std::min(static_cast<int>(speed), kMaxContactRays) : 0;
    }
    if (colliders.empty() || !colliders.front()) return;
    Vec3 from = contact.point - contact.normal * distOffsetRay;
    for (int i = 0; i < raysCount; ++i) {
        float x = Jitter(), y = Jitter(), z = Jitter();
        PaintRay(from, contact.point + Vec3(x, y, z));
    }
}

void PainterMask::PaintRay(Vec3 from, Vec3 aim) {
    engine::MeshCollider* target = colliders.front().Get();
    Vec3 toward = aim - from;
    float length = glm::length(toward);
    Vec3 direction = length > kSameDirection ? toward / length : Vec3(0);
    if (DebugRay) engine::Lines::Add(from, from + direction * distRaycast, {1, 0.5f, 0.2f, 1}, true);
    engine::RaycastHit hit;
    if (!target || length <= kSameDirection || !target->Raycast(from, direction, hit, distRaycast)) return;
    if (!mask) return;
    engine::Vec2 texel = TexelOf(hit.uv, mask->Width(), mask->Height());
    int x = static_cast<int>(texel.x), y = static_cast<int>(texel.y);
    if ((mask->GetPixel(x, y) >> 24) != 0xffu) mask->SetPixel(x, y, kWhite);
    mask->Apply();
    if (mat) mat->SetTexture(targetTextureName, mask);
}
