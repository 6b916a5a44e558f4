/*
 * Tests what lowers the cost of drawing the world: levels of detail chosen by camera distance, map
 * sections swapped for simple ones, pieces combined into one mesh, and materials replaced across a
 * hierarchy. The distance tests put a camera at the origin and move marks along Z, so a coordinate
 * can be read as a distance. The combining tests build small props from boxes and balls, then
 * compare triangle counts, materials and world bounds with the separate pieces. Meshes and
 * materials are compared by pointer, so sharing one object is what makes two pieces have the same
 * material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/shapes/mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/lod/fast_combine.h"
#include "game/world/lod/lod_manager.h"
#include "game/world/lod/map_lods.h"
#include "game/world/lod/material_replacer.h"
#include "game/world/lod/mesh_combiner.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class Lod : public testing_support::EngineTest {
protected:
    Camera& MainCamera(Vec3 at) {
        Object& object = NewObject("camera");
        object.SetPosition(at);
        return object.Add<Camera>();
    }
    // Returns a new mesh on every call, so a test can change one or count its triangles without
    // touching another.
    static std::shared_ptr<Mesh> Box(Vec3 size) {
        auto mesh = std::make_shared<Mesh>();
        content::MeshBuilder(*mesh).Box(size).Done();
        return mesh;
    }
    static std::shared_ptr<Mesh> Ball() {
        auto mesh = std::make_shared<Mesh>();
        content::MeshBuilder(*mesh).Sphere(0.5f, 8).Done();
        return mesh;
    }
    // Two calls with the same name give two different materials, because the comparisons go by
    // pointer. A test that wants a shared material keeps the one it made.
    static std::shared_ptr<Material> Named(const char* name) {
        auto material = std::make_shared<Material>("standard");
        material->name = name;
        return material;
    }
    // Mesh and materials are set inside the callback of Add, so the renderer has them as soon as
    // its setup is done.
    static MeshRenderer& Drawn(Object& object, std::shared_ptr<Mesh> mesh,
                               std::vector<std::shared_ptr<Material>> materials) {
        return object.Add<MeshRenderer>([&](MeshRenderer& r) {
            r.mesh = std::move(mesh);
            r.materials = std::move(materials);
        });
    }
};

/// The world bounds of what a renderer draws.
void WorldBounds(const MeshRenderer& renderer, Vec3& low, Vec3& high) {
    // Starts with the bounds inside out, so the first vertex replaces both. A mesh without
    // vertices would leave `low` above `high`.
    low = Vec3(1e9f);
    high = Vec3(-1e9f);
    for (Vec3 p : renderer.mesh->positions) {
        // Each vertex goes through the owner's transform, so the result shows where the mesh is
        // really drawn and not just its own shape.
        Vec3 world = renderer.Owner().TransformPoint(p);
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
}

}  // namespace

TEST(LODManagerLevels, TheLevelStepsOnlyPastEachDistance) {
    struct Case {
        float distance;
        int near, level;
    };
    // Each distance passed adds one level to the starting level: 120 is past both 30 and 99, so it
    // gives 2 from level 0 and 3 from level 1. Exactly 30 or 99 is not yet past.
    const Case cases[] = {{10, 0, 0}, {30, 0, 0},  {30.01f, 0, 1}, {50, 0, 1},
                          {99, 0, 1}, {120, 0, 2}, {10, 1, 1},     {120, 1, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(LODManager::LevelAt(c.distance, c.near, 30, 99), c.level) << c.distance << " from level " << c.near;
}

TEST_F(Lod, TheManagerForcesTheGroupsLevelFromTheCameraOnItsTimer) {
    MainCamera({0, 0, 0});
    Object& thing = NewObject("tree");
    // The object stands 50 m away but its mark only 10 m. Measuring to the object would give level
    // 1, so level 0 below proves that the mark is used.
    thing.SetPosition({0, 0, 50});
    std::vector<MeshRenderer*> levels;
    for (const char* name : {"fine", "coarse", "card"})
        levels.push_back(&Drawn(NewObject(name, &thing), Box(Vec3(1)), {}));
    auto& group = thing.Add<LodGroup>([&](LodGroup& g) {
        for (MeshRenderer* r : levels) g.levels.push_back({{r}});
    });
    Object& measured = NewObject("measured at");
    measured.SetPosition({0, 0, 10});
    thing.Add<LODManager>([&](LODManager& m) {
        m.lodGroup = &group;
        m.transform_position = &measured;
    });
    // The level is already set on the first frame, without waiting for the interval.
    Frames(1, kFrame);
    EXPECT_EQ(group.Shown(), 0) << "measured to its own mark, 10 m away";
    measured.SetPosition({0, 0, 120});
    // Half a second at 60 frames a second: the mark has moved far away, but the level must hold
    // until the interval is over.
    Frames(30, kFrame);
    EXPECT_EQ(group.Shown(), 0) << "not before the second's update";
    // Together with the 30 frames before, this makes 61, just over a second, so the update has
    // come.
    Frames(31, kFrame);
    EXPECT_EQ(group.Shown(), 2);
    EXPECT_TRUE(levels[2]->Enabled());
    EXPECT_FALSE(levels[0]->Enabled());
    measured.SetPosition({0, 0, 50});
    // One frame more than a second again, so the next update falls inside.
    Frames(61, kFrame);
    EXPECT_EQ(group.Shown(), 1);
}

TEST_F(Lod, AManagerWithoutAMarkMeasuresToItsOwnObject) {
    MainCamera({0, 0, 0});
    Object& thing = NewObject("rock");
    thing.SetPosition({0, 0, 40});
    auto& group = thing.Add<LodGroup>([&](LodGroup& g) {
        g.levels = {{{&Drawn(NewObject("fine", &thing), Box(Vec3(1)), {})}},
                    {{&Drawn(NewObject("coarse", &thing), Box(Vec3(1)), {})}}};
    });
    thing.Add<LODManager>([&](LODManager& m) {
        m.lodGroup = &group;
        m.updateInterval = 0;  // content that gives none updates once a second, with a warning
    });
    Frames(1, kFrame);
    // The object is 40 m from the camera, past the first distance, and no mark was given that
    // could have measured otherwise.
    EXPECT_EQ(group.Shown(), 1);
    ASSERT_EQ(testing_support::WarningLines().size(), 1u);
}

TEST_F(Lod, MapSectionsSwapAtTheSwitchDistance) {
    MainCamera({0, 0, 0});
    Object& map = NewObject("map");
    std::vector<Ref<Transform>> highs, lows, poses;
    // One section well inside the switch distance of 100, one exactly on it and one a centimetre
    // short of it.
    for (float z : {20.0f, 100.0f, 99.99f}) {
        highs.push_back(&NewObject("detailed", &map));
        lows.push_back(&NewObject("simple", &map));
        // Distances are measured to separate centre objects, because the sections themselves are
        // moved when they swap.
        Object& pose = NewObject("centre", &map);
        pose.SetPosition({0, 0, z});
        poses.push_back(&pose);
    }
    auto& lods = map.Add<MapLODs>([&](MapLODs& m) {
        m.HighLODs = highs;
        m.LowLODs = lows;
        m.poses = poses;
        m.minDist = 100;
    });
    Frames(1, kFrame);
    EXPECT_EQ(lods.high, (std::vector<bool>{true, false, true})) << "at exactly the switch distance: the simple one";
    EXPECT_FLOAT_EQ(lods.distToLOD[1], 100);
    EXPECT_EQ(highs[0]->Position(), Vec3(0));
    // The section not shown is moved to the parking height and the shown one is put at zero, so
    // positions tell which of the two is in use.
    EXPECT_EQ(lows[0]->Position(), Vec3(0, MapLODs::kParked, 0));
    EXPECT_EQ(highs[1]->Position(), Vec3(0, MapLODs::kParked, 0));
    EXPECT_EQ(lows[1]->Position(), Vec3(0));

    // Local moves leave a section under a moved parent where its parent puts it.
    map.SetPosition({0, 5, 0});
    lods.local = true;
    // A camera given by hand takes the place of the main one. From Z 500 the nearest centre is 400
    // m away, so every section turns simple.
    lods.cam = &NewObject("far eye");
    lods.cam->SetPosition({0, 0, 500});
    Frames(1, kFrame);
    EXPECT_EQ(lods.high, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(highs[0]->LocalPosition(), Vec3(0, MapLODs::kParked, 0));
    // In local mode the zero is relative to the map, which was raised by 5, so the world height is
    // 5 and not 0.
    EXPECT_EQ(lows[0]->Position(), Vec3(0, 5, 0));
}

TEST_F(Lod, FastCombineDrawsAPropAsOneMeshWhereItsPiecesStood) {
    auto paint = Named("paint");
    Object& prop = NewObject("bench");
    prop.SetPosition({10, 0, 0});
    // The quarter turn takes the prop's +Z to the world's +X. The leg at local (0, -1, 2)
    // therefore stands at (12, -1, 0), and a combine that forgets the rotation misses the bounds
    // below.
    prop.SetEulerAngles({0, 90, 0});
    Drawn(prop, Box(Vec3(1)), {paint});
    Object& leg = NewObject("leg", &prop);
    leg.SetLocalPosition({0, -1, 2});
    // The leg's mesh has a box as sub-mesh 0 and a ball as sub-mesh 1: the ball is the piece wanted.
    auto legMesh = Box(Vec3(0.2f));
    content::MeshBuilder(*legMesh, 2).Slot(1).Sphere(0.3f, 8).Done();
    MeshRenderer& legRenderer = Drawn(leg, legMesh, {paint});
    Object& hidden = NewObject("spare", &prop);
    // Much bigger than the rest, so if it were combined by mistake it would show in the bounds as
    // well as in the triangle count.
    Drawn(hidden, Box(Vec3(5)), {paint});
    hidden.SetActive(false);
    Vec3 legLow, legHigh;
    // The ball's centre and the triangle counts are taken before the combine, which switches the
    // leg off and gives it another mesh.
    Vec3 ballCentre = leg.TransformPoint(Vec3(0));
    int ballTriangles = static_cast<int>(legMesh->subMeshes[1].size() / 3);
    int propTriangles = Box(Vec3(1))->TriangleCount();

    prop.Add<fastCombine>([](fastCombine& c) {
        // One entry per piece, the prop first and then the leg: the prop keeps its whole mesh, and
        // from the leg only sub-mesh 1, the ball, is taken.
        c.extractSubmesh = {false, true};
        c.idExtractSubmesh = {0, 1};
    });
    Frames(1, kFrame);
    auto& combine = *prop.Get<fastCombine>();
    ASSERT_EQ(combine.meshFilters.size(), 2u) << "the inactive piece is left out";
    EXPECT_TRUE(prop.ActiveInHierarchy());
    EXPECT_FALSE(leg.ActiveInHierarchy()) << "the pieces are switched off";
    auto* own = prop.Get<MeshRenderer>();
    // Both pieces share one paint, so a single sub-mesh is enough.
    ASSERT_EQ(own->mesh->subMeshes.size(), 1u);
    EXPECT_EQ(own->mesh->TriangleCount(), propTriangles + ballTriangles);
    EXPECT_EQ(own->materials, std::vector<std::shared_ptr<Material>>{paint});
    WorldBounds(*own, legLow, legHigh);
    // The ball is centred at -1 with radius 0.3, so the lowest point is near -1.3, below the
    // prop's own -0.5.
    EXPECT_NEAR(legLow.y, ballCentre.y - 0.3f, 1e-4f) << "the ball hangs where the leg stood, under the prop";
    EXPECT_NEAR(legLow.x, 9.5f, 1e-4f) << "the prop's own box, turned with it";
    // The tolerance is wider here because a ball of so few segments need not have a vertex exactly
    // at its side.
    EXPECT_NEAR(legHigh.x, ballCentre.x + 0.3f, 0.05f) << "the leg stood 2 m ahead of the turned prop";
    EXPECT_NE(legRenderer.mesh, legMesh) << "the leg kept only the wanted sub-mesh";
}

TEST_F(Lod, MeshCombinerMakesASubMeshForEachDistinctMaterial) {
    auto stone = Named("stone"), glass = Named("glass");
    Object& root = NewObject("kiosk");
    root.SetPosition({0, 0, 5});
    // Two cubes with the same stone must end up in one sub-mesh, so there are three pieces but
    // only two materials.
    for (float x : {-2.0f, 2.0f}) {
        Object& cube = NewObject("cube", &root);
        cube.SetLocalPosition({x, 0, 0});
        Drawn(cube, Box(Vec3(1)), {stone});
    }
    Object& ball = NewObject("ball", &root);
    ball.SetLocalPosition({0, 3, 0});
    Drawn(ball, Ball(), {glass});
    int cubeTriangles = Box(Vec3(1))->TriangleCount(), ballTriangles = Ball()->TriangleCount();
    Frames(1, kFrame);
    root.Add<MeshCombiner>().Combine();
    auto* combined = root.Get<MeshRenderer>();
    ASSERT_TRUE(combined);
    ASSERT_EQ(combined->mesh->subMeshes.size(), 2u);
    // The materials stand in the same order as the sub-meshes, because a sub-mesh is drawn with
    // the material at its own index.
    EXPECT_EQ(combined->materials, (std::vector<std::shared_ptr<Material>>{stone, glass}));
    EXPECT_EQ(static_cast<int>(combined->mesh->subMeshes[0].size() / 3), 2 * cubeTriangles);
    EXPECT_EQ(static_cast<int>(combined->mesh->subMeshes[1].size() / 3), ballTriangles);
    Vec3 low, high;
    WorldBounds(*combined, low, high);
    // The left cube reaches -2 - 0.5 = -2.5, the ball 3 + 0.5 = 3.5, and the front is at 5 - 0.5 =
    // 4.5. If the root's own offset were applied twice, the last value would be 9.5.
    EXPECT_NEAR(low.x, -2.5f, 1e-5f) << "in the root's own space, drawn through it where the pieces stand";
    EXPECT_NEAR(high.y, 3.5f, 1e-5f);
    EXPECT_NEAR(low.z, 4.5f, 1e-5f);
}

TEST_F(Lod, MeshCombinerSkipsAMeshWithNothingToDrawItWith) {
    Object& root = NewObject("root");
    Drawn(NewObject("bare", &root), Box(Vec3(1)), {});
    Drawn(NewObject("painted", &root), Box(Vec3(1)), {Named("paint")});
    // The error is announced before the combine that logs it.
    testing_support::ExpectErrors(1);
    root.Add<MeshCombiner>().Combine();
    EXPECT_EQ(testing_support::ErrorLines().at(0), "MeshFilter does not have a coresponding MeshRenderer.");
    // The bare box adds nothing, and the painted one is still combined after the error.
    EXPECT_EQ(root.Get<MeshRenderer>()->mesh->TriangleCount(), Box(Vec3(1))->TriangleCount());
}

TEST_F(Lod, MeshCombinerTakesPiecesSwitchedOffOnlyWhenAsked) {
    auto paint = Named("paint");
    Object& root = NewObject("root");
    Drawn(NewObject("shown", &root), Box(Vec3(1)), {paint});
    Object& hidden = NewObject("hidden", &root);
    Drawn(hidden, Box(Vec3(1)), {paint});
    hidden.SetActive(false);
    int box = Box(Vec3(1))->TriangleCount();
    struct Case {
        bool includeInactive;
        int triangles;
    };
    // The second case expects both boxes, so the pieces must still be usable after the first
    // combine.
    for (Case c : {Case{false, box}, Case{true, 2 * box}}) {
        root.Add<MeshCombiner>().Combine(c.includeInactive);
        EXPECT_EQ(root.Get<MeshRenderer>()->mesh->TriangleCount(), c.triangles) << c.includeInactive;
        // The combined mesh is drawn by a renderer on the root itself. It goes together with the
        // combiner, and a frame passes, so the next case begins with the pieces alone.
        Destroy(*root.Get<MeshRenderer>());
        Destroy(*root.Get<MeshCombiner>());
        Frames(1, kFrame);
    }
}

TEST_F(Lod, MaterialReplacerChangesOnlyTheSlotsHoldingTheTarget) {
    auto target = Named("old"), replacement = Named("new"), other = Named("other");
    Object& root = NewObject("street");
    // The target sits in the middle slot, so replacing only the first slot, or all of them, would
    // fail.
    MeshRenderer& three = Drawn(NewObject("three slots", &root), Box(Vec3(1)), {other, target, other});
    MeshRenderer& none = Drawn(NewObject("none", &root), Box(Vec3(1)), {other});
    Object& off = NewObject("off", &root);
    MeshRenderer& inactive = Drawn(off, Box(Vec3(1)), {target});
    off.SetActive(false);
    auto& replacer = root.Add<Game::Scripts::MaterialReplacer>([&](Game::Scripts::MaterialReplacer& r) {
        r._targetMaterial = target;
        r._replacementMaterial = replacement;
    });
    std::vector<std::string> lines;
    testing_support::AlsoListen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Counts renderers and not slots: the one with three slots and the inactive one hold the
    // target.
    EXPECT_EQ(replacer.CountMeshRenderersWithMaterial(target), 2) << "inactive ones count by default";
    EXPECT_EQ(replacer.CountMeshRenderersWithMaterial(nullptr), 0);
    replacer.ReplaceMaterials();
    EXPECT_EQ(three.materials, (std::vector<std::shared_ptr<Material>>{other, replacement, other}));
    EXPECT_EQ(inactive.materials, std::vector<std::shared_ptr<Material>>{replacement});
    EXPECT_EQ(none.materials, std::vector<std::shared_ptr<Material>>{other});
    EXPECT_EQ(replacer._lastFoundCount, 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "MaterialReplacer: Successfully replaced material in 2 MeshRenderer(s). Material 'old' -> 'new'");

    // The overload with every slot, active renderers only; the component's settings come back afterwards.
    lines.clear();
    // The arguments ask for active renderers only and for every slot. The one with three slots and
    // the plain one both hold `other`, so the count is 2 and even the slot already holding the
    // replacement is overwritten.
    EXPECT_EQ(replacer.ReplaceMaterials(other, target, false, true), 2);
    EXPECT_EQ(three.materials, (std::vector<std::shared_ptr<Material>>{target, target, target}));
    EXPECT_EQ(none.materials, std::vector<std::shared_ptr<Material>>{target});
    // The switched-off renderer keeps what the first replacement gave it.
    EXPECT_EQ(inactive.materials, std::vector<std::shared_ptr<Material>>{replacement});
    // The call searched for `other` with changed options, yet the component's own target and flags
    // must read as before.
    EXPECT_EQ(replacer._targetMaterial, target);
    EXPECT_TRUE(replacer._includeInactive);
    EXPECT_FALSE(replacer._replaceAllMaterialSlots);
    for (const std::string& line : lines) EXPECT_EQ(line.find("Successfully"), std::string::npos) << "no summary";
}

TEST_F(Lod, MaterialReplacerSaysWhatIsMissing) {
    auto& replacer = NewObject("root").Add<Game::Scripts::MaterialReplacer>();
    std::vector<std::string> lines;
    // Listens at every log level, since the messages are compared as one list in the order they
    // came.
    testing_support::AlsoListen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The missing pieces are filled in one at a time. The target is checked before the
    // replacement, and only with both set does the search run and find nothing under the root.
    replacer.ReplaceMaterials();
    replacer._targetMaterial = Named("old");
    replacer.ReplaceMaterials();
    replacer._replacementMaterial = Named("new");
    replacer.ReplaceMaterials();
    // The overload takes its materials as arguments, so the fields set above do not stand in for a
    // null target, and it answers 0.
    EXPECT_EQ(replacer.ReplaceMaterials(nullptr, Named("new"), true, false), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"MaterialReplacer: Target material is not assigned!",
                                               "MaterialReplacer: Replacement material is not assigned!",
                                               "MaterialReplacer: No MeshRenderers found with material 'old'",
                                               "MaterialReplacer: Target or replacement material is null!"}));
    EXPECT_EQ(replacer._lastFoundCount, 0);
}
