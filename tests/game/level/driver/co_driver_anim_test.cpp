// The co-driver's eyes: only a hard crash drops them, gliding down and back up.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "game/level/driver/co_driver_anim.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;
class CoDriverAnimTest : public testing_support::EngineTest {};
}  // namespace

TEST_F(CoDriverAnimTest, OnlyAHardCrashDropsTheEyesAndTheyGlideBack) {
    Object& figure = NewObject("co-driver");
    Object& chest = NewObject("chest", &figure);
    Object& head = NewObject("head", &chest);
    head.SetLocalPosition({0, 0.5f, 0});
    Object& look = NewObject("look", &figure);
    look.SetLocalPosition({0, 0.7f, 30});
    coDriverAnim& coDriver = figure.Add<coDriverAnim>([&](coDriverAnim& made) {
        made.chest = chest;
        made.head = head;
        made.lookObj = look;
    });
    EXPECT_FALSE(coDriver.steers);
    // Leaning hard forward under braking, no crash: the eyes stay on the road.
    for (int i = 0; i < 30; ++i) {
        coDriver.targetF.x = -40;
        Frames(1, kFrame);
    }
    EXPECT_LT(coDriver.curF.x, -30);
    EXPECT_NEAR(coDriver.hardLookPlus.y, 0, 1e-4f);
    // A hard crash: down towards the full drop, not at once.
    coDriver.crash.Start();
    Frames(1, kFrame);
    float first = coDriver.hardLookPlus.y;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.6f * coDriver.lookDrop);
    Frames(10, kFrame);
    EXPECT_GT(coDriver.hardLookPlus.y, 0.5f * coDriver.lookDrop);
    // Past the crash's hold they rise again.
    coDriver.targetF.x = 0;
    Frames(90, kFrame);
    EXPECT_FALSE(coDriver.crash.hardCrash);
    EXPECT_NEAR(coDriver.hardLookPlus.y, 0, 0.02f);
}
