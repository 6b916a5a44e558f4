/*
 * Builds shapes through MeshBuilder into an engine mesh, then checks the raw positions, indices
 * and normals. Done is called on each builder before its mesh is read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/shapes/mesh_builder.h"

using namespace content;
using engine::Vec3;

TEST(MeshBuilder, EveryShapeFacesOutwardWithUnitNormals) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
    };
    // Shifted and turned about all three axes, so normals that were not turned along with the
    // positions would disagree with the faces.
    Placement turned{.at = {1, 2, 3}, .euler = {20, 45, 10}};
    for (const Case& c :
         {Case{"box",
               [&](MeshBuilder& b) {
                   b.Box({1, 0.5f, 2}, 0, turned);
               }},
          Case{"rounded box",
               [&](MeshBuilder& b) {
                   b.Box({1, 0.5f, 2}, 0.1f, turned);
               }},
          Case{"cylinder", [&](MeshBuilder& b) { b.Cylinder(0.3f, 1, 24, turned); }},
          Case{"ring", [&](MeshBuilder& b) { b.Ring(0.2f, 0.02f, 32, 8, turned); }},
          Case{"sphere", [&](MeshBuilder& b) { b.Sphere(0.4f, 16, turned); }},
          Case{"capsule", [&](MeshBuilder& b) { b.Capsule(0.1f, 0.5f, 16, turned); }},
          Case{"tyre", [&](MeshBuilder& b) {
                   b.Lathe({{0.2f, -0.1f}, {0.3f, -0.1f}, {0.32f, 0.0f}, {0.3f, 0.1f}, {0.2f, 0.1f}}, 24, turned);
               }}}) {
        engine::Mesh mesh;
        MeshBuilder builder(mesh);
        c.build(builder);
        builder.Done();
        ASSERT_GT(mesh.TriangleCount(), 0) << c.name;
        // Wrong triangles are counted, not asserted one by one, so a bad shape reports once, with
        // how many it has.
        int wrong = 0;
        const auto& indices = mesh.subMeshes[0];
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vec3 a = mesh.positions[indices[i]], b = mesh.positions[indices[i + 1]], d = mesh.positions[indices[i + 2]];
            // The cross product follows the winding order, and its length is twice the triangle's
            // area, so near zero it has no usable direction.
            Vec3 face = glm::cross(b - a, d - a);
            if (glm::length(face) < 1e-9f) continue;  // a pole's sliver
            Vec3 normal = mesh.normals[indices[i]] + mesh.normals[indices[i + 1]] + mesh.normals[indices[i + 2]];
            // Only the sign matters, so the summed normals need no scaling. A right angle counts
            // as wrong too.
            wrong += glm::dot(face, normal) <= 0;
        }
        EXPECT_EQ(wrong, 0) << c.name;
        for (const Vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1, 1e-4) << c.name;
    }
}

TEST(MeshBuilder, ARoundedBoxKeepsItsSize) {
    engine::Mesh mesh;
    // The size is the full extent, centred on the origin when no placement is given: 1 by 0.5 by 2
    // reaches 0.5, 0.25 and 1 from the middle. The 0.1 rounding must cut into the box, not add to
    // it.
    MeshBuilder(mesh).Box({1, 0.5f, 2}, 0.1f).Done();
    EXPECT_NEAR(mesh.BoundsMax().x, 0.5f, 1e-5);
    EXPECT_NEAR(mesh.BoundsMin().y, -0.25f, 1e-5);
    EXPECT_NEAR(mesh.BoundsMax().z, 1.0f, 1e-5);
}
