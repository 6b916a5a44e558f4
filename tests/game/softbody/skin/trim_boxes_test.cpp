// The cabin trim's boxes, found in one mesh, and the drawn panels' vertices kept out of them.

#include "game/softbody/skin/trim_boxes.h"

#include <gtest/gtest.h>

#include "content/shapes/mesh_builder.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_triangles.h"

using engine::Vec3;

namespace {

/// A seat's cushion and back as the car generator builds them: two rounded boxes that touch, in one mesh.
struct TwoBoxes {
    engine::Mesh mesh;
    std::vector<uint32_t> triangles;

    TwoBoxes() {
        content::MeshBuilder builder(mesh, 1);
        builder.Box({0.5f, 0.12f, 0.5f}, 0.04f, {.at = {0, 0.16f, 0}});
        builder.Box({0.5f, 0.62f, 0.12f}, 0.04f, {.at = {0, 0.5f, -0.26f}, .euler = {-14, 0, 0}});
        builder.Done();
        triangles = engine::AllTriangles(mesh);
    }
};

}  // namespace

TEST(TrimBoxesTest, FindsEachBoxOfTheMeshWithItsSixFaces) {
    TwoBoxes seat;
    TrimBoxes boxes;
    boxes.Build(seat.mesh.positions, seat.triangles);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    for (const TrimBoxes::Box& box : boxes.Boxes()) EXPECT_EQ(box.faces.size(), 6u);
}

TEST(TrimBoxesTest, TellsHowDeepAPointLiesInsideABoxAsItStands) {
    TwoBoxes seat;
    TrimBoxes boxes;
    boxes.Build(seat.mesh.positions, seat.triangles);
    std::vector<TrimBoxes::Shape> shapes = boxes.Shapes(seat.mesh.positions);
    ASSERT_EQ(shapes.size(), 2u);
    const struct {
        Vec3 point;
        float depth;  ///< metres inside the cushion, 0 outside
    } cases[] = {
        {{0, 0.16f, 0}, 0.06f},     // the middle: half the cushion's thickness from its top and bottom
        {{0.2f, 0.16f, 0}, 0.05f},  // 5 cm in from its side
        {{0, 0.25f, 0}, 0},         // above it
        {{0.3f, 0.16f, 0}, 0},      // beside it
        {{0, 0.16f, 0.3f}, 0},      // ahead of it
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DepthInside(shapes[0], c.point), c.depth, 2e-3f)
            << c.point.x << " " << c.point.y << " " << c.point.z;

    // The cushion squashed to half its thickness on its bottom: a point 4 cm under its old top is now above it.
    std::vector<Vec3> now = seat.mesh.positions;
    for (const TrimBoxes::Face& face : boxes.Boxes()[0].faces)
        for (uint32_t v : face.vertices) now[v].y = 0.1f + (seat.mesh.positions[v].y - 0.1f) * 0.5f;
    std::vector<TrimBoxes::Shape> squashed = boxes.Shapes(now);
    EXPECT_NEAR(DepthInside(shapes[0], {0, 0.18f, 0}), 0.04f, 2e-3f);
    EXPECT_EQ(DepthInside(squashed[0], {0, 0.18f, 0}), 0.0f);
    EXPECT_NEAR(DepthInside(squashed[0], {0, 0.13f, 0}), 0.03f, 2e-3f);
}

TEST(TrimBoxesTest, CountsThePointsInsideAndFindsTheirWayOut) {
    TwoBoxes seat;
    TrimBoxes boxes;
    boxes.Build(seat.mesh.positions, seat.triangles);
    std::vector<TrimBoxes::Shape> shapes = boxes.Shapes(seat.mesh.positions);
    TrimIntrusion intrusion;
    Vec3 inside{0.2f, 0.16f, 0}, outside{0.4f, 0.16f, 0};
    intrusion.Add(shapes, inside);
    intrusion.Add(shapes, outside);
    EXPECT_EQ(intrusion.vertices, 1);
    EXPECT_NEAR(intrusion.deepest, 0.05f, 2e-3f);
    const engine::Vec4& way = shapes[0].planes[NearestFace(shapes[0], inside)];
    EXPECT_NEAR(way.x, 1, 1e-3f) << "out through the side it is nearest";
    EXPECT_NEAR(way.w, 0.25f, 2e-3f);
}
