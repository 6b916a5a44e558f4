#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "physics_fixture.h"
#include "support/grid_mesh.h"

using namespace engine;
using namespace physics_test;

namespace {

class QueriesTest : public PhysicsTest {
protected:
    /// A tiled floor of `tiles` one-metre squares, a kerb on it and, 0.6 m above, a car's hull of `size` (no body yet).
    static Object& CarOverFloorAndKerb(int tiles, Vec3 size) {
        Object& floor = NewObject("floor");
        floor.Add<MeshCollider>([tiles](MeshCollider& collider) { collider.SetMesh(TiledFloor(tiles, 1)); });
        StaticBox({1.5f, 0.05f, 0}, {1, 0.1f, 4}, "kerb");
        Object& car = NewObject("car");
        car.SetPosition({0, 0.6f, 0});
        car.Add<BoxCollider>([size](BoxCollider& box) { box.SetSize(size); });
        return car;
    }
};

TEST_F(QueriesTest, ARayFindsTheFirstHitAndAllHitsNearestFirst) {
    StaticBox({0, 0, 5}, {2, 2, 1}, "near");
    StaticBox({0, 0, 10}, {2, 2, 1}, "far");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Owner().name, "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider->Owner().name, "far");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4));
}

/// What a wheel's ray asked of every hit before: the first, nearest first, that is not on its own car.
bool FirstPast(const RigidBody& own, Vec3 origin, Vec3 direction, float length, RaycastHit& found) {
    for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, length))
        if (hit.body.Get() != &own) {
            found = hit;
            return true;
        }
    return false;
}

TEST_F(QueriesTest, ARayPastABodyGivesTheFirstHitOfEverythingElseToTheBit) {
    // A car whose ray starts inside its hull and passes a second box of its own, over a tiled floor whose seams and
    // corners give several triangles at one distance, beside another body's box and a kerb.
    Object& car = CarOverFloorAndKerb(4, {3, 0.4f, 3});
    Object& skid = NewObject("skid plate", &car);
    skid.SetLocalPosition({0, -0.35f, 0});
    skid.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({3, 0.05f, 3}); });
    RigidBody& own = car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Object& other = NewObject("other car");
    other.SetPosition({-1.2f, 0.15f, 1.2f});
    other.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({0.4f, 0.3f, 0.4f}); });
    other.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Steps(1);
    int onFloor = 0, onKerb = 0, onOther = 0;
    for (float x = -1.75f; x <= 1.75f; x += 0.25f)
        for (float z = -1.75f; z <= 1.75f; z += 0.25f) {
            Vec3 origin{x, 0.6f, z};
            RaycastHit expected, found;
            bool hit = FirstPast(own, origin, {0, -1, 0}, 1, expected);
            ASSERT_EQ(Physics::RaycastPast(&own, origin, {0, -1, 0}, found, 1), hit) << x << " " << z;
            if (!hit) continue;
            EXPECT_EQ(found.collider.Get(), expected.collider.Get()) << x << " " << z;
            EXPECT_EQ(found.triangle, expected.triangle) << x << " " << z;
            EXPECT_EQ(found.distance, expected.distance) << x << " " << z;
            EXPECT_TRUE(found.point == expected.point && found.normal == expected.normal) << x << " " << z;
            EXPECT_NE(found.body.Get(), &own);
            std::string name = found.collider->Owner().name;
            onFloor += name == "floor";
            onKerb += name == "kerb";
            onOther += name == "other car";
        }
    EXPECT_GT(onFloor, 0);
    EXPECT_GT(onKerb, 0);
    EXPECT_GT(onOther, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastPast(nullptr, {0, 2, 0}, {0, -1, 0}, hit, 3)) << "no body to skip: the car's roof";
    EXPECT_EQ(hit.body.Get(), &own);
}

