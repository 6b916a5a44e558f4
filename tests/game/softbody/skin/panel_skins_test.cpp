// Panels drawn through each other: a vertex of one panel behind another panel's skin.

#include "game/softbody/skin/panel_skins.h"

#include <gtest/gtest.h>

using engine::Vec3;

namespace {

/// A flat square sheet of two triangles at height y, 1 m a side about x = z = 0, wound to face up (+y) or down.
struct Sheet {
    std::vector<Vec3> positions;
    std::vector<uint32_t> triangles;

    Sheet(float y, bool up) {
        positions = {{-0.5f, y, -0.5f}, {0.5f, y, -0.5f}, {0.5f, y, 0.5f}, {-0.5f, y, 0.5f}};
        triangles = up ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
    }
};

}  // namespace

TEST(PanelSkinsTest, TellsHowDeepAPointOfOnePanelLiesBehindAnother) {
    Sheet roof(0, true);
    PanelSkins skins;
    skins.Add(1, roof.positions, roof.triangles);
    const struct {
        const char* where;
        int panel;
        Vec3 point;
        float depth;  ///< metres behind the roof, 0 for a point that is not
    } cases[] = {
        {"10 cm under the middle", 0, {0, -0.1f, 0}, 0.1f},
        {"under it near an edge", 0, {0.45f, -0.2f, 0.3f}, 0.2f},
        {"above it", 0, {0, 0.1f, 0}, 0},
        {"on it", 0, {0.2f, 0, 0.1f}, 0},
        {"a dent's few millimetres at a seam", 0, {0, -0.005f, 0}, 0},
        {"beside its edge and below it", 0, {0.6f, -0.1f, 0}, 0},
        {"further below than it reaches", 0, {0, -0.35f, 0}, 0},
        {"the roof's own vertex", 1, {0, -0.1f, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(skins.DepthBehind(c.panel, c.point), c.depth, 1e-5f) << c.where;
}

TEST(PanelSkinsTest, GoesByTheNearestOtherFace) {
    // A floor facing down under a roof facing up: a point between them, nearer the roof, lies behind it; one beneath
    // the floor is behind the roof too, but the floor's face is nearer and faces it.
    Sheet roof(0, true), floor(-0.2f, false);
    PanelSkins skins;
    skins.Add(1, roof.positions, roof.triangles);
    skins.Add(2, floor.positions, floor.triangles);
    EXPECT_NEAR(skins.DepthBehind(0, {0, -0.05f, 0}), 0.05f, 1e-5f);
    EXPECT_EQ(skins.DepthBehind(0, {0, -0.25f, 0}), 0);

    PanelPassThrough through;
    for (float y : {-0.05f, -0.08f, 0.05f, -0.25f}) through.Add(skins.DepthBehind(0, {0.1f, y, 0.1f}));
    EXPECT_EQ(through.vertices, 2);
    EXPECT_NEAR(through.deepest, 0.08f, 1e-5f);
}
