/*
 * Turns a list of points into a ribbon mesh facing one eye position, with width, colour and u
 * blended along it. Creation makes the mesh and a companion mesh renderer that shares it; each
 * late frame picks the eye, rebuilds the strip in place and hands over the current material.
 * Enabling and disabling are passed on to that renderer, since it does the drawing.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace engine {

namespace {

/// The value of time-ordered keys at `time`: linear between neighbours, held beyond the ends.
template <class Key, class Value>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Value Key::*field) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().*field;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& before = keys[i - 1];
        const Key& after = keys[i];
        // Keys must be in time order. At 0.3 between keys at 0.2 and 0.6 the share is 0.1 / 0.4 =
        // 0.25. Where two keys have the same time, the first holds at that time and the second
        // starts the blend after it, giving a hard step.
        if (time > after.time) continue;
        const float span = after.time - before.time;
        const float share = span > 0 ? (time - before.time) / span : 1;
        return before.*field + (after.*field - before.*field) * share;
    }
    return keys.back().*field;
}

}  // namespace

Vec4 ColourGradient::Evaluate(float time) const {
    const Vec3 colour = Blend(colours, time, Vec3(1), &ColourKey::colour);
    const float alpha = Blend(alphas, time, 1.0f, &AlphaKey::alpha);
    return {colour, alpha};
}

std::shared_ptr<Material> LineMaterial() {
    auto material = std::make_shared<Material>("unlit");
    material->name = "line";
    material->blend = Material::Blend::Alpha;
    material->depthWrite = false;
    material->cull = Material::Cull::None;
    material->SetColor("_Color", {1, 1, 1, 1});
    return material;
}

void LineRenderer::OnCreate() {
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "line";
    // `Build` writes its triangles into submesh 0, so it has to exist beforehand.
    mesh_->subMeshes.resize(1);
    if (!material) material = LineMaterial();
    renderer_ = Owner().Add<MeshRenderer>([this](MeshRenderer& made) {
        made.mesh = mesh_;
        made.materials = {material};
        made.castShadows = false;
        made.receiveShadows = false;
    });
}

void LineRenderer::OnEnable() {
    if (MeshRenderer* drawn = renderer_.Get()) drawn->SetEnabled(true);
}

void LineRenderer::OnDisable() {
    if (MeshRenderer* drawn = renderer_.Get()) drawn->SetEnabled(false);
}

void LineRenderer::OnLateFrame() {
    Vec3 eye = Owner().Position() + kUp * 10.0f;
    // The first sorted camera without a target sets the eye; with none, it stays 10 units above
    // the object.
    for (const Camera* camera : Camera::Sorted())
        if (!camera->target) {
            eye = camera->Owner().Position();
            break;
        }
    Build(eye);
    // Set again each frame so that replacing `material` after creation takes effect.
    if (MeshRenderer* drawn = renderer_.Get()) drawn->materials = {material};
}

void LineRenderer::Build(Vec3 eye) {
    Mesh& strip = *mesh_;
    const size_t count = positions.size();
    const Mat4 toLocal = Owner().WorldToLocal();
    strip.positions.clear();
    strip.normals.clear();
    strip.uvs.clear();
    strip.colors.clear();
    std::vector<uint32_t>& triangles = strip.subMeshes[0];
    triangles.clear();
    // Fewer than two points leave the strip empty, which also keeps `count - 1` below from being
    // zero.
    if (count >= 2) {
        std::vector<Vec3> world(count);
        for (size_t i = 0; i < count; ++i)
            world[i] = useWorldSpace ? positions[i] : Owner().TransformPoint(positions[i]);
        for (size_t i = 0; i < count; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(count - 1);
            // The direction spans both neighbours, clamped at the ends: of three points, the
            // middle one uses point 2 minus point 0, the first uses 1 minus 0.
            const Vec3 along = Normalised(world[std::min(i + 1, count - 1)] - world[i > 0 ? i - 1 : 0]);
            const Vec3 toEye = Normalised(eye - world[i]);
            Vec3 across = Normalised(glm::cross(along, toEye));
            // Where the line runs straight at the eye the cross product vanishes, so the ribbon is
            // spread against the up axis instead.
            if (across == Vec3(0)) across = Normalised(glm::cross(along, kUp));
            const float half = 0.5f * (startWidth + (endWidth - startWidth) * share);
            const Vec4 colour = gradient.Evaluate(share);
            // The gradient is blended in sRGB and converted afterwards; alpha is passed through as
            // it is.
            const Vec3 linear{SrgbToLinear(colour.x), SrgbToLinear(colour.y), SrgbToLinear(colour.z)};
            const float u = textureOffset.x + textureScale.x * share;
            for (float side : {-1.0f, 1.0f}) {
                strip.positions.push_back(Vec3(toLocal * Vec4(world[i] + across * (half * side), 1)));
                strip.normals.push_back(glm::mat3(toLocal) * toEye);
                strip.uvs.push_back({u, textureOffset.y + textureScale.y * (side > 0 ? 1.0f : 0.0f)});
                strip.colors.push_back({linear, colour.w});
            }
            if (i + 1 < count) {
                // Point i owns vertices 2i and 2i + 1, one on each side. For i = 1 the triangles
                // are 2, 4, 3 and 3, 4, 5, joining it to point 2.
                const uint32_t at = static_cast<uint32_t>(i * 2);
                triangles.insert(triangles.end(), {at, at + 2, at + 1, at + 1, at + 2, at + 3});
            }
        }
    }
    strip.RecalculateBounds();
    strip.MarkChanged();
}

}  // namespace engine