/// Two rays of a car's neighbourhood with something happening between them: each must hit what a ray of its own
/// would, to the bit, and the second looks into the broadphase again exactly when what it could meet may have changed.
TEST_F(QueriesTest, RaysOfANeighbourhoodHitWhatTheyWouldAloneAndLookAgainOnlyWhenSomethingSolidChanged) {
    Object& car = CarOverFloorAndKerb(8, {2, 0.4f, 3});
    RigidBody& own = car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Object& crate = StaticBox({30, 0.1f, 0}, {0.6f, 0.2f, 0.6f}, "crate");
    Object& zone = StaticBox({-0.75f, 0.2f, -1.25f}, {0.5f, 0.5f, 0.5f}, "zone");
    zone.Get<BoxCollider>()->SetTrigger(true);
    zone.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Steps(1);

    const Vec3 first{0.75f, 0.6f, 1.25f}, second{-0.75f, 0.6f, -1.25f};
    struct Case {
        const char* between;
        std::function<void()> happen;
        bool looksAgain;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a trigger moves",
         [&] {
             zone.SetPosition({-0.7f, 0.25f, -1.2f});
         },
         false},
        {"a solid box moves under the second ray",
         [&] {
             crate.SetPosition({-0.75f, 0.1f, -1.25f});
         },
         true},
        {"a solid box comes",
         [] {
             StaticBox({-0.75f, 0.3f, -1.25f}, {0.2f, 0.1f, 0.2f}, "new");
         },
         true},
        {"a physics step", [] { Steps(1); }, true},
        {"nothing, but the second ray is far off", [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        crate.SetPosition({30, 0.1f, 0});
        Physics::SyncTransforms();
        RayNeighbourhood near(3);
        RaycastHit hit;
        Physics::RaycastPast(near, &own, first, {0, -1, 0}, hit, 1);
        c.happen();
        Vec3 origin = std::string(c.between).find("far off") == std::string::npos ? second : second + Vec3(9, 0, 0);
        RaycastHit alone, shared;
        bool hitAlone = Physics::RaycastPast(&own, origin, {0, -1, 0}, alone, 1);
        int looks = near.Looks();
        ASSERT_EQ(Physics::RaycastPast(near, &own, origin, {0, -1, 0}, shared, 1), hitAlone);
        EXPECT_EQ(near.Looks() - looks, c.looksAgain ? 1 : 0);
        EXPECT_EQ(near.Rays(), 2);
        if (!hitAlone) continue;
        EXPECT_EQ(shared.collider.Get(), alone.collider.Get());
        EXPECT_EQ(shared.triangle, alone.triangle);
        EXPECT_EQ(shared.distance, alone.distance);
        EXPECT_TRUE(shared.point == alone.point && shared.normal == alone.normal);
    }
}

/// A neighbourhood whose rays may take its pieces in any order keeps them over physics steps, and looks into the
/// broadphase again exactly when a piece comes or goes, a solid box moves into its own, or its rays see other layers;
/// each ray still hits what a ray of its own would.
TEST_F(QueriesTest, ANeighbourhoodInAnyOrderKeepsItsPiecesOverStepsUntilSomethingComesGoesOrMovesIntoThem) {
    Object& car = CarOverFloorAndKerb(8, {2, 0.4f, 3});
    RigidBody& own = car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Object& crate = StaticBox({30, 0.1f, 0}, {0.6f, 0.2f, 0.6f}, "crate");
    crate.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Object& far = StaticBox({-30, 0.1f, 0}, {0.6f, 0.2f, 0.6f}, "far crate");
    far.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    constexpr int kCrateLayer = 5;
    Steps(1);
    RayNeighbourhood near(3);
    near.anyOrder = true;
    const Vec3 origin{-0.75f, 0.6f, -1.25f};
    LayerMask mask = Physics::kAllLayers;
    struct Case {
        const char* between;
        std::function<void()> happen;
        bool looksAgain;
        const char* hits;
    };
    const Case cases[] = {
        {"physics steps", [] { Steps(3); }, false, "floor"},
        {"a body far off moves",
         [&] {
             far.SetPosition({-20, 0.1f, 5});
             Steps(1);
         },
         false, "floor"},
        {"a crate moves under the ray",
         [&] {
             crate.SetPosition({-0.75f, 0.1f, -1.25f});
             Steps(1);
         },
         true, "crate"},
        {"it stays there", [] { Steps(2); }, false, "crate"},
        {"the rays no longer see its layer",
         [&] {
             crate.SetLayer(kCrateLayer);
             Steps(1);
             mask = ~(1u << kCrateLayer);
         },
         true, "floor"},
        {"they see it again", [&] { mask = Physics::kAllLayers; }, true, "crate"},
        {"a box comes",
         [] {
             StaticBox({-0.75f, 0.35f, -1.25f}, {0.2f, 0.1f, 0.2f}, "new");
             Steps(1);
         },
         true, "new"},
    };
    RaycastHit first;
    ASSERT_TRUE(Physics::RaycastPast(near, &own, origin, {0, -1, 0}, first, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        c.happen();
        RaycastHit alone, shared;
        ASSERT_TRUE(Physics::RaycastPast(&own, origin, {0, -1, 0}, alone, 1, mask));
        int looks = near.Looks();
        ASSERT_TRUE(Physics::RaycastPast(near, &own, origin, {0, -1, 0}, shared, 1, mask));
        EXPECT_EQ(near.Looks() - looks, c.looksAgain ? 1 : 0);
        EXPECT_EQ(shared.collider->Owner().name, c.hits);
        EXPECT_EQ(shared.collider.Get(), alone.collider.Get());
        EXPECT_TRUE(shared.point == alone.point && shared.normal == alone.normal);
    }
}

/// Where a ray met a box: in the box's frame, from its centre.
Vec3 OnBox(const RaycastHit& hit) {
    const auto& box = *hit.collider->Owner().Get<BoxCollider>();
    return hit.collider->Owner().InverseTransformPoint(hit.point) - box.Centre();
}

/// Whether a ray met a box within a centimetre of one of its edges, where the world's general cast may see the
/// neighbouring face, or a graze the face test misses.
bool NearAnEdge(const RaycastHit& hit) {
    const auto* box = hit.collider->Owner().Get<BoxCollider>();
    if (!box) return false;
    const Vec3 local = OnBox(hit), half = box->Size() / 2.0f;
    float gaps[3];
    for (int axis = 0; axis < 3; ++axis) gaps[axis] = std::fabs(half[axis] - std::fabs(local[axis]));
    std::sort(gaps, gaps + 3);
    return gaps[1] < 0.01f;
}

/// A neighbourhood's rays that meet boxes exactly meet them, alone or among a body's colliders, at their faces: the
/// hit the world's own cast finds, on the face itself with the face's normal; a body's other shapes are met as the
/// world meets them, and a box a ray starts inside is not met.
TEST_F(QueriesTest, NeighbourhoodRaysMeetBoxesExactlyAtTheirFaces) {
    Object& ramp = StaticBox({0, 0.2f, 0}, {3, 0.4f, 2}, "turned box");
    ramp.SetRotation(FromEuler({14, 25, -9}));
    Object& bot = NewObject("bot");
    bot.SetPose({0.4f, 0.9f, 2.6f}, FromEuler({0, -30, 6}));
    bot.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({1.8f, 0.5f, 3.8f}); });
    Object& cabin = NewObject("cabin", &bot);
    cabin.SetLocalPose({0, 0.45f, -0.3f}, FromEuler({0, 10, 0}));
    cabin.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({1.4f, 0.4f, 1.8f}); });
    Object& bar = NewObject("roll bar", &bot);
    bar.SetLocalPosition({0, 0.8f, -1});
    bar.Add<CapsuleCollider>([](CapsuleCollider& capsule) {
        capsule.SetRadius(0.1f);
        capsule.SetHeight(1.6f);
        capsule.SetDirection(CapsuleCollider::Axis::X);
    });
    bot.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Object& car = NewObject("car");
    car.SetPosition({0, 4, 0});
    car.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({1.6f, 0.4f, 3.6f}); });
    RigidBody& own = car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Steps(1);
    RayNeighbourhood near(6);
    near.exactBoxes = true;
    std::map<std::string, int> met;
    for (float x = -2.5f; x <= 2.5f; x += 0.31f)
        for (float z = -2.2f; z <= 5.2f; z += 0.29f)
            for (Vec3 direction : {Vec3(0, -1, 0), Normalised(Vec3(0.3f, -1, -0.4f))}) {
                const Vec3 origin{x, 2.5f, z};
                RaycastHit alone, shared;
                bool hit = Physics::RaycastPast(&own, origin, direction, alone, 4);
                bool hitShared = Physics::RaycastPast(near, &own, origin, direction, shared, 4);
                if (hitShared != hit || (hit && shared.collider.Get() != alone.collider.Get())) {
                    // Only a graze of an edge may tell the two apart.
                    EXPECT_TRUE((hit && NearAnEdge(alone)) || (hitShared && NearAnEdge(shared))) << x << " " << z;
                    continue;
                }
                if (!hit) continue;
                const std::string name = shared.collider->Owner().name;
                ++met[name];
                if (name == "roll bar") {
                    EXPECT_TRUE(shared.point == alone.point && shared.normal == alone.normal) << "the world's own";
                    continue;
                }
                // The world's general cast stops up to about a centimetre short of a slanted face; the face test does
                // not.
                if (!NearAnEdge(alone)) {
                    EXPECT_NEAR(shared.distance, alone.distance, 0.015f) << name;
                }
                // On a face: the hit's normal is one of the box's axes, and the point lies in that face's plane.
                const auto& box = *shared.collider->Owner().Get<BoxCollider>();
                const Vec3 local = OnBox(shared), half = box.Size() / 2.0f;
                const Vec3 normal = box.Owner().InverseTransformDirection(shared.normal);
                int face = 0;
                for (int axis = 1; axis < 3; ++axis)
                    if (std::fabs(normal[axis]) > std::fabs(normal[face])) face = axis;
                EXPECT_NEAR(std::fabs(normal[face]), 1, 1e-5f) << name;
                EXPECT_NEAR(local[face], std::copysign(half[face], normal[face]), 1e-4f) << name;
            }
    EXPECT_GT(met["turned box"], 20);
    EXPECT_GT(met["bot"], 20);
    EXPECT_GT(met["cabin"], 10);
    EXPECT_GT(met["roll bar"], 0);
    RaycastHit hit;
    EXPECT_FALSE(Physics::RaycastPast(near, &own, bot.TransformPoint({0.5f, 0, 1}), bot.Forward(), hit, 1.5f))
        << "from inside the bot's box";
}

