/*
 * Gives a SpawnSystemManager rows of marker objects and one prop template, then checks how many
 * props appear, on which markers and when. Systems are filled in while the manager is being added
 * and the props come in later frames, so the tests run the loop before they look at
 * spawnedInstances. A marker whose prop replaces it is switched off, which is what Hidden counts.
 * The rounding, rotation and view rules are also called directly as static helpers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/scenarios/props/spawn_system_manager.h"
#include "support/engine_test.h"

using namespace engine;
using System = SpawnSystemManager::SpawnSystem;

namespace {

class SpawnSystemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random draws the same in each run.
        Random::Seed(7);
        // The name lets a test find leftover props among the scene's objects.
        Resources::RegisterTemplate("Test/Crate", [](Object& root) { root.name = "crate"; });
        crate = Resources::FindTemplate("Test/Crate");
    }
    void TearDown() override {
        Resources::Unregister("Test/Crate");
        EngineTest::TearDown();
    }
    // Markers stand 3 apart along x, so within one row the x value alone identifies a marker.
    System Markers(int count, float z = 0) {
        System system;
        for (int i = 0; i < count; ++i) {
            Object& marker = NewObject("marker");
            marker.SetPosition({static_cast<float>(i) * 3, 0, z});
            system.positions.emplace_back(&marker);
        }
        system.prefabsToSpawn = {crate};
        return system;
    }
    static int Hidden(const System& system) {
        int hidden = 0;
        // Reads the marker's own switch, so a parent that is off does not make it count as hidden.
        for (const auto& marker : system.positions) hidden += marker->ActiveSelf() ? 0 : 1;
        return hidden;
    }
    const Template* crate = nullptr;
};

}  // namespace

TEST_F(SpawnSystemTest, ACountAboveTheMarkersIsClampedOrDoublesUpOnTakenMarkers) {
    // Both cases ask for 5 props on 3 markers. Clamped, the count drops to 3; unclamped, all 5 are
    // placed and two of them share a marker already taken. Either way the same 3 markers end up
    // hidden.
    struct Case {
        bool clamp;
        size_t props;
    };
    for (Case c : {Case{true, 3}, Case{false, 5}}) {
        Object& level = NewObject("props");
        SpawnSystemManager& manager = level.Add<SpawnSystemManager>([&](SpawnSystemManager& made) {
            System system = Markers(3);
            system.spawnCount = 5;
            system.clampToPositionCount = c.clamp;
            made.spawnSystems = {system};
        });
        Loop::Frame(0.02);
        const System& system = manager.spawnSystems[0];
        EXPECT_EQ(system.spawnedInstances.size(), c.props);
        EXPECT_EQ(Hidden(system), 3);
        for (const auto& prop : system.spawnedInstances) EXPECT_EQ(prop->Parent(), &level);
        Destroy(level);
        Loop::Frame(0.02);
    }
}

TEST_F(SpawnSystemTest, ALaterSystemKeepsOffTheMarkersAnEarlierOneTook) {
    SpawnSystemManager& manager = NewObject("props").Add<SpawnSystemManager>([&](SpawnSystemManager& made) {
        System first = Markers(6);
        first.spawnCount = 3;
        first.replaceOriginal = false;
        // The copy refers to the same six markers as the first system, so the two really compete
        // for places.
        System second = first;
        second.spawnCount = 3;
        second.excludePreviousUsedPositions = true;
        made.spawnSystems = {first, second};
    });
    Loop::Frame(0.02);
    // Ordering by x alone is enough here because the markers differ in nothing else. Two props on
    // one marker would count once, so 3 and 3 give six entries just when no marker is used twice.
    std::set<Vec3, bool (*)(const Vec3&, const Vec3&)> taken([](const Vec3& a, const Vec3& b) { return a.x < b.x; });
    for (const System& system : manager.spawnSystems)
        for (const auto& prop : system.spawnedInstances) taken.insert(prop->Position());
    EXPECT_EQ(taken.size(), 6u) << "six props on six different markers";
}

TEST_F(SpawnSystemTest, ASlowSystemStoppedHalfWayTakesItsPropsAwayAndShowsItsMarkers) {
    Object& level = NewObject("props");
    SpawnSystemManager& manager = level.Add<SpawnSystemManager>([&](SpawnSystemManager& made) {
        System system = Markers(5);
        system.spawnCount = 5;
        system.spawnAllAtOnce = false;
        // One prop at the start and one more each second: at 2.2 s those of 0, 1 and 2 s are down,
        // and the fourth is still to come.
        system.spawnDelay = 1;
        made.spawnSystems = {system};
    });
    for (int i = 0; i < 110; ++i) Loop::Frame(0.02);  // 2.2 s: three props down
    EXPECT_EQ(manager.spawnSystems[0].spawnedInstances.size(), 3u);
    // Switching the owner off in the middle of the run must also undo the part already done, not
    // merely stop the rest.
    level.SetActive(false);
    Loop::Frame(0.02);
    EXPECT_TRUE(manager.spawnSystems[0].spawnedInstances.empty());
    EXPECT_EQ(Hidden(manager.spawnSystems[0]), 0);
    int props = 0;
    for (Object* root : Scenes::Active().Roots()) props += root->name == "crate" ? 1 : 0;
    EXPECT_EQ(props, 0);
}

TEST_F(SpawnSystemTest, RandomTurnsSnapToTheStepWithHalvesToTheEvenMultiple) {
    // 22.5 / 15 is 1.5 and goes to 2 steps, or 30. 37.5 / 15 is 2.5 and also goes to 2, where
    // rounding halves up would give 45. 40 / 15 is about 2.67, no half, and goes to 3 steps.
    EXPECT_FLOAT_EQ(SpawnSystemManager::Snap(22.5f, 15), 30);
    EXPECT_FLOAT_EQ(SpawnSystemManager::Snap(37.5f, 15), 30);
    EXPECT_FLOAT_EQ(SpawnSystemManager::Snap(40, 15), 45);
    System system;
    system.randomRotation = true;
    // Equal limits leave the draw no room, so the result is known in advance. The limits also hold
    // 10 for x, yet x stays 0 below because that axis is not turned.
    system.minRotation = system.maxRotation = {10, 90, 20};
    Vec3 turned = ToEuler(SpawnSystemManager::RandomRotation(system, Quat(1, 0, 0, 0)));
    EXPECT_NEAR(turned.y, 90, 1e-3) << "only the y axis by default";
    EXPECT_NEAR(turned.x, 0, 1e-3);
}

TEST_F(SpawnSystemTest, AnOutOfViewRuleFallsBackToTheFirstDrawWhenEveryMarkerIsSeen) {
    Object& eye = NewObject("camera");
    eye.Add<Camera>();
    // Set back 30 units from the row at z 10, far enough to have the four markers in sight.
    eye.SetPosition({6, 2, -20});
    SpawnSystemManager& manager = NewObject("props").Add<SpawnSystemManager>([&](SpawnSystemManager& made) {
        System system = Markers(4, 10);
        system.spawnCount = 2;
        system.visibilityFilter = SpawnSystemManager::VisibilityFilter::OnlyOutOfView;
        made.spawnSystems = {system};
    });
    // Checked before the frame that spawns: if one marker were out of view, the rule could be
    // partly met and the fallback would not be tested.
    for (const auto& marker : manager.spawnSystems[0].positions)
        ASSERT_TRUE(SpawnSystemManager::InView(marker->Position()));
    Loop::Frame(0.02);
    EXPECT_EQ(manager.spawnSystems[0].spawnedInstances.size(), 2u) << "placed anyway";
}

TEST_F(SpawnSystemTest, ASpawnPointKnowsWhetherItsLevelObjectIsSwitchedOnItself) {
    Object& parent = NewObject("gate");
    Object& place = NewObject("place", &parent);
    SpawnPointEnabler& point = NewObject("spawn point").Add<SpawnPointEnabler>();
    point.SetConnectedTransform(&place);
    // The place is now inactive through its parent while its own switch is still on, which is the
    // difference this test is after.
    parent.SetActive(false);
    EXPECT_TRUE(point.IsConnectedTransformEnabled()) << "its parents do not count";
    place.SetActive(false);
    EXPECT_FALSE(point.IsConnectedTransformEnabled());
}
