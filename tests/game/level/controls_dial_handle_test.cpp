// The decal editor's dial-and-drag handle: its turn, its size and the range a decal gives it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/object.h"
#include "game/level/controls/rotate_ui.h"
#include "support/engine_test.h"

using engine::Vec2;

namespace {

/// The dial's angle after a finger goes round `centre` at radius 100 by `degrees` counter-clockwise (negative:
/// clockwise) in steps of `step`, starting straight up.
float Turn(float degrees, bool limited, float start = 0, float step = 5) {
    const Vec2 centre{400, 300};
    auto finger = [&](float around) {
        float radians = around / 57.2957795f;
        return centre + Vec2(-std::sin(radians), std::cos(radians)) * 100.0f;  // counter-clockwise from up
    };
    float angle = start;
    float previous = rotateUI::FingerAngle(finger(0), centre);
    int steps = static_cast<int>(std::lround(std::abs(degrees) / step));
    for (int k = 1; k <= steps; ++k) {
        Vec2 at = finger(static_cast<float>(k) * step * (degrees < 0 ? -1 : 1));
        float now = rotateUI::FingerAngle(at, centre);
        angle = rotateUI::Turned(angle, previous, now, at.x > centre.x, limited);
        previous = now;
    }
    return angle;
}

}  // namespace

TEST(DialHandle, TheFingersAngleIsMeasuredFromUpEitherWay) {
    const Vec2 c{10, 10};
    EXPECT_FLOAT_EQ(rotateUI::FingerAngle({10, 50}, c), 0);
    EXPECT_FLOAT_EQ(rotateUI::FingerAngle({50, 10}, c), 90);
    EXPECT_FLOAT_EQ(rotateUI::FingerAngle({-30, 10}, c), 90);
    EXPECT_FLOAT_EQ(rotateUI::FingerAngle({10, -30}, c), 180);
    EXPECT_EQ(rotateUI::FingerAngle(c, c), 0) << "a finger on the centre has no angle";
}

TEST(DialHandle, AFullTurnCounterClockwiseAddsAWholeTurnUnlessTheDialIsLimited) {
    EXPECT_NEAR(Turn(360, false), 360, 1e-3f);
    EXPECT_NEAR(Turn(-90, false), -90, 1e-3f) << "clockwise lowers it";
    EXPECT_NEAR(Turn(360, true, 100), 360, 1e-3f) << "limited, it stops at a whole turn";
    EXPECT_NEAR(Turn(-90, true, 30), 0, 1e-3f);
}

TEST(DialHandle, ASizerGrowsByItsRangeOverItsRestDistanceAndShrinksByALowerShare) {
    constexpr float kRest = 80, kAddMax = 6, kLower = 2;
    float out = rotateUI::DistanceChange(2 * kRest, kRest, kLower);
    EXPECT_FLOAT_EQ(rotateUI::SizeFor(3, out, kRest, kAddMax, 0, 100), 3 + kAddMax);
    float in = rotateUI::DistanceChange(0, kRest, kLower);
    EXPECT_FLOAT_EQ(rotateUI::SizeFor(7, in, kRest, kAddMax, 0, 100), 7 - kAddMax / kLower);
    EXPECT_FLOAT_EQ(rotateUI::SizeFor(3, out, kRest, kAddMax, 0, 5), 5) << "capped";
    EXPECT_FLOAT_EQ(rotateUI::SizeFor(3, in, kRest, kAddMax, 1, 100), 1) << "and held up";
}

class DialHandleTest : public testing_support::EngineTest {};

TEST_F(DialHandleTest, ADecalsRangeSetsTheSizersStartLimitsAndReach) {
    struct Case {
        bool sizerX;
        float min, max, origin;
        float size, minVal, maxVal, addMax;
    };
    const Case cases[] = {
        {false, 0.1f, 2, 0.2f, 0.6f, 0.1f, 10, 10 - 0.6f},  // a small decal keeps its own least size
        {false, 0.1f, 2, 1, 3, 0.5f, 10, 7},
        {true, 0.1f, 2, 1, 3, 0.5f, 10, 42},  // a horizontal sizer keeps its own reach
    };
    for (const Case& c : cases) {
        rotateUI& handle = engine::NewObject("handle").Add<rotateUI>([&](rotateUI& made) {
            made.sizerX = c.sizerX;
            made.sizeAddMax = 42;
            made.lowerValue = 9;
        });
        handle.recalculateValues(c.min, c.max, c.origin);
        EXPECT_FLOAT_EQ(handle.size, c.size);
        EXPECT_FLOAT_EQ(handle.sizeVal, c.size);
        EXPECT_FLOAT_EQ(handle.minVal, c.minVal);
        EXPECT_FLOAT_EQ(handle.maxVal, c.maxVal);
        EXPECT_FLOAT_EQ(handle.sizeAddMax, c.addMax);
        EXPECT_EQ(handle.lowerValue, 2);
    }
}
