// Cutting one sub-mesh out of a car mesh: only the vertices its triangles use, in order of first use, with every
// attribute the source has and none it lacks.

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "game/damage/scratches/mesh_extension.h"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

/// A hundred vertices on a line, each attribute telling its vertex's number, and two sub-meshes.
engine::Mesh Source(bool withAttributes) {
    engine::Mesh mesh;
    mesh.name = "panel";
    for (int i = 0; i < 100; ++i) {
        float f = static_cast<float>(i);
        mesh.positions.push_back({f, 0, 0});
        // A bare mesh gets positions alone; its other attribute lists stay empty rather than being
        // filled with zeros.
        if (!withAttributes) continue;
        // The vertex's number sits in a different component from one attribute to the next, so a
        // mix-up shows: vertex 40 has uvs {40, 0} but uvs2 {0, 40}.
        mesh.normals.push_back({0, 1, f});
        mesh.tangents.push_back({1, 0, 0, f});
        mesh.uvs.push_back({f, 0});
        mesh.uvs2.push_back({0, f});
        mesh.colors.push_back({f, f, f, 1});
    }
    // The first sub-mesh is two triangles sharing the edge 1-2: six indices, four vertices. The
    // second lists its corners in falling order, so a cut that sorted them would give 12, 40, 70
    // and fail.
    mesh.subMeshes = {{0, 1, 2, 2, 1, 3}, {70, 40, 12}};
    return mesh;
}

}  // namespace

TEST(MeshExtension, ASubMeshKeepsOnlyItsVerticesInFirstUseOrderWithTheirAttributes) {
    engine::Mesh source = Source(true);
    std::shared_ptr<engine::Mesh> part = MeshExtension::GetSubmesh(source, 1);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->VertexCount(), 3);
    ASSERT_EQ(part->subMeshes.size(), 1u);
    EXPECT_EQ(part->subMeshes[0], (std::vector<uint32_t>{0, 1, 2}));
    const float kept[3] = {70, 40, 12};
    for (size_t v = 0; v < 3; ++v) {
        EXPECT_EQ(part->positions[v], Vec3(kept[v], 0, 0));
        EXPECT_EQ(part->normals.at(v), Vec3(0, 1, kept[v]));
        EXPECT_EQ(part->tangents.at(v), Vec4(1, 0, 0, kept[v]));
        EXPECT_EQ(part->uvs.at(v), Vec2(kept[v], 0));
        EXPECT_EQ(part->uvs2.at(v), Vec2(0, kept[v]));
        EXPECT_EQ(part->colors.at(v), Vec4(kept[v], kept[v], kept[v], 1));
    }
    // Shared corners are one vertex.
    std::shared_ptr<engine::Mesh> first = MeshExtension::GetSubmesh(source, 0);
    EXPECT_EQ(first->VertexCount(), 4);
    // Its corners are first met in the order 0, 1, 2, 3, so renumbering by first use gives back
    // the same index list.
    EXPECT_EQ(first->subMeshes[0], source.subMeshes[0]);
}

TEST(MeshExtension, AttributesTheSourceLacksStayAbsentAndAMissingSubMeshIsNone) {
    engine::Mesh bare = Source(false);
    std::shared_ptr<engine::Mesh> part = MeshExtension::GetSubmesh(bare, 1);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->VertexCount(), 3);
    EXPECT_TRUE(part->uvs.empty() && part->uvs2.empty() && part->normals.empty() && part->tangents.empty() &&
                part->colors.empty());
    // The source has sub-meshes 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(MeshExtension::GetSubmesh(bare, 2), nullptr) << "the index equal to the count";
    EXPECT_EQ(MeshExtension::GetSubmesh(bare, -1), nullptr);
}

TEST(MeshExtension, ATriangleWithACornerPastTheVerticesIsLeftOutWholeAndTheNextKeepItsCorners) {
    engine::Mesh source = Source(true);
    // With 100 vertices, index 500 is out of range and condemns the triangle 5, 500, 6. All three
    // corners must be checked before one is numbered: were 5 taken on the way to finding 500, the
    // part would have four vertices, not three, and 7 would no longer become vertex 0.
    source.subMeshes = {{5, 500, 6, 7, 8, 9}};
    std::shared_ptr<engine::Mesh> part = MeshExtension::GetSubmesh(source, 0);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->VertexCount(), 3) << "the broken triangle's good corners are not kept either";
    EXPECT_EQ(part->subMeshes[0], (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(part->positions[0], Vec3(7, 0, 0));
    EXPECT_EQ(part->positions[2], Vec3(9, 0, 0));
}