/// Rays of a car's neighbourhood driving over still meshes answer from the triangles kept near them: each hits what a
/// ray of its own walking the mesh's tree would, to the bit, on seams, past a mesh's edge, on a slope and 20 km out.
TEST_F(QueriesTest, NeighbourhoodRaysOverStillMeshesHitWhatTheyWouldAloneToTheBit) {
    struct Case {
        const char* ground;
        Vec3 at;      ///< where the mesh stands
        Vec3 euler;   ///< its turn
        float tiles;  ///< its tiles across, of `tile` metres
        float tile;
        Vec3 ray;  ///< the rays' direction
    };
    const Case cases[] = {
        {"a floor of one-metre tiles", {0, 0, 0}, {0, 0, 0}, 8, 1, {0, -1, 0}},
        {"a floor of long tiles, rays slanted", {0, 0, 0}, {0, 0, 0}, 2, 30, {0.3f, -1, 0.2f}},
        {"a turned slope", {0, 0, 0}, {12, 30, -7}, 6, 2, {0, -1, 0}},
        {"a floor 20 km out", {0, 0, 20000}, {0, 0, 0}, 8, 1.5f, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        engine::Loop::Reset();
        PhysicsTest::SetUp();
        Object& ground = NewObject("ground");
        ground.SetPose(c.at, FromEuler(c.euler));
        const int tiles = static_cast<int>(c.tiles);
        ground.Add<MeshCollider>([&](MeshCollider& collider) { collider.SetMesh(TiledFloor(tiles, c.tile)); });
        Object& car = NewObject("car");
        car.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({1.6f, 0.4f, 3.6f}); });
        RigidBody& own = car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
        RayNeighbourhood near(3);
        const float half = c.tiles * c.tile / 2;
        int hits = 0, misses = 0;
        // The car drives across the whole mesh and past its far edge, its four wheels' rays cast at every step.
        for (float z = -half - 1; z <= half + 1; z += 0.37f) {
            const float x = half * 0.8f * std::sin(z * 0.7f) + 0.13f;
            car.SetPosition(ground.TransformPoint({x, 1, z}));
            Physics::SyncTransforms();
            for (Vec3 wheel : {Vec3(-0.75f, -0.2f, 1.3f), Vec3(0.75f, -0.2f, 1.3f), Vec3(-0.75f, -0.2f, -1.3f),
                               Vec3(0.75f, -0.2f, -1.3f)}) {
                Vec3 origin = car.TransformPoint(wheel);
                RaycastHit alone, shared;
                bool hitAlone = Physics::RaycastPast(&own, origin, c.ray, alone, 3);
                ASSERT_EQ(Physics::RaycastPast(near, &own, origin, c.ray, shared, 3), hitAlone) << z;
                hits += hitAlone;
                misses += !hitAlone;
                if (!hitAlone) continue;
                EXPECT_EQ(shared.collider.Get(), alone.collider.Get()) << z;
                EXPECT_EQ(shared.triangle, alone.triangle) << z;
                EXPECT_EQ(shared.distance, alone.distance) << z;
                EXPECT_TRUE(shared.point == alone.point && shared.normal == alone.normal) << z;
            }
        }
        EXPECT_GT(hits, 40);
        EXPECT_GT(misses, 0) << "past the edge";
        // The mesh moves under a ray that stands still: the kept triangles are taken again where it now is.
        Vec3 origin = car.TransformPoint({0, -0.2f, 0});
        ground.SetPosition(ground.Position() + Vec3(0.05f, 0.2f, 0));
        car.SetPosition(ground.TransformPoint({0.13f, 1, 0.2f}));
        Physics::SyncTransforms();
        origin = car.TransformPoint({0, -0.2f, 0});
        RaycastHit alone, shared;
        ASSERT_TRUE(Physics::RaycastPast(&own, origin, c.ray, alone, 3));
        ASSERT_TRUE(Physics::RaycastPast(near, &own, origin, c.ray, shared, 3));
        EXPECT_EQ(shared.distance, alone.distance);
        EXPECT_TRUE(shared.point == alone.point);
    }
}

