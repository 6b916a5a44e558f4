/*
 * Builds small meshes by hand, combines them and checks the vertices, triangles and attributes
 * that come out. Each instance gives a mesh, one of its sub-meshes and a matrix; two further flags
 * choose whether instances merge into one sub-mesh and whether the matrices apply. Vertices are
 * counted as well as triangles, since those that no kept triangle uses must not be carried over.
 */
#include "engine/render/mesh_combine.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/mesh.h"

using namespace engine;

namespace {

/// A unit quad in the xz plane facing up, as two triangles, with a second sub-mesh of one more triangle.
std::shared_ptr<Mesh> Quad(bool withColours) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    mesh->normals.assign(5, {0, 1, 0});
    mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0.5f}};
    if (withColours) mesh->colors.assign(5, {1, 0, 0, 1});
    // Vertex 4 is used by the second sub-mesh alone, so combining the first must give four
    // vertices, not five.
    mesh->subMeshes = {{0, 1, 2, 0, 2, 3}, {0, 4, 1}};
    mesh->MarkChanged();
    return mesh;
}

Vec3 FaceNormal(const Mesh& mesh, size_t subMesh, size_t triangle) {
    const auto& list = mesh.subMeshes[subMesh];
    Vec3 a = mesh.positions[list[3 * triangle]], b = mesh.positions[list[3 * triangle + 1]],
         c = mesh.positions[list[3 * triangle + 2]];
    // Taken from the corner order, not the stored normals, so reversed winding flips its sign.
    return Normalised(glm::cross(b - a, c - a));
}

}  // namespace

TEST(CombineMeshes, MergedInstancesAreMovedTurnedAndKeepEveryAttribute) {
    // The turn applies first, then the move: (1, 0, 1) becomes (1, -1, 0) and then (11, -1, 0).
    Mat4 moved = glm::translate(Mat4(1), Vec3(10, 0, 0)) * glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0));
    auto combined = CombineMeshes({{Quad(true), 0, Mat4(1)}, {Quad(false), 0, moved}});
    ASSERT_EQ(combined->subMeshes.size(), 1u);
    EXPECT_EQ(combined->TriangleCount(), 4);
    // Only the four corners the first sub-mesh uses, from each instance.
    ASSERT_EQ(combined->VertexCount(), 8);
    EXPECT_EQ(combined->positions[2], Vec3(1, 0, 1));
    Vec3 turned = combined->positions[4 + 2];
    EXPECT_NEAR(turned.x, 11, 1e-5f);
    EXPECT_NEAR(turned.y, -1, 1e-5f) << "z turned into -y by the quarter turn about x";
    EXPECT_NEAR(turned.z, 0, 1e-5f);
    EXPECT_NEAR(combined->normals[4].z, 1, 1e-5f) << "up turned into +z";
    EXPECT_EQ(combined->colors[0], Vec4(1, 0, 0, 1));
    EXPECT_EQ(combined->colors[5], Vec4(1)) << "an instance without colours is white";
    EXPECT_EQ(combined->uvs[6], Vec2(1, 1));
    EXPECT_TRUE(combined->tangents.empty()) << "no instance had tangents";
}

TEST(CombineMeshes, UnmergedInstancesStayApartAndCopyTheirVerticesAsTheyAre) {
    Mat4 far = glm::translate(Mat4(1), Vec3(0, 5, 0));
    auto combined = CombineMeshes({{Quad(false), 1, far}, {Quad(false), 7, far}, {Quad(false), 0, far}}, false, false);
    ASSERT_EQ(combined->subMeshes.size(), 3u);
    EXPECT_EQ(combined->subMeshes[0].size(), 3u);
    EXPECT_TRUE(combined->subMeshes[1].empty()) << "a sub-mesh the mesh lacks adds an empty one";
    EXPECT_EQ(combined->subMeshes[2].size(), 6u);
    // Vertices are numbered as the triangles first use them: sub-mesh 1 lists 0, 4, 1, so slot 1
    // holds vertex 4, which the matrix would have put at (0, 6, 0).
    EXPECT_EQ(combined->positions[1], Vec3(0, 1, 0)) << "no matrices: not moved";
}

TEST(CombineMeshes, AMirroringTransformKeepsTrianglesFacingTheirNormals) {
    // Negating x reverses the winding: the first triangle would face down, (0, -1, 0), unless two
    // of its corners are swapped.
    Mat4 mirrored = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    auto plain = CombineMeshes({{Quad(false), 0, Mat4(1)}});
    auto combined = CombineMeshes({{Quad(false), 0, mirrored}});
    for (size_t t = 0; t < 2; ++t) {
        EXPECT_NEAR(glm::dot(FaceNormal(*combined, 0, t), FaceNormal(*plain, 0, t)), 1, 1e-5f);
        EXPECT_NEAR(combined->normals[combined->subMeshes[0][3 * t]].y, 1, 1e-5f);
    }
}

TEST(CombineMeshes, BrokenInputAddsNothing) {
    auto broken = Quad(false);
    broken->subMeshes[0] = {0, 1, 99, 0, 2, 3};
    auto combined = CombineMeshes({{nullptr, 0, Mat4(1)}, {broken, 0, Mat4(1)}, {Quad(false), -1, Mat4(1)}});
    // Just triangle 0, 2, 3 survives. Vertex 1 belongs to the dropped triangle and must not be
    // copied, or the count below would be 4.
    EXPECT_EQ(combined->TriangleCount(), 1) << "the triangle with a corner past the vertices is left out";
    EXPECT_EQ(combined->VertexCount(), 3);
}
