#include "content/maps/kit/rocks.h"

#include <cmath>
#include <vector>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/shapes/mesh_builder.h"

namespace content::kit {

namespace {

constexpr float kTau = 6.2831853f;
constexpr int kRockSegments = 7;     ///< around a boulder: few, for big facets
constexpr float kRockSink = 0.3f;    ///< share of its height below the ground
constexpr float kLumpiness = 0.45f;  ///< how far a boulder's corners stray from a smooth ellipsoid

uint32_t Quantise(engine::Vec3 direction) {
    auto q = [](float v) { return static_cast<uint32_t>(static_cast<int>(std::lround(v * 64)) + 1024); };
    return q(direction.x) * 73856093U ^ q(direction.y) * 19349663U ^ q(direction.z) * 83492791U;
}

}  // namespace

void Rock(PropBatch& batch, const RockShape& shape) {
    engine::Mesh& mesh = batch.Mesh();
    size_t firstVertex = mesh.positions.size(), firstIndex = mesh.subMeshes[0].size();
    MeshBuilder(mesh).Sphere(1, kRockSegments);
    float yaw = glm::radians(shape.yaw), c = std::cos(yaw), s = std::sin(yaw);
    for (size_t v = firstVertex; v < mesh.positions.size(); ++v) {
        engine::Vec3 d = mesh.positions[v];
        // The same corner seen from both sides of the sphere's seam gets the same lump.
        float lump = 1 + kLumpiness * (Hash01(Quantise(d) ^ shape.seed * 2654435761U) - 0.5f);
        engine::Vec3 p = d * lump * shape.size * 0.5f;
        p.y = std::max(p.y, -shape.size.y * 0.5f * kRockSink * 2);
        p.y += shape.size.y * (0.5f - kRockSink);
        mesh.positions[v] = shape.at + engine::Vec3(c * p.x + s * p.z, p.y, -s * p.x + c * p.z);
    }
    batch.Tint(firstVertex, shape.tint);
    batch.Facet(firstIndex);
}

void Butte(PropBatch& batch, const ButteShape& shape) {
    // Rings from the buried foot to the rim: (radius share, height share, which colour).
    struct Ring {
        float radius, height;
        int colour;  // 0 wall, 1 band, 2 cap
    };
    const std::vector<Ring> rings = {
        {1.5f, -0.08f, 0}, {1.28f, 0.1f, 0},  {1.06f, 0.22f, 0}, {1.0f, 0.3f, 1},  {1.0f, 0.36f, 1},
        {0.98f, 0.4f, 0},  {0.97f, 0.62f, 0}, {0.95f, 0.66f, 1}, {0.95f, 0.7f, 1}, {0.93f, 0.74f, 0},
        {0.92f, 0.93f, 0}, {0.96f, 0.95f, 2}, {0.96f, 1.0f, 2},
    };
    const engine::Vec4 colours[] = {shape.wall, shape.band, shape.cap};
    engine::Mesh& mesh = batch.Mesh();
    mesh.colors.resize(mesh.positions.size(), engine::Vec4(1));
    size_t firstIndex = mesh.subMeshes[0].size();
    auto& triangles = mesh.subMeshes[0];
    int sides = std::max(5, shape.sides);
    std::vector<float> outline(static_cast<size_t>(sides));
    for (int k = 0; k < sides; ++k)
        outline[static_cast<size_t>(k)] = 0.72f + 0.5f * Hash01(shape.seed * 7919U + static_cast<uint32_t>(k));
    auto first = static_cast<uint32_t>(mesh.positions.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        // Each ring wobbles a little on its own, so the walls are not one extruded shape.
        for (int k = 0; k < sides; ++k) {
            float angle = kTau * static_cast<float>(k) / static_cast<float>(sides);
            float wobble = 1 + 0.06f * (Hash01(shape.seed * 31U + static_cast<uint32_t>(r * 97 + k)) - 0.5f);
            float radius = shape.radius * outline[static_cast<size_t>(k)] * rings[r].radius * wobble;
            mesh.positions.push_back(shape.at + engine::Vec3(std::cos(angle) * radius, rings[r].height * shape.height,
                                                             std::sin(angle) * radius));
            mesh.normals.push_back({0, 1, 0});
            mesh.uvs.push_back({0, 0});
            mesh.colors.push_back(Linear(colours[rings[r].colour]));
        }
    }
    auto ringSize = static_cast<uint32_t>(sides);
    for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rings.size()); ++r)
        for (uint32_t k = 0; k < ringSize; ++k) {
            uint32_t a = first + r * ringSize + k, b = first + r * ringSize + (k + 1) % ringSize;
            uint32_t c = a + ringSize, d = b + ringSize;
            // Angles grow anticlockwise seen from above: a b c faces outwards.
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    // The flat top: a fan about its centre.
    auto centre = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.push_back(shape.at + engine::Vec3(0, shape.height, 0));
    mesh.normals.push_back({0, 1, 0});
    mesh.uvs.push_back({0, 0});
    mesh.colors.push_back(Linear(shape.cap));
    uint32_t top = first + static_cast<uint32_t>(rings.size() - 1) * ringSize;
    for (uint32_t k = 0; k < ringSize; ++k)
        triangles.insert(triangles.end(), {centre, top + (k + 1) % ringSize, top + k});
    batch.Facet(firstIndex);
}

}  // namespace content::kit