TEST_F(QueriesTest, ANeighbourhoodCrossingARoadOfManyMeshesKeepsTheTrianglesOfAFewOnly) {
    constexpr int kTiles = 30;
    constexpr float kTile = 4;  ///< m, each its own mesh
    for (int i = 0; i < kTiles; ++i) {
        Object& tile = NewObject("tile");
        tile.SetPosition({0, 0, static_cast<float>(i) * kTile});
        tile.Add<MeshCollider>([](MeshCollider& collider) { collider.SetMesh(TiledFloor(2, kTile / 2)); });
    }
    Object& car = NewObject("car");
    car.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({1.6f, 0.4f, 3.6f}); });
    RigidBody& own = car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    RayNeighbourhood near(2);
    int most = 0;
    for (float z = 0; z < (kTiles - 1) * kTile; z += 0.5f) {
        car.SetPosition({0.3f, 0.6f, z});
        Physics::SyncTransforms();
        for (float ahead : {1.3f, -1.3f}) {
            Vec3 origin = car.TransformPoint({0.7f, -0.2f, ahead});
            RaycastHit alone, shared;
            ASSERT_TRUE(Physics::RaycastPast(&own, origin, {0, -1, 0}, alone, 1)) << z;
            ASSERT_TRUE(Physics::RaycastPast(near, &own, origin, {0, -1, 0}, shared, 1)) << z;
            EXPECT_EQ(shared.collider.Get(), alone.collider.Get()) << z;
            EXPECT_TRUE(shared.point == alone.point) << z;
        }
        most = std::max(most, near.KeptMeshes());
    }
    EXPECT_LE(most, 4) << "the tiles left behind are let go";
}

