#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/loop.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

std::vector<float> seenByGame, seenByDrawing;

/// Game code: reads the pose every late frame.
class Reader : public Component {
    void OnLateFrame() override { seenByGame.push_back(Owner().Position().x); }
};

class InterpolationTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        seenByGame.clear();
        seenByDrawing.clear();
    }
    void TearDown() override {
        Loop::RemoveSystem("test.draw");
        PhysicsTest::TearDown();
    }
};

TEST_F(InterpolationTest, DrawingSeesInBetweenPosesWhileGameCodeSeesTheSimulatedOne) {
    Physics::SetGravity({0, 0, 0});
    RigidBody& body = DynamicSphere({0, 0, 0}, 0.5f);
    body.Owner().Add<Reader>();
    body.SetInterpolate(true);
    Steps(1);
    body.SetVelocity({1, 0, 0});  // 0.02 m per step
    Loop::AddSystem(Loop::Phase::Draw, "test.draw", [&body] { seenByDrawing.push_back(body.Owner().Position().x); });
    constexpr double kFrame = 0.005;  // four frames to a step
    for (int i = 0; i < 16; ++i) Loop::Frame(kFrame);
    ASSERT_EQ(seenByDrawing.size(), 16u);
    // Drawing moves a little every frame, never backwards, and never ahead of the simulation.
    int moves = 0;
    for (size_t i = 1; i < seenByDrawing.size(); ++i) {
        EXPECT_GE(seenByDrawing[i], seenByDrawing[i - 1] - 1e-6f) << i;
        moves += seenByDrawing[i] > seenByDrawing[i - 1] + 1e-6f;
        EXPECT_LE(seenByDrawing[i], seenByGame[i] + 1e-6f) << i;
    }
    EXPECT_GE(moves, 12);
    // Game code only ever sees poses the simulation produced: whole steps of 0.02 m.
    for (float x : seenByGame) {
        float steps = x / 0.02f;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f) << x;
    }
    EXPECT_FLOAT_EQ(seenByGame.back(), body.Position().x);
}

TEST_F(InterpolationTest, AMoveByGameCodeWinsOverTheDrawnPose) {
    Physics::SetGravity({0, 0, 0});
    RigidBody& body = DynamicSphere({0, 0, 0}, 0.5f);
    body.SetInterpolate(true);
    body.SetVelocity({1, 0, 0});
    Loop::AddSystem(Loop::Phase::Draw, "test.draw", [&body] { body.Owner().SetPosition({5, 0, 0}); });
    Loop::Frame(0.005);
    Loop::RemoveSystem("test.draw");
    EXPECT_FLOAT_EQ(body.Owner().Position().x, 5);
    Loop::Frame(0.02);
    EXPECT_NEAR(body.Owner().Position().x, 5.02f, 1e-4f);
}

}  // namespace
