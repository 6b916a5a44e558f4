// The virtual-camera package: a smooth path through waypoints, a cart that runs along it, and rig cameras that take
// the screen over and hand it back with a smooth move rather than a cut.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "packages/dolly/dolly_cart.h"
#include "packages/dolly/smooth_path.h"
#include "packages/dolly/virtual_camera.h"
#include "support/engine_test.h"

using namespace engine;
using namespace dolly;

namespace {

constexpr double kFrame = 0.02;

class DollyTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        Loop::RemoveSystem("test.draw");
        EngineTest::TearDown();
    }
    static SmoothPath& Path(std::vector<Vec3> points, Vec3 at = Vec3(0)) {
        Object& object = NewObject("path");
        object.SetPosition(at);
        SmoothPath& path = object.Add<SmoothPath>();
        path.waypoints = std::move(points);
        return path;
    }
    /// Records where the screen's picture is drawn from, each frame.
    void WatchDrawing() {
        Loop::AddSystem(Loop::Phase::Draw, "test.draw", [this] {
            Camera* top = nullptr;
            for (Camera* camera : Camera::Sorted())
                if (!camera->target) top = camera;
            drawnFrom.push_back(top ? top->Owner().Position() : Vec3(-1));
        });
    }
    std::vector<Vec3> drawnFrom;
};

}  // namespace

TEST_F(DollyTest, APathPassesThroughEachWaypointAtItsShareAndRunsSmoothlyBetween) {
    SmoothPath& path = Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 5, 20}}, {100, 0, 0});
    for (int i = 0; i < 5; ++i) {
        Vec3 at = path.EvaluatePosition(static_cast<float>(i) / 4);
        EXPECT_NEAR(glm::distance(at, path.waypoints[static_cast<size_t>(i)] + Vec3(100, 0, 0)), 0, 1e-4f) << i;
        EXPECT_NEAR(glm::distance(at, path.WaypointPosition(i)), 0, 1e-4f) << i;
    }
    EXPECT_EQ(path.EvaluatePosition(-3), path.EvaluatePosition(0)) << "clamped to its ends";
    EXPECT_EQ(path.EvaluatePosition(7), path.EvaluatePosition(1));
    // No corner at a waypoint: the direction just before and just after it agree.
    Vec3 before = path.EvaluateTangent(0.25f - 1e-3f), after = path.EvaluateTangent(0.25f + 1e-3f);
    EXPECT_GT(glm::dot(before, after), 0.99f);
    // Waypoints in a line at even spacing give a straight, evenly paced path.
    SmoothPath& straight = Path({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_NEAR(glm::distance(straight.EvaluatePosition(0.125f), Vec3(0, 0, 2.5f)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(straight.EvaluateTangent(0.6f), Vec3(0, 0, 1)), 0, 1e-4f);
    // A path of one waypoint is that point.
    SmoothPath& one = Path({{1, 2, 3}});
    EXPECT_EQ(one.EvaluatePosition(0.7f), Vec3(1, 2, 3));
}

TEST_F(DollyTest, ACartRunsAtItsSpeedStopsAtTheEndAndCanBePutAnywhere) {
    SmoothPath& path = Path({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}});
    Object& rig = NewObject("cart");
    DollyCart& cart = rig.Add<DollyCart>([&](DollyCart& made) {
        made.path = &path;
        made.speed = 0.25f;
    });
    Loop::Frame(kFrame);
    for (int i = 0; i < 99; ++i) Loop::Frame(kFrame);  // two seconds
    EXPECT_NEAR(cart.position, 0.5f, 1e-3f);
    EXPECT_NEAR(rig.Position().z, 20, 0.05f) << "half way along is the middle waypoint";
    EXPECT_NEAR(glm::distance(rig.Forward(), Vec3(0, 0, 1)), 0, 1e-3f) << "faces the way it goes";
    for (int i = 0; i < 200; ++i) Loop::Frame(kFrame);
    EXPECT_EQ(cart.position, 1) << "stops at the last waypoint";
    EXPECT_NEAR(rig.Position().z, 40, 1e-3f);
    cart.SetPosition(0.25f);
    EXPECT_NEAR(rig.Position().z, 10, 1e-3f) << "placed at once";
    cart.SetPosition(std::nanf(""));
    EXPECT_EQ(cart.position, 0) << "a position that is no number starts it over";
}

TEST_F(DollyTest, ARigCameraTakesTheScreenOverSmoothlyAndHandsItBack) {
    Object& game = NewObject("main camera");
    game.Add<Camera>();
    Object& rig = NewObject("cutscene");
    rig.SetPosition({0, 0, 100});
    rig.SetActive(false);
    Object& target = NewObject("look here");
    target.SetPosition({50, 0, 100});
    VirtualCamera& view = rig.Add<VirtualCamera>([&](VirtualCamera& made) {
        made.lookAt = &target;
        made.blendSeconds = 1;
    });
    WatchDrawing();
    Loop::Frame(kFrame);
    ASSERT_EQ(drawnFrom.back(), Vec3(0));

    // In: from the game's camera to the rig's over one second, never going back, without moving the rig itself.
    rig.SetActive(true);
    drawnFrom.clear();
    for (int i = 0; i < 60; ++i) {
        Loop::Frame(kFrame);
        EXPECT_EQ(rig.Position(), Vec3(0, 0, 100)) << "game code sees the rig where it is, frame " << i;
    }
    ASSERT_EQ(drawnFrom.size(), 60u);
    EXPECT_LT(drawnFrom[0].z, 5) << "the first picture is still near the game's view";
    for (size_t i = 1; i < drawnFrom.size(); ++i) EXPECT_GE(drawnFrom[i].z, drawnFrom[i - 1].z) << i;
    EXPECT_GT(drawnFrom[25].z, 20);
    EXPECT_LT(drawnFrom[25].z, 80) << "half way through it is on its way";
    EXPECT_EQ(drawnFrom.back(), Vec3(0, 0, 100)) << "after the blend the rig's own view";
    EXPECT_GT(glm::dot(rig.Forward(), Vec3(1, 0, 0)), 0.999f) << "aimed at what it looks at";
    EXPECT_FALSE(blend::Blending());

    // Back: the rig switched off, the picture moves from its view to the game's.
    rig.SetActive(false);
    drawnFrom.clear();
    Loop::Frame(kFrame);
    EXPECT_GT(drawnFrom[0].z, 95);
    EXPECT_TRUE(blend::Blending());
    for (int i = 0; i < 60; ++i) Loop::Frame(kFrame);
    EXPECT_EQ(drawnFrom.back(), Vec3(0));
    EXPECT_EQ(game.Position(), Vec3(0));

    // With no blend time the screen cuts.
    view.blendSeconds = 0;
    rig.SetActive(true);
    drawnFrom.clear();
    Loop::Frame(kFrame);
    EXPECT_EQ(drawnFrom[0], Vec3(0, 0, 100));
}