TEST_F(QueriesTest, MasksAndTriggersDecideWhatARaySees) {
    Object& zone = StaticBox({0, 0, 3}, {2, 2, 1}, "zone");
    zone.Get<BoxCollider>()->SetTrigger(true);
    Object& wall = StaticBox({0, 0, 6}, {2, 2, 1}, "wall");
    constexpr int kWallLayer = 8;
    wall.SetLayer(kWallLayer);
    StaticBox({0, 0, 9}, {2, 2, 1}, "ground");
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        const char* expected;
    };
    const Case cases[] = {
        {Physics::kAllLayers, QueryTriggers::Ignore, "wall"},  // triggers never block wheel rays by default
        {Physics::kAllLayers, QueryTriggers::Collide, "zone"},
        {~(1u << kWallLayer), QueryTriggers::Ignore, "ground"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kNoLimit, c.mask, c.triggers));
        EXPECT_EQ(hit.collider->Owner().name, c.expected);
    }
}

TEST_F(QueriesTest, ARayIgnoresTheColliderItStartsInside) {
    StaticBox({0, 0, 0}, {2, 2, 2}, "around");
    StaticBox({0, 0, 5}, {2, 2, 1}, "ahead");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Owner().name, "ahead");
}

TEST_F(QueriesTest, ASphereCastStopsWhereTheSphereTouches) {
    StaticBox({0, 0, 5}, {2, 2, 1}, "wall");
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::SphereCast({0, 3, 0}, 0.5f, {0, 0, 1}, hit));  // passes above
}

