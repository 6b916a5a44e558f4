/*
 * Gathers geometry into shared meshes and turns them into scene objects. Callers append to Mesh(),
 * note the vertex or index count beforehand, and pass it to Tint or Facet to work on just what
 * they added; placing then pads the vertex arrays and hands the mesh to a renderer, a collider or
 * both. RegionBatches keeps a grid of such batches and picks one by position.
 */
#include "content/maps/kit/prop_batch.h"

#include <algorithm>
#include <cmath>

#include "content/maps/kit/looks.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::kit {

PropBatch::PropBatch(std::string name, std::shared_ptr<engine::Material> material, bool solid)
    : name_(std::move(name)), material_(std::move(material)), mesh_(std::make_shared<engine::Mesh>()), solid_(solid) {
    mesh_->name = name_;
    mesh_->subMeshes.emplace_back();
}

// Reaches from `firstVertex` to the end of the mesh, so call it before adding the next shape.
// Earlier vertices that have no colour yet become white.
void PropBatch::Tint(size_t firstVertex, engine::Vec4 colour) {
    mesh_->colors.resize(mesh_->positions.size(), engine::Vec4(1));
    engine::Vec4 linear = Linear(colour);
    for (size_t v = firstVertex; v < mesh_->colors.size(); ++v) mesh_->colors[v] = linear;
}

// `firstIndex` counts entries of the triangle list, not vertices. The new corners are appended and
// the indices rewritten in place, so the old vertices stay in the mesh. The normals are not padded
// here: they must already match the positions in number, or the new ones land at the wrong
// vertices.
void PropBatch::Facet(size_t firstIndex) {
    engine::Mesh& m = *mesh_;
    m.colors.resize(m.positions.size(), engine::Vec4(1));
    m.uvs.resize(m.positions.size(), engine::Vec2(0));
    auto& triangles = m.subMeshes[0];
    for (size_t t = firstIndex; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        engine::Vec3 normal =
            engine::Normalised(glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]));
        for (size_t corner = 0; corner < 3; ++corner) {
            uint32_t source = triangles[t + corner];
            m.positions.push_back(m.positions[source]);
            m.normals.push_back(normal);
            m.uvs.push_back(m.uvs[source]);
            m.colors.push_back(m.colors[source]);
            triangles[t + corner] = static_cast<uint32_t>(m.positions.size() - 1);
        }
    }
}

// Returns the batch's own mesh, not a copy, so shapes added later also change what was handed out;
// call it again after adding any.
std::shared_ptr<engine::Mesh> PropBatch::Finish() {
    mesh_->colors.resize(mesh_->positions.size(), engine::Vec4(1));
    mesh_->uvs.resize(mesh_->positions.size(), engine::Vec2(0));
    mesh_->MarkChanged();
    return mesh_;
}

engine::Object& PropBatch::Place(bool castShadows) {
    Finish();
    engine::Object& object = engine::NewObject(name_);
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh_;
        renderer.materials = {material_};
        renderer.castShadows = castShadows;
    });
    if (solid_) object.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) { collider.SetMesh(mesh_); });
    return object;
}

void PropBatch::PlaceCollider() {
    if (!solid_) return;
    Finish();
    engine::NewObject(name_).Add<engine::MeshCollider>(
        [&](engine::MeshCollider& collider) { collider.SetMesh(mesh_); });
}

RegionBatches::RegionBatches(const std::string& name, std::shared_ptr<engine::Material> material, bool solid,
                             float size, int regions)
    : size_(size), regions_(std::max(1, regions)) {
    for (int k = 0; k < regions_ * regions_; ++k) batches_.emplace_back(name, material, solid);
}

// Regions run row by row along x, then z. With 400 m in 4 regions, x = -150 gives 0.5 and so
// column 0; x = 250 gives 4.5, which is clamped to column 3, so points off the map join the edge
// regions.
PropBatch& RegionBatches::At(engine::Vec2 xz) {
    auto region = [&](float v) {
        return std::clamp(static_cast<int>(std::floor((v / size_ + 0.5f) * static_cast<float>(regions_))), 0,
                          regions_ - 1);
    };
    return batches_[static_cast<size_t>(region(xz.y) * regions_ + region(xz.x))];
}

// The inverse of At's numbering: with 400 m in 4 regions, region 6 is column 2, row 1, centred on
// (50, -50).
engine::Vec2 RegionBatches::Centre(size_t region) const {
    auto across = static_cast<float>(region % static_cast<size_t>(regions_)),
         along = static_cast<float>(region / static_cast<size_t>(regions_));
    float cell = size_ / static_cast<float>(regions_);
    return engine::Vec2(-size_ / 2 + cell * (across + 0.5f), -size_ / 2 + cell * (along + 0.5f));
}

// Regions that received nothing get no object.
void RegionBatches::Place(bool castShadows) {
    for (PropBatch& batch : batches_)
        if (!batch.Mesh().positions.empty()) batch.Place(castShadows);
}

void RegionBatches::PlaceColliders() {
    for (PropBatch& batch : batches_)
        if (!batch.Mesh().positions.empty()) batch.PlaceCollider();
}

}  // namespace content::kit
