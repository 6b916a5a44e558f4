/*
 * Checks small developer tools through their results: the inside-a-box test, screenshot sizes, the
 * collision switches and the renaming of children. Most need just an object and a component; the
 * box test also runs a frame first, so the collider is in place before rays are cast at it.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "game/services/tools/authoring_tools.h"
#include "game/services/tools/collision_path_buttons.h"
#include "game/services/tools/ray_side_test.h"
#include "game/services/tools/still_shot.h"
#include "game/softbody/collision/collision_manager.h"
#include "support/engine_test.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class DeveloperToolsTest : public testing_support::EngineTest {};

TEST_F(DeveloperToolsTest, APointIsInsideABoxOnlyBetweenItsTwoSurfacesAlongTheMotion) {
    engine::Object& block = engine::NewObject("Block");
    // Centred on the origin and 4 long in x, the box has its surfaces at x = -2 and x = 2, the
    // values expected in fromBehind.
    engine::BoxCollider& box = block.Add<engine::BoxCollider>([](engine::BoxCollider& c) { c.SetSize({4, 2, 2}); });
    Frames(1, 0.02);
    struct Case {
        Vec3 point, direction;
        bool inside;
        Vec3 fromBehind;
    };
    for (const Case& c :
         {Case{{0.5f, 0, 0}, {1, 0, 0}, true, {-2, 0, 0}}, Case{{0.5f, 0, 0}, {-3, 0, 0}, true, {2, 0, 0}},
          Case{{-1, 0, 0}, {2, 0, 0}, true, {-2, 0, 0}},
          // The rays stop half a metre short of the point: a surface closer behind goes unseen.
          Case{{-1.6f, 0, 0}, {2, 0, 0}, false, {0, 0, 0}}, Case{{5, 0, 0}, {1, 0, 0}, false, {0, 0, 0}},
          Case{{0, 3, 0}, {1, 0, 0}, false, {0, 0, 0}}, Case{{0.5f, 0, 0}, {0, 0, 0}, false, {0, 0, 0}}}) {
        // Moving along +x, the surface behind is at -2; along -x it is at 2, and the length of the
        // direction does not matter. From x = -1.6 the surface is only 0.4 behind, less than the
        // half metre left out, so the point counts as outside. A zero direction gives no side to
        // look from and is never inside.
        const InsideTest test = CheckInside(box, c.point, c.direction);
        EXPECT_EQ(test.inside, c.inside) << c.point.x << "," << c.point.y << " along " << c.direction.x;
        if (c.inside) {
            EXPECT_NEAR(glm::distance(test.fromBehind, c.fromBehind), 0, 1e-4f);
        }
    }
}

TEST_F(DeveloperToolsTest, StillShotsTakeTheStoreSizesOrTheirOwn) {
    struct Case {
        stillShot::screenRes res;
        Vec2 size;
    };
    for (Case c :
         {Case{stillShot::screenRes::android, {1920, 1080}}, Case{stillShot::screenRes::iphone4, {1136, 600}},
          Case{stillShot::screenRes::iphone6_9, {2868, 1320}}, Case{stillShot::screenRes::ipad9_7, {2048, 1496}},
          Case{stillShot::screenRes::ipad12_9, {2732, 2048}}})
        EXPECT_EQ(stillShot::SizeOf(c.res), c.size);
    engine::Object& camera = engine::NewObject("Camera");
    stillShot& shot = camera.Add<stillShot>();
    shot.name = "garage";
    shot.res = stillShot::screenRes::iphone4_7;
    shot.downscale = true;
    shot.m = 0.5f;
    EXPECT_EQ(shot.DrawSize(), Vec2(1334, 750)) << "a scale alone does not change the size drawn";
    shot.customResolution = true;
    // With customResolution on, the scale m applies: 1334 x 750 times 0.5 is 667 x 375.
    EXPECT_EQ(shot.DrawSize(), Vec2(667, 375));
    EXPECT_NE(shot.PathFor(667, 375).find("StillShot/garage[667_375].png"), std::string::npos);
}

TEST_F(DeveloperToolsTest, TheCollisionPathButtonsFlipTheirOwnSwitchAndTellItsNewState) {
    EXPECT_FALSE(btnCollisionType::Click()) << "no collision manager: nothing to flip";
    CollisionManager& manager = engine::NewObject("collision manager").Add<CollisionManager>();
    EXPECT_TRUE(btnCollisionType::Click());
    EXPECT_TRUE(manager.useLightoCollision);
    // The argument picks the switch: true flips useGPUComputing, false useLightoCollision. The
    // result is the new state of that switch, so each later call undoes one of the first two.
    EXPECT_TRUE(fixedTickRateBtn::Click(true));
    EXPECT_TRUE(manager.useGPUComputing);
    EXPECT_TRUE(manager.useLightoCollision) << "the compute button leaves the octree switch alone";
    EXPECT_FALSE(fixedTickRateBtn::Click(false));
    EXPECT_FALSE(manager.useLightoCollision);
    EXPECT_TRUE(manager.useGPUComputing);
    EXPECT_FALSE(fixedTickRateBtn::Click(true));
    EXPECT_FALSE(manager.useGPUComputing);
}

TEST_F(DeveloperToolsTest, RenamingGivesChildrenTheirIndex) {
    engine::Object& row = engine::NewObject("Cones");
    for (const char* name : {"cone", "cone (1)", "other"}) engine::NewObject(name, &row);
    row.Add<renameObjects>();
    ASSERT_EQ(row.ChildCount(), 3);
    // The names follow the child order from 0 and ignore the old ones; they are expected as soon
    // as the component is added, with no frame between.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row.Child(i).name, "item" + std::to_string(i));
}

}  // namespace