TEST_F(QueriesTest, OverlapsFindTheCollidersInAVolume) {
    StaticBox({0, 0, 0}, {1, 1, 1}, "a");
    StaticBox({3, 0, 0}, {1, 1, 1}, "b");
    Object& zone = StaticBox({0, 3, 0}, {1, 1, 1}, "zone");
    zone.Get<BoxCollider>()->SetTrigger(true);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.6f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 1.1f).size(), 2u);
    EXPECT_EQ(Physics::OverlapBox({0, 1.5f, 0}, {5, 2, 5}).size(), 2u);
    EXPECT_EQ(
        Physics::OverlapBox({0, 1.5f, 0}, {5, 2, 5}, {1, 0, 0, 0}, Physics::kAllLayers, QueryTriggers::Collide).size(),
        3u);
}

TEST_F(QueriesTest, ABoundsLookFindsThePiecesWhoseBoxesOverlapAsTheLastStepLeftThem) {
    StaticBox({0, 0, 0}, {1, 1, 1}, "ground");
    RigidBody& crate = DynamicBox({3, 0, 0}, {1, 1, 1});
    crate.SetUseGravity(false);
    Object& zone = StaticBox({0, 3, 0}, {1, 1, 1}, "zone");
    zone.Get<BoxCollider>()->SetTrigger(true);
    Steps(1);
    auto bodies = [](const Collider& collider) { return collider.AttachedBody() != nullptr; };
    EXPECT_EQ(Physics::OverlapBounds({-1, -1, -1}, {4, 4, 1}).size(), 2u) << "the ground and the crate, not the zone";
    EXPECT_EQ(Physics::OverlapBounds({-1, -1, -1}, {4, 4, 1}, Physics::kAllLayers, QueryTriggers::Collide).size(), 3u);
    std::vector<Collider*> moving =
        Physics::OverlapBounds({-1, -1, -1}, {4, 4, 1}, Physics::kAllLayers, QueryTriggers::Ignore, bodies);
    ASSERT_EQ(moving.size(), 1u);
    EXPECT_EQ(moving[0]->AttachedBody(), &crate);
    EXPECT_TRUE(
        Physics::OverlapBounds({2.6f, -1, -1}, {4, 1, 1}, Physics::kAllLayers, QueryTriggers::Ignore, bodies).size() ==
        1u)
        << "a box that only reaches the crate's bounds";
    EXPECT_TRUE(Physics::OverlapBounds({3.6f, -1, -1}, {5, 1, 1}).empty()) << "past the crate";
    // The yes-or-no form answers as the list does.
    EXPECT_TRUE(Physics::AnyInBounds({2.6f, -1, -1}, {4, 1, 1}, Physics::kAllLayers, QueryTriggers::Ignore, bodies));
    EXPECT_FALSE(Physics::AnyInBounds({-1, 2.6f, -1}, {1, 4, 1}));
    EXPECT_TRUE(Physics::AnyInBounds({-1, 2.6f, -1}, {1, 4, 1}, Physics::kAllLayers, QueryTriggers::Collide));
    EXPECT_FALSE(Physics::AnyInBounds({3.6f, -1, -1}, {5, 1, 1}));
    // A move since the step is not brought in: the look sees the crate where the step left it.
    crate.Owner().SetPosition({10, 0, 0});
    EXPECT_EQ(Physics::OverlapBounds({2, -1, -1}, {4, 1, 1}, Physics::kAllLayers, QueryTriggers::Ignore, bodies).size(),
              1u);
    Steps(1);
    EXPECT_TRUE(
        Physics::OverlapBounds({2, -1, -1}, {4, 1, 1}, Physics::kAllLayers, QueryTriggers::Ignore, bodies).empty());
}

