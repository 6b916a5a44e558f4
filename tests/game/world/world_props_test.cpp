/*
 * Builds small scenes with the engine running and checks how mud, sheet metal, water, glass and
 * trees react to the car, to a repair and to a respawn. Most tests hand a builder to `Start`, step
 * time with `Run`, then read state through accessors that go by way of `gameplayManager::instance`
 * and `CollisionManager::instance`. Those singletons belong to the started scene, so the accessors
 * are of use only after `Start`. Two further fixtures extend the first one, for a forest whose
 * detailed meshes load on demand and for a camera dipped under water. Checks made straight after a
 * call, with no `Run` between, demand that the effect is immediate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "content/cars/car_template.h"
#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/mud_patch.h"
#include "content/maps/kit/path.h"
#include "content/maps/kit/road_devices.h"
#include "content/maps/kit/sheet_metal.h"
#include "content/maps/kit/trees.h"
#include "content/maps/kit/water_surface.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/shell/settings/low_memory_tier.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/metal/simulate_metal.h"
#include "game/world/mud/simulate_dirt.h"
#include "game/world/props/glass_effect.h"
#include "game/world/trees/breakable_tree.h"
#include "game/world/trees/trees_manager.h"
#include "game/world/water/river_flow.h"
#include "game/world/water/soft_water.h"
#include "game/world/water/underwater_view.h"
#include "game/world/water/water_ripples.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Drag the car body must return to once mud has let go of it, whether by time or by repair.
constexpr float kRoadDrag = 0.01f;

/// Flat ground, the level driver with car 24 at the origin, the collision manager, and whatever `props` adds.
class WorldPropsTest : public testing_support::EngineTest {
protected:
    // Registers the scene, then the car templates, and only then starts it, so the level driver
    // finds its templates. The builder runs `props` last, with the collision manager and the level
    // driver already added. It keeps its own copy of `props`, but whatever a caller's lambda
    // captures by reference must outlive the build.
    void Start(std::function<void()> props) {
        Scenes::Register("props", [props](Scene&) {
            Object& ground = NewObject("ground");
            // The box is 1 m thick and centred at -0.5, which puts its top face at height 0.
            ground.SetPosition({0, -0.5f, 0});
            ground.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({400, 1, 400}); });
            NewObject("collision manager").Add<CollisionManager>();
            NewObject("level driver").Add<gameplayManager>();
            props();
        });
        content::RegisterCarTemplates();
        Scenes::Start("props");
        // A test may leave time stopped or slowed, so the scale is set for each scene started.
        Time::SetScale(1);
    }
    // Steps whole frames of 1/60 s and cuts off the remainder: 0.5 s gives 30 frames, 0.05 s gives
    // 3, and anything shorter than one frame runs none.
    static void Run(double seconds) { Frames(static_cast<int>(seconds * 60), 1.0 / 60); }
    // Looks the car up afresh on each call. A reference kept across a car change would still name
    // the replaced object.
    static Object& Car() { return *gameplayManager::instance->loadedcar; }
    // Clears the velocity as well, so speed gathered at the old place does not carry the car away
    // from the new one.
    static void MoveCar(Vec3 to) {
        Car().SetPosition(to);
        gameplayManager::instance->CarBody()->SetVelocity(Vec3(0));
    }
    /// One group of four trees far from the car.
    void GrowForest() {
        content::kit::HeightGrid flat(200, 10);
        flat.Fill([](Vec2) { return 0.0f; });
        // The builder borrows `flat` by reference, so the scene must be built before this function
        // returns. The trees stand about 212 m from the car at the origin.
        Start([&] {
            content::kit::Forest("forest", flat,
                                 {{.at = {150, 150}}, {.at = {154, 150}}, {.at = {150, 154}}, {.at = {154, 154}}},
                                 content::kit::MakeTreeLooks());
        });
        Run(0.1);
    }
    // Takes the first entry the mud step of the repair list holds, so a test must have put a patch
    // in its scene before calling this.
    static simulateDirt& Mud() {
        return *CollisionManager::instance->Repairs().Of<simulateDirt>(RepairStep::mud).at(0);
    }
    static simulateMetal& Metal() {
        return *CollisionManager::instance->Repairs().Of<simulateMetal>(RepairStep::metalProps).at(0);
    }
};

TEST_F(WorldPropsTest, MudRutsAndHoldsTheCarThenLetsGoOnceItHasLeft) {
    // The patch is centred on the car's own spot, so contact comes from standing there and needs
    // no driving.
    Start([] { content::kit::MudPatch({.at = {0, 0, 0}, .size = {8, 10}}); });
    Run(1);
    ASSERT_TRUE(Mud().penetrating);
    EXPECT_TRUE(Mud().inMud);
    EXPECT_FLOAT_EQ(gameplayManager::instance->CarBody()->Drag(), Mud().rigidDrag);
    EXPECT_GT(Mud().LargestDent(), 0.05f);

    // At x = 40 the car is well outside the 8 by 10 patch. The checks then fall on both sides of
    // the 1.5 s hold: 0.5 s after the move it still lasts, 2 s after it is over.
    MoveCar({40, 0.1f, 0});
    Run(0.5);
    EXPECT_FALSE(Mud().penetrating);
    EXPECT_TRUE(Mud().inMud) << "the hold lasts 1.5 s after the last contact";
    Run(1.5);
    EXPECT_FALSE(Mud().inMud);
    EXPECT_FLOAT_EQ(gameplayManager::instance->CarBody()->Drag(), kRoadDrag);
    EXPECT_GT(Mud().LargestDent(), 0.05f) << "ruts stay until the repair";
}

TEST_F(WorldPropsTest, RepairInMudEndsTheStateAtOnceAndSmoothsTheRuts) {
    Start([] { content::kit::MudPatch({.at = {0, 0, 0}, .size = {8, 10}}); });
    Run(1);
    ASSERT_TRUE(Mud().inMud);
    // The car still stands in the patch, so the checks follow with no frame between; a further
    // step could start the contact anew.
    CollisionManager::instance->repairAll();
    EXPECT_FALSE(Mud().inMud);
    EXPECT_FALSE(Mud().penetrating);
    EXPECT_FLOAT_EQ(gameplayManager::instance->CarBody()->Drag(), kRoadDrag);
    EXPECT_FLOAT_EQ(Mud().LargestDent(), 0);
}

TEST_F(WorldPropsTest, MetalBendsKeepsBendingAfterARepairAndFollowsANewCar) {
    Start([] { content::kit::SheetMetal({.at = {0, 0, 1}}); });
    Run(0.5);
    ASSERT_TRUE(Metal().inited);
    EXPECT_GT(Metal().LargestBend(), 0.05f) << "the panel stands across the car";

    // The bend goes to zero while `penetrating` is true again, so the 12 frames that follow must
    // bend the panel once more against the car that has not moved.
    CollisionManager::instance->repairAll();
    EXPECT_TRUE(Metal().penetrating) << "the repair puts back what the scene set";
    EXPECT_FLOAT_EQ(Metal().LargestBend(), 0);
    Run(0.2);
    EXPECT_GT(Metal().LargestBend(), 0.05f);

    // A `Ref` reads false once its object is gone, which is how the test later tells that the old
    // car was really replaced.
    Ref<Object> old = &Car();
    gameplayManager::instance->ChangeCar();
    // The limit of 600 frames, 10 s, keeps a change that never ends from hanging the test; the
    // assertion below reports it instead.
    for (int frame = 0; frame < 600 && gameplayManager::IsChangingCar(); ++frame) Run(1.0 / 60);
    ASSERT_FALSE(gameplayManager::IsChangingCar());
    Run(0.2);
    Object& now = Car();
    ASSERT_FALSE(old) << "the change replaced the car";
    ASSERT_TRUE(Metal().penetrateBox);
    EXPECT_TRUE(Metal().penetrateBox->IsChildOf(now));
    // Entries may be empty and are skipped, so the count proves that the loop checked at least one
    // live node against the new car.
    int alive = 0;
    for (const auto& node : Metal().penetrateSpheres)
        if (Transform* at = node.Get()) {
            ++alive;
            EXPECT_TRUE(at->IsChildOf(now));
        }
    EXPECT_GT(alive, 0);
}

/// A node folded as far as the sheet goes is held at its largest bend, and reads back no further than that, whatever
/// the rounding of where it was put.
TEST_F(WorldPropsTest, MetalFoldedToItsLimitReadsTheLimitAsItsLargestBend) {
    // Nothing is simulated here: the vertex arrays are written by hand, so `LargestBend` is tested
    // on its own.
    simulateMetal& metal = engine::NewObject("sheet").Add<simulateMetal>();
    constexpr int kNodes = 200;
    constexpr float kPushedPast = 1.7f;  ///< metres a push would have moved each node, past the limit
    int roundedOver = 0;
    for (int k = 0; k < kNodes; ++k) {
        float turn = static_cast<float>(k) * 0.7f;
        // Rest places spread out to about 74 m in x. Floats are coarser there, so adding the bend
        // and subtracting the rest place again can give a length slightly above the one put in.
        Vec3 rest(static_cast<float>(k) * 0.37f, 1.3f, -static_cast<float>(k) * 0.11f);
        Vec3 bend = Vec3(std::sin(turn), std::cos(turn * 1.3f), std::sin(turn * 0.4f) + 0.2f);
        // Scaled to 1.7 m first and to the limit afterwards, so the vector carries the rounding of
        // both steps, as a push that was cut back would.
        bend *= kPushedPast / glm::length(bend);
        // As the sheet holds a node at its limit.
        bend *= metal.maxBend / glm::length(bend);
        // The sheet holds a single node on each turn, so the largest bend is that node's and a
        // failure names its `k`.
        metal.initPosition = {rest};
        metal.allVertices = {rest + bend};
        if (glm::length(metal.allVertices[0] - rest) > metal.maxBend) ++roundedOver;
        EXPECT_LE(metal.LargestBend(), metal.maxBend) << k;
        EXPECT_NEAR(metal.LargestBend(), metal.maxBend, 1e-5f) << k;
    }
    // Without at least one node measured beyond the limit, the upper bound checked in the loop
    // would hold even if `LargestBend` did nothing about rounding.
    EXPECT_GT(roundedOver, 0) << "some of these nodes' places round beyond the limit";
}

TEST_F(WorldPropsTest, WaterWithoutFlowPointsSaysSoOnceAndStillTracksTheCar) {
    // One error is expected for the whole test, although the water runs for many frames and is
    // entered several times.
    testing_support::ExpectErrors(1);
    riverFlow* water = nullptr;
    Start([&] {
        water = &NewObject("water").Add<riverFlow>();
        for (int k = 0; k < 2; ++k) {
            Object& volume = NewObject("volume");
            volume.Add<BoxCollider>([](BoxCollider& box) { box.SetTrigger(true); });
        }
    });
    Run(0.5);
    std::vector<BoxCollider*> volumes;
    for (Object* root : Scenes::Active().Roots())
        if (root->name == "volume") volumes.push_back(root->Get<BoxCollider>());
    ASSERT_EQ(volumes.size(), 2u);
    // The second volume is entered twice on purpose. A single exit must remove it, after which the
    // height falls back below 2 to the level of the first volume; if duplicates were counted, it
    // would stay up.
    water->enterWaterTrigger(*volumes[0], riverFlow::kRiver, 1);
    water->enterWaterTrigger(*volumes[1], riverFlow::kRiver, 2);
    water->enterWaterTrigger(*volumes[1], riverFlow::kRiver, 2);
    EXPECT_GT(water->waterHeight, 2);
    water->exitWaterTrigger(*volumes[1]);
    EXPECT_TRUE(water->inWater) << "still in the first";
    EXPECT_LT(water->waterHeight, 2);
    Run(0.2);
    water->exitWaterTrigger(*volumes[0]);
    EXPECT_FALSE(water->inWater);
}

TEST_F(WorldPropsTest, ALakesTilesTurnSoftWhereTheCarWadesAndRippleRoundIt) {
    testing_support::ExpectErrors(1);  // a lake alone has no flow points, which the water says once
    // Four 20 m tiles meeting at (10, 10); the car stands in the first, in water 0.4 m deep.
    Start([] {
        content::kit::Lake({.centre = {10, 10}, .radius = 9, .level = 0.4f, .depth = 2}, content::kit::WaterLook());
    });
    Run(0.5);
    softWater& swapper = *softWater::instance;
    // The tile whose middle is at `xz`.
    auto tileAt = [](Vec2 xz) -> Object& {
        for (const auto& surface : riverFlow::instance->surfaces) {
            Object& tile = surface->Owner();
            Vec3 middle = tile.Position();
            // Tile middles lie 20 m apart, so a tolerance of 1 m can match one tile at most. The
            // name check leaves out other surfaces on the water's list.
            if (tile.name == "lake tile" && glm::length(Vec2(middle.x, middle.z) - xz) < 1) return tile;
        }
        // Throwing ends the test at the wrong lookup, where a null tile would crash in the caller.
        throw std::runtime_error("no tile there");
    };
    // Hidden means that the renderer is off. The tile object itself still serves as the parent of
    // its soft piece.
    auto shown = [](Object& tile) { return tile.Get<MeshRenderer>()->Enabled(); };
    Object& first = tileAt({0, 0});
    EXPECT_FALSE(shown(first));
    // `n` is the index of the soft piece laid last, which with the car at the origin must hang
    // from the first tile.
    auto* piece = static_cast<Object*>(swapper.soft[static_cast<size_t>(swapper.n)].Get());
    ASSERT_EQ(piece->Parent(), &first);
    const waterRipples& ripples = *piece->Get<waterRipples>();
    EXPECT_GT(ripples.Field().Largest(), 0.02f) << "the car stirs the water it stands in";

    // The car stops for 18 frames at each place so that both tiles are taken in turn. With two
    // soft pieces, the order (0, 0), (20, 0), (20, 20) leaves the last two tiles soft and gives
    // the first its own look back; (0, 20) was never visited.
    MoveCar({20, 0.1f, 0});
    Run(0.3);
    MoveCar({20, 0.1f, 20});
    Run(0.3);
    EXPECT_TRUE(shown(first)) << "the first tile drops out of the ring of two";
    EXPECT_FALSE(shown(tileAt({20, 0})));
    EXPECT_FALSE(shown(tileAt({20, 20})));
    EXPECT_TRUE(shown(tileAt({0, 20})));
}

TEST_F(WorldPropsTest, ARiversTileTurnsSoftUnderTheCarAndTheWaterLeavesTheCarWhereItStands) {
    // A straight river flowing towards +x through the car's spot, its surface 1.2 m up; the car stands in the middle
    // of the sixth tile.
    static const content::kit::Path course({{-110, 0}, {-50, 0}, {50, 0}, {110, 0}});
    Start([] {
        content::kit::River({.course = &course, .width = 30, .level = 1.2f, .depth = 3}, content::kit::WaterLook());
    });
    Run(0.5);
    riverFlow& water = *riverFlow::instance;
    softWater& swapper = *softWater::instance;
    EXPECT_TRUE(water.inWater);
    EXPECT_EQ(water.waterTypeN, riverFlow::kRiver);
    Object* under = nullptr;
    for (const auto& surface : water.surfaces) {
        Object& tile = surface->Owner();
        // With 20 m tiles from x = -110, the sixth spans -10 to 10 and has its middle at 0. Its
        // neighbours are centred on -20 and 20, so a bound of 5 picks this one alone.
        if (tile.name == "river tile" && std::abs(tile.Position().x) < 5) under = &tile;
    }
    ASSERT_NE(under, nullptr) << "a tile of the stream's middle round the car";
    EXPECT_EQ(under->tag, "waterX");
    EXPECT_FALSE(under->Get<MeshRenderer>()->Enabled()) << "the tile under the car hides";
    auto* piece = static_cast<Object*>(swapper.soft[static_cast<size_t>(swapper.n)].Get());
    ASSERT_EQ(piece->Parent(), under) << "and carries a soft piece";
    EXPECT_NEAR(piece->Position().y, 1.2f, 1e-4f);
    Run(2);
    EXPECT_GT(piece->Get<waterRipples>()->Field().Largest(), 0.02f) << "the car stirs the river it stands in";
    // The reported height lies 0.03 above the water level, here 1.23.
    EXPECT_NEAR(water.waterHeight, 1.2f + 0.03f, 1e-4f) << "the surface is the soft piece's";
    // Noted only after 2.5 s, so the car's settling on the ground is not mistaken for drift. The
    // stream runs along x, so x is the axis compared.
    const Vec3 standing = Car().Position();
    Run(2);
    EXPECT_LT(std::abs(gameplayManager::instance->CarBody()->Velocity().x), 0.05f) << "the flow pushes no car";
    EXPECT_LT(std::abs(Car().Position().x - standing.x), 0.05f);
}

TEST_F(WorldPropsTest, InSmallWaterTheSurfaceIsStillTheBigSoftPieceLaidLast) {
    testing_support::ExpectErrors(1);  // a lake alone has no flow points, which the water says once
    Start([] {
        content::kit::Lake({.centre = {10, 10}, .radius = 9, .level = 0.4f, .depth = 2}, content::kit::WaterLook());
    });
    Run(0.5);
    riverFlow& water = *riverFlow::instance;
    ASSERT_TRUE(softWater::instance->soft[static_cast<size_t>(softWater::instance->n)]->Parent())
        << "the tile under the car carries a soft piece at the lake's level";
    // A pond trigger higher up, which reports its own surface: the camera is still tested against the big piece.
    BoxCollider& pond = NewObject("pond").Add<BoxCollider>([](BoxCollider& box) { box.SetTrigger(true); });
    // The pond reports level 3 and changes the water type to small, yet the height must stay at
    // 0.43, the lake's 0.4 plus 0.03.
    water.enterWaterTrigger(pond, riverFlow::kSmall, 3);
    Run(0.1);
    EXPECT_EQ(water.waterTypeN, riverFlow::kSmall);
    EXPECT_NEAR(water.waterHeight, 0.43f, 1e-4f);
}

TEST_F(WorldPropsTest, ARiversSurfaceLeavesNoGapBetweenItsTilesOnTheBends) {
    // A stream 34 m wide bending one way and then the other, about 100 m round at its sharpest.
    static const content::kit::Path course({{0, -150}, {0, 0}, {40, 80}, {120, 120}, {250, 120}, {320, 40}});
    // Tiles reach 10 m to each side of the course and the water 17 m, so the banks mesh has to
    // fill the outer strips and the wedges that open between tiles on the outside of a bend.
    constexpr float kLevel = 0.2f, kHalfWidth = 17, kTileHalf = 10;
    Start([] {
        content::kit::River({.course = &course, .width = 2 * kHalfWidth, .level = kLevel}, content::kit::WaterLook());
    });
    std::vector<Object*> tiles;
    const Mesh* banks = nullptr;
    for (const auto& surface : riverFlow::instance->surfaces) {
        if (surface->Owner().name == "river tile") tiles.push_back(&surface->Owner());
        if (surface->Owner().name == "river banks") banks = surface->mesh.get();
    }
    ASSERT_GT(tiles.size(), 10u);
    ASSERT_NE(banks, nullptr);
    // Works on x and z only: the point is inside when the three edge cross products share a sign,
    // whichever way the triangle winds, and a point on an edge counts as inside. For (0,0), (1,0),
    // (0,1) the point (0.2, 0.2) gives 0.2, 0.6, 0.2 and is inside; (1, 1) gives 1, -1, 1 and is
    // outside.
    auto inTriangle = [](Vec2 p, Vec3 a3, Vec3 b3, Vec3 c3) {
        Vec2 a(a3.x, a3.z), b(b3.x, b3.z), c(c3.x, c3.z);
        auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
        float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    };
    auto covered = [&](Vec2 xz) {
        for (Object* tile : tiles) {
            // Tested in the tile's own space, because tiles on a bend are turned and a box along
            // the world axes would be wrong for them.
            Vec3 local = tile->InverseTransformPoint({xz.x, kLevel, xz.y});
            if (std::abs(local.x) <= kTileHalf && std::abs(local.z) <= kTileHalf) return true;
        }
        const std::vector<uint32_t>& triangles = banks->subMeshes.front();
        // Bank vertices are used as world positions without a transform, which holds as long as
        // the banks object sits unturned at the origin.
        for (size_t k = 0; k + 2 < triangles.size(); k += 3)
            if (inTriangle(xz, banks->positions[triangles[k]], banks->positions[triangles[k + 1]],
                           banks->positions[triangles[k + 2]]))
                return true;
        return false;
    };
    // Round every seam between two tiles, across the whole stream but its outermost half metre.
    int holes = 0;
    float worstAt = -1;
    // Seams lie at 20 m, 40 m and so on, and the last one checked still has a full tile of course
    // after it: a length of 95 m would stop at 60.
    for (float seam = 2 * kTileHalf; seam + 2 * kTileHalf < course.Length(); seam += 2 * kTileHalf)
        for (float along = -1.5f; along <= 1.5f; along += 0.05f) {
            content::kit::Path::Sample at = course.At(seam + along);
            for (float across = 0.5f - kHalfWidth; across <= kHalfWidth - 0.5f; across += 0.1f)
                if (!covered(at.at + content::kit::RightOf(at.forward) * across)) {
                    ++holes;
                    // Holds the seam of the hole found last, not of the largest, and stays -1 when
                    // there is none.
                    worstAt = seam;
                }
        }
    EXPECT_EQ(holes, 0) << "the river bed shows through, last at the seam " << worstAt << " m along";
}

TEST_F(WorldPropsTest, TreesSwitchFromGroupToSimpleToDetailedAndTheRepairStandsThemUp) {
    GrowForest();  // far from the car: each group shows only its far object
    treesManager& forest = *CollisionManager::instance->Repairs().Of<treesManager>(RepairStep::trees).at(0);
    treeGroup& group = forest.tree.at(0);
    ASSERT_EQ(group.lod0.size(), 4u);
    EXPECT_TRUE(treesManager::Shown(*group.allLod));
    EXPECT_FALSE(treesManager::Shown(*group.lod1[0]));

    // Entering the group trades its far object for the four simple trees; entering one tree then
    // trades that simple tree for its detailed one and leaves the others alone.
    forest.EnterGroup(0);
    EXPECT_FALSE(treesManager::Shown(*group.allLod));
    for (auto& simple : group.lod1) EXPECT_TRUE(treesManager::Shown(*simple));
    forest.EnterTree(0, 2);
    EXPECT_TRUE(treesManager::Shown(*group.lod0[2]));
    EXPECT_FALSE(treesManager::Shown(*group.lod1[2]));
    forest.ExitTree(0, 2);
    forest.ExitGroup(0);
    EXPECT_TRUE(treesManager::Shown(*group.lod1[2]));
    EXPECT_FALSE(treesManager::Shown(*group.lod0[2]));
    EXPECT_TRUE(treesManager::Shown(*group.allLod)) << "shown again alongside the simple trees";

    forest.EnterTree(0, 1);
    // The breakable part sits on the detailed tree, so that tree is entered first.
    group.lod0[1]->Get<breakableTree>()->Break({10, 0, 0});
    Run(0.5);
    EXPECT_EQ(forest.FallenTrees(), 1);
    // Leaving a standing tree's zone goes back to the simple look, but here it must not freeze the
    // fallen body; that is left to the repair.
    forest.ExitTree(0, 1);
    EXPECT_FALSE(group.lod0[1]->Get<RigidBody>()->IsKinematic()) << "a fallen tree lies where it fell";

    forest.repair();
    EXPECT_EQ(forest.FallenTrees(), 0);
    EXPECT_TRUE(group.lod0[1]->Get<RigidBody>()->IsKinematic());
    // Includes the trees that never fell, so the repair has to leave the whole group at the same
    // local z.
    for (auto& detailed : group.lod0) EXPECT_EQ(detailed->LocalPosition().z, treesManager::kRepaired);
    EXPECT_TRUE(treesManager::Shown(*group.allLod));
}

}  // namespace

TEST_F(WorldPropsTest, AGlassPaneBurstsAsTheCarDrivesThroughAndIsWholeAgainAfterARespawn) {
    Ref<Object> device;
    Start([&] { device = &content::kit::GlassPaneDevice({.at = {30, 0, 0}, .heading = 90, .width = 6}); });
    Run(0.5);
    ASSERT_TRUE(device);
    GlassEffect& effect = *device->GetInChildren<GlassEffect>();
    Object& pane = *effect.pane;
    Object& shards = *effect.glassEffect;
    EXPECT_TRUE(pane.ActiveSelf());
    EXPECT_FALSE(shards.ActiveSelf());
    // Passing true includes inactive children, needed because the shards are switched off until
    // the burst.
    RigidBody& shard = *shards.GetInChildren<RigidBody>(true);
    const Vec3 inFrame = shard.Owner().LocalPosition();
    // Heights are taken before the burst, so each shard is later measured against its own start
    // and not against a shared one.
    std::vector<std::pair<RigidBody*, float>> hung;  // every shard with its height in the frame
    for (RigidBody* piece : shards.GetAllInChildren<RigidBody>(true))
        hung.emplace_back(piece, piece->Owner().Position().y);
    ASSERT_GT(hung.size(), 4u);

    // The car is set down in the pane with its velocity cleared, so the burst does not depend on
    // an approach at speed.
    MoveCar({30, 0.6f, 0});
    Run(0.2);
    EXPECT_TRUE(effect.Burst());
    EXPECT_FALSE(pane.ActiveSelf());
    EXPECT_TRUE(shards.ActiveSelf());
    Run(1);
    // Loose shards fall to the road; one may come to rest on a heap of others.
    size_t onTheRoad = 0;
    constexpr float kShardRestHeight = 0.2f;  ///< metres above the road: lying flat, or on one other
    for (auto [piece, height] : hung) {
        float now = piece->Owner().Position().y;
        EXPECT_LT(now, height - 0.1f) << "every shard has fallen";
        if (now < kShardRestHeight) ++onTheRoad;
    }
    // Three quarters in whole numbers, without division: of 10 shards 8 must lie low, since 8 * 4
    // = 32 reaches 30 and 7 * 4 = 28 does not.
    EXPECT_GE(onTheRoad * 4, hung.size() * 3) << "most lie on the road";

    MoveCar({0, 0.6f, 0});
    // No frame runs before the checks, so the listeners must restore the pane and the shards
    // within this call.
    resetButton::OnResetCarDelayEvent.Raise();
    EXPECT_FALSE(effect.Burst());
    EXPECT_TRUE(pane.ActiveSelf());
    EXPECT_FALSE(shards.ActiveSelf());
    EXPECT_EQ(shard.Owner().LocalPosition(), inFrame) << "the shards are back in the frame";
}

namespace {

/// A forest of one group far from the car, whose detailed meshes come and go with the car.
class ForestStreamingTest : public WorldPropsTest {
protected:
    // Fetched on each call because a test may build the scene several times, which leaves an
    // earlier reference stale.
    static treesManager& Forest() {
        return *CollisionManager::instance->Repairs().Of<treesManager>(RepairStep::trees).at(0);
    }
    // The renderer is there even while no detailed mesh is loaded; its `mesh` is then null, which
    // is what the tests look at.
    static MeshRenderer& Detailed(int id) {
        return *Forest().tree.at(0).lod0.at(static_cast<size_t>(id))->Get<MeshRenderer>();
    }
    static MeshRenderer& Simple(int id) {
        return *Forest().tree.at(0).lod1.at(static_cast<size_t>(id))->Get<MeshRenderer>();
    }
};

TEST_F(ForestStreamingTest, DetailedMeshesArriveWithTheCarAndGoTenRealSecondsAfterIt) {
    GrowForest();
    treesManager& forest = Forest();
    ASSERT_TRUE(forest.LazyLod0());
    EXPECT_EQ(Detailed(2).mesh, nullptr) << "nothing detailed is held before a car comes";
    EXPECT_FALSE(forest.Lod0Held(0));

    forest.EnterGroup(0);
    EXPECT_TRUE(forest.Lod0Held(0)) << "the load starts as the car enters the group's zone";
    Run(0.1);
    forest.EnterTree(0, 2);
    ASSERT_NE(Detailed(2).mesh, nullptr);
    EXPECT_GT(Detailed(2).mesh->TriangleCount(), Simple(2).mesh->TriangleCount()) << "finer than the simple tree";
    // Longer than the 10 s delay, so the meshes can only have lasted because tree 2 is still
    // shown.
    Run(12);
    EXPECT_TRUE(forest.Lod0Held(0)) << "a detailed tree still showing keeps its group's meshes";

    forest.ExitTree(0, 2);
    forest.ExitGroup(0);
    forest.EnterGroup(0);  // the car passes through the group's zone once more and leaves it now
    forest.ExitGroup(0);
    Time::SetScale(0);  // a pause does not hold the meshes: the delay runs on real time
    // Counted from the second exit, 8 s falls short of the 10 s delay and the further 3 s pass it,
    // all with the time scale at 0.
    Run(8);
    EXPECT_TRUE(forest.Lod0Held(0));
    Run(3);
    EXPECT_FALSE(forest.Lod0Held(0));
    EXPECT_EQ(Detailed(2).mesh, nullptr);
    Time::SetScale(1);

    forest.EnterTree(0, 1);  // straight into one tree's zone: the meshes are made at once
    // Neither the group's zone was entered nor a frame run beforehand, so the mesh must be there
    // when `EnterTree` returns.
    EXPECT_NE(Detailed(1).mesh, nullptr);
}

TEST_F(ForestStreamingTest, TheLowMemoryTierDropsDetailedTreesAndShowsOnlySimpleOnes) {
    config::lowDevice = true;
    GrowForest();
    // The flag was needed while the scene was built. It is set again below because entering a zone
    // reads it anew.
    config::lowDevice = false;  // read again only by what the test calls next
    treesManager& forest = Forest();
    for (int id = 0; id < treesManager::kTreesPerGroup; ++id) {
        EXPECT_EQ(Detailed(id).mesh, nullptr);
        EXPECT_FALSE(Detailed(id).Enabled());
    }
    config::lowDevice = true;
    forest.EnterGroup(0);
    forest.EnterTree(0, 3);
    EXPECT_TRUE(treesManager::Shown(*forest.tree[0].lod1[3]));
    EXPECT_FALSE(treesManager::Shown(*forest.tree[0].lod0[3]));
    EXPECT_FALSE(forest.Lod0Held(0));
}

TEST_F(ForestStreamingTest, AWeakMachineFoundAtStartKeepsTheForestToSimpleTrees) {
    struct Case {
        int memoryMb, pointerBits;
        bool simpleOnly;
    };
    // Either little memory or 32-bit pointers is enough for simple trees, as 2048 MB and 16000 MB
    // at 32 bits show. A reading of 0 MB does not count as little.
    for (Case c : {Case{2048, 64, true}, Case{16000, 32, true}, Case{16000, 64, false}, Case{0, 64, false}}) {
        // Must come before `GrowForest`, since the forest already reads the flag while it is
        // built.
        LowMemoryTier::Initialize(c.memoryMb, c.pointerBits);
        EXPECT_EQ(config::lowDevice, c.simpleOnly) << c.memoryMb << " MB";
        GrowForest();
        Forest().EnterGroup(0);
        Forest().EnterTree(0, 1);
        EXPECT_EQ(Detailed(1).mesh == nullptr, c.simpleOnly) << c.memoryMb << " MB, " << c.pointerBits << " bit";
        EXPECT_EQ(treesManager::Shown(*Forest().tree[0].lod1[1]), c.simpleOnly) << c.memoryMb << " MB";
        // Puts the flag back to false, so one case cannot decide the outcome of the next.
        LowMemoryTier::Reset();
        EXPECT_FALSE(config::lowDevice);
    }
}

TEST_F(ForestStreamingTest, AMissingDetailedAssetIsNamedAndTheTreeStillSwitches) {
    testing_support::ExpectErrors(1);
    GrowForest();
    // Changing the path after the build still takes effect, because detailed meshes are looked up
    // when a zone is entered. The tree then counts as shown although its mesh was not found.
    Forest().lod0ResourcesPath = "trees/nowhere/";
    Forest().EnterTree(0, 0);
    EXPECT_TRUE(treesManager::Shown(*Forest().tree[0].lod0[0]));
}

/// The scene's water with two big and one small surface, a camera to dip, and the tint.
class UnderwaterTest : public WorldPropsTest {
protected:
    void Flood() {
        Start([&] {
            Object& object = NewObject("water");
            water = &object.Add<riverFlow>();
            // Two points 50 m apart along z make one segment, which is the flow the ripple test
            // expects.
            for (float z : {0.0f, 50.0f}) {
                Object& point = NewObject("flow point", &object);
                point.SetPosition({0, 0, z});
                water->points.emplace_back(&point);
            }
            camera = &NewObject("camera");
            camera->SetPosition({0, 5, 0});
            water->cam = camera;
            water->matDef = above;
            water->matDoubleSide = below;
            water->matDefSmall = smallAbove;
            water->matDoubleSideSmall = smallBelow;
            // The big list appears twice and the small one once, giving two big surfaces and one
            // small. Comparing the list's address chooses the material each starts with.
            for (auto* list : {&water->surfaces, &water->surfaces, &water->smallSurfaces})
                list->emplace_back(&NewObject("surface").Add<MeshRenderer>([&](MeshRenderer& renderer) {
                    renderer.materials = {list == &water->smallSurfaces ? smallAbove : above};
                }));
            Object& tint = NewObject("tint");
            water->view = &NewObject("view").Add<UnderwaterView>([&](UnderwaterView& view) { view.tint = &tint; });
            tint.SetActive(false);
            volume = &NewObject("volume").Add<BoxCollider>([](BoxCollider& box) { box.SetTrigger(true); });
        });
        Run(0.1);
        // Set after the first frames, so the density to come back later is this one and not
        // whatever the scene began with.
        Environment::Current().fogDensity = kClearFog;
    }
    // Surfaces 0 and 1 are the big ones and 2 is the small one, stored at index 0 of its own list.
    std::shared_ptr<Material> Look(int surface) const {
        auto& list = surface < 2 ? water->surfaces : water->smallSurfaces;
        return list.at(static_cast<size_t>(surface < 2 ? surface : 0))->materials.at(0);
    }
    // Needs both the view's own state and the tint object to be on, so a mismatch between the two
    // reads as not tinted.
    bool Tinted() const { return water->view->Shown() && water->view->tint->ActiveSelf(); }

    static constexpr float kClearFog = 0.002f;
    // The four looks share a name but are separate objects. Tests compare the pointers, so a copy
    // with equal settings would not pass for the same look.
    std::shared_ptr<Material> above = std::make_shared<Material>("water"), below = std::make_shared<Material>("water");
    std::shared_ptr<Material> smallAbove = std::make_shared<Material>("water"),
                              smallBelow = std::make_shared<Material>("water");
    riverFlow* water = nullptr;
    Object* camera = nullptr;
    BoxCollider* volume = nullptr;
};

TEST_F(UnderwaterTest, TheCameraUnderTheSurfaceTintsTheScreenThickensTheFogAndSwapsTheLook) {
    Flood();
    // The surface is at about 2: the camera starts above it at 5, goes under at 1 and comes out
    // again at 3.
    water->enterWaterTrigger(*volume, riverFlow::kLeak, 2);
    Run(0.05);
    EXPECT_FALSE(water->camUnderWater);
    camera->SetPosition({0, 1, 0});
    Run(0.05);
    EXPECT_TRUE(water->camUnderWater);
    EXPECT_TRUE(Tinted());
    EXPECT_EQ(Look(0), below);
    EXPECT_EQ(Look(1), below);
    EXPECT_EQ(Look(2), smallAbove) << "the small water keeps its look";
    EXPECT_GT(Environment::Current().fogDensity, 10 * kClearFog);

    camera->SetPosition({0, 3, 0});
    Run(0.05);
    EXPECT_FALSE(Tinted());
    EXPECT_EQ(Look(0), above);
    EXPECT_FLOAT_EQ(Environment::Current().fogDensity, kClearFog) << "the map's own fog comes back";
}

TEST_F(UnderwaterTest, RiverWaterAwayFromTheRiverAndSmallWaterChangeOnlyTheirOwnLooks) {
    Flood();
    camera->SetPosition({0, 1, 0});
    // Clears the state of being near the river first. River water then still counts the camera as
    // under the surface, but neither tints the screen nor swaps the look.
    water->exitWaterTriggerNear();
    water->enterWaterTrigger(*volume, riverFlow::kRiver, 2);
    Run(0.05);
    EXPECT_TRUE(water->camUnderWater) << "under the surface all the same";
    EXPECT_FALSE(Tinted());
    EXPECT_EQ(Look(0), above);

    // The same volume entered as small water replaces the river type, which brings the tint back
    // and swaps the small look alone.
    water->enterWaterTrigger(*volume, riverFlow::kSmall, 2);
    Run(0.05);
    EXPECT_EQ(Look(2), smallBelow);
    EXPECT_EQ(Look(0), above);
    EXPECT_TRUE(Tinted());
}

TEST_F(UnderwaterTest, TheRipplesDriftDownstreamOnTheSurfaceSeenFromAboveAndFromBelow) {
    Flood();
    Run(1);  // the smoothed flow settles on the river's one segment, 50 m along +z
    struct Case {
        const char* look;
        std::shared_ptr<Material> material;
        bool drifts;
    };
    Vec4 flow = above->GetVector("_FlowDirection");
    // The vector's y carries the flow along world z: a 50 m segment times the water's speed.
    EXPECT_NEAR(flow.y, 50 * water->speed, 0.5f);
    for (const Case& c : {Case{"from above", above, true}, Case{"from below", below, true},
                          Case{"small water", smallAbove, false}, Case{"small water from below", smallBelow, false}}) {
        // The small looks must lack the property altogether, not merely hold a zero flow.
        EXPECT_EQ(c.material->Has("_FlowDirection"), c.drifts) << c.look;
        if (c.drifts) {
            EXPECT_EQ(c.material->GetVector("_FlowDirection"), flow) << c.look;
        }
    }
}

TEST_F(UnderwaterTest, ARespawnUnderWaterClearsTheTintAndPutsTheTopLookOnEverySurface) {
    Flood();
    camera->SetPosition({0, 1, 0});
    water->enterWaterTrigger(*volume, riverFlow::kSmall, 2);
    Run(0.05);
    ASSERT_TRUE(Tinted());
    // The camera is still at height 1, under the surface, so the state is checked before another
    // frame can find it there again.
    water->res();
    EXPECT_FALSE(Tinted());
    EXPECT_FALSE(water->camUnderWater);
    // Surface 2 is included: the small water started with `smallAbove`, but a respawn gives it the
    // big water's top look.
    for (int surface = 0; surface < 3; ++surface) EXPECT_EQ(Look(surface), above);
    EXPECT_FLOAT_EQ(Environment::Current().fogDensity, kClearFog);
}

}  // namespace