TEST_F(QueriesTest, AMeshReachesIntoABoxOnlyWhereATrianglesBoxMeetsItAnythingElseWhereItsOwnBoxDoes) {
    // A flat floor of 8 m with one corner raised 4 m: its box takes in the whole room above the floor.
    Object& floor = NewObject("floor");
    floor.Add<MeshCollider>([](MeshCollider& collider) {
        collider.SetMesh(testing_support::GridMesh(8, 8, [](int x, int z) {
            return Vec3(static_cast<float>(x), x == 8 && z == 8 ? 4.0f : 0.0f, static_cast<float>(z));
        }));
    });
    const Collider& mesh = *floor.Get<MeshCollider>();
    const Collider& post = *StaticBox({20, 1, 0}, {0.2f, 2, 0.2f}, "post").Get<BoxCollider>();
    Steps(1);
    struct Case {
        const Collider* collider;
        Vec3 min, max;
        bool reaches;
    };
    const Case cases[] = {
        {&mesh, {1, 0.5f, 1}, {3, 2, 3}, false},          // over the flat part, inside the mesh's box
        {&mesh, {1, -0.5f, 1}, {3, 0.5f, 3}, true},       // down to the floor
        {&mesh, {6.5f, 1, 6.5f}, {8.5f, 2, 8.5f}, true},  // beside the raised corner
        {&mesh, {10, -1, 1}, {12, 1, 3}, false},          // off the mesh's box
        {&post, {19, 1.5f, -1}, {19.95f, 2, 1}, true},    // a box: its own box decides
        {&post, {19, 2.1f, -1}, {21, 3, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.collider->ReachesInto(c.min, c.max), c.reaches)
            << c.collider->Owner().name << " " << c.min.x << "," << c.min.y << "," << c.min.z;
}

TEST_F(QueriesTest, ASphereOverlapsAMeshOnlyWhereItReachesATriangleAndAZoneItIsInside) {
    Object& floor = NewObject("floor");
    floor.SetPosition({0, -1, 0});
    floor.SetLocalScale({2, 1, 2});
    floor.Add<MeshCollider>([](MeshCollider& collider) { collider.SetMesh(TiledFloor(8, 1)); });
    Object& zone = StaticBox({0, 5, 0}, {20, 8, 20}, "zone");
    zone.Get<BoxCollider>()->SetTrigger(true);
    struct Case {
        Vec3 centre;
        float radius;
        QueryTriggers triggers;
        size_t found;
    };
    const Case cases[] = {
        {{3, 0.5f, 3}, 1.4f, QueryTriggers::Ignore, 0},         // 1.5 m above the floor
        {{3, 0.5f, 3}, 1.6f, QueryTriggers::Ignore, 1},         // reaches it
        {{7.5f, -0.5f, 7.5f}, 0.6f, QueryTriggers::Ignore, 1},  // a scaled tile far from the centre
        {{9, -0.5f, 9}, 0.6f, QueryTriggers::Ignore, 0},        // past the scaled floor's edge
        {{0, 5, 0}, 1, QueryTriggers::Collide, 1},              // deep inside the zone, touching none of its faces
        {{0, 5, 0}, 1, QueryTriggers::Ignore, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics::OverlapSphere(c.centre, c.radius, Physics::kAllLayers, c.triggers).size(), c.found)
            << c.centre.x << " " << c.centre.y << " r " << c.radius;
}

TEST_F(QueriesTest, ARayAgainstOneMeshColliderGivesTheTextureCoordinate) {
    Object& floor = NewObject("canvas");
    floor.Add<MeshCollider>([](MeshCollider& c) { c.SetMesh(TiledFloor(4, 1)); });
    StaticBox({0, 1, 0}, {1, 0.1f, 1}, "cover");  // above the canvas: the targeted ray passes it by
    RaycastHit hit;
    ASSERT_TRUE(floor.Get<MeshCollider>()->Raycast({0.5f, 5, -1.5f}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider.Get(), floor.Get<MeshCollider>());
    EXPECT_NEAR(hit.uv.x, 0.625f, 1e-4f);  // x 0.5 of -2..2
    EXPECT_NEAR(hit.uv.y, 0.125f, 1e-4f);  // z -1.5 of -2..2
    EXPECT_GE(hit.triangle, 0);
}

TEST_F(QueriesTest, WritingAMeshsVerticesChangesNothingUntilTheMeshIsAssignedAgain) {
    auto mesh = TiledFloor(2, 2);
    Object& floor = NewObject("floor");
    MeshCollider& collider = floor.Add<MeshCollider>([&](MeshCollider& c) { c.SetMesh(mesh); });
    for (Vec3& p : mesh->positions) p.y = 1;
    mesh->MarkChanged();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.3f, 5, 0.3f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    collider.SetMesh(mesh);
    ASSERT_TRUE(Physics::Raycast({0.3f, 5, 0.3f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
}

/// Puts back the default layer rules a test found, however it ends.
class DefaultRulesKept {
public:
    DefaultRulesKept() {
        Physics::ResetLayerCollisions();
        for (int layer = 0; layer < Physics::kLayerCount; ++layer) found_[layer] = Physics::CollisionMask(layer);
    }
    ~DefaultRulesKept() { Physics::SetDefaultLayerCollisions(found_); }

private:
    Physics::LayerMatrix found_{};
};

TEST_F(QueriesTest, TheDefaultLayerRulesOutliveResetsAndChangesDoNot) {
    DefaultRulesKept kept;
    Physics::LayerMatrix everyLayerMeets;
    everyLayerMeets.fill(Physics::kAllLayers);
    Physics::LayerMatrix rules = everyLayerMeets;
    rules[3] &= ~(1u << 5);
    rules[5] &= ~(1u << 3);
    Physics::SetDefaultLayerCollisions(rules);
    EXPECT_FALSE(Physics::LayersCollide(3, 5)) << "the world takes new default rules at once";
    EXPECT_TRUE(Physics::LayersCollide(3, 4));

    Physics::SetLayersCollide(3, 4, false);
    Physics::SetLayersCollide(3, 5, true);
    Loop::Reset();
    EXPECT_FALSE(Physics::LayersCollide(3, 5)) << "a reset of the loop returns to the default rules";
    EXPECT_TRUE(Physics::LayersCollide(3, 4));

    Physics::SetLayersCollide(3, 5, true);
    Physics::ResetLayerCollisions();
    EXPECT_FALSE(Physics::LayersCollide(3, 5));

    Physics::SetDefaultLayerCollisions(everyLayerMeets);
    for (int layer = 0; layer < Physics::kLayerCount; ++layer)
        EXPECT_EQ(Physics::CollisionMask(layer), Physics::kAllLayers) << layer;
}

TEST_F(QueriesTest, LayersThatDoNotMeetPassThroughEachOther) {
    constexpr int kGroundLayer = 8, kNodeLayer = 14, kLoneLayer = 24;
    Physics::SetLayersCollide(kGroundLayer, kNodeLayer, false);
    for (int layer = 0; layer < Physics::kLayerCount; ++layer) Physics::SetLayersCollide(kLoneLayer, layer, false);
    StaticBox({0, -0.5f, 0}, {20, 1, 20}, "ground").SetLayer(kGroundLayer);
    RigidBody& node = DynamicSphere({0, 1, 0}, 0.2f);
    node.Owner().SetLayer(kNodeLayer);
    Steps(50);
    EXPECT_LT(node.Owner().Position().y, -1);
    Physics::SetLayersCollide(kGroundLayer, kNodeLayer, true);
    RigidBody& second = DynamicSphere({3, 1, 0}, 0.2f);
    second.Owner().SetLayer(kNodeLayer);
    Steps(50);
    EXPECT_NEAR(second.Owner().Position().y, 0.2f, 0.03f);
    second.Owner().SetLayer(kLoneLayer);  // a layer that meets nothing: it drops through at once
    Steps(25);
    EXPECT_LT(second.Owner().Position().y, -0.5f);
}

}  // namespace
