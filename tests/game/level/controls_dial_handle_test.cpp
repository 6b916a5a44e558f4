// The decal editor's dial-and-drag handle: its turn, its size and the range a decal gives it.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/level/controls/rotate_ui.h"
#include "support/engine_test.h"
#include "support/ui_test.h"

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
    // `FingerAngle` gives the same value on both sides of the dial, so `Turned` also needs to know
    // which side the finger is on. Going counter-clockwise the angle rises from 0 to 180 on the
    // left, then falls back to 0 on the right, and both halves have to add to the turn.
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
    // Unlimited, these two would end at 100 + 360 = 460 and 30 - 90 = -60; the limited dial holds
    // them at 360 and 0.
    EXPECT_NEAR(Turn(-90, true, 30), 0, 1e-3f);
}

TEST(DialHandle, ASizerGrowsByItsRangeOverItsRestDistanceAndShrinksByALowerShare) {
    // Dragged to 160, the finger is one rest distance out and adds the full 6: 3 becomes 9. Pulled
    // in to the centre, the same distance counts for half and takes off 3: 7 becomes 4. The last
    // two checks hold 9 down to 5 and 0 up to 1.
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
    // The start size is three times the origin, so 0.2 gives 0.6 and 1 gives 3, and a max of 2
    // gives an upper limit of 10. The reach is what lies between the two, 10 - 3 = 7, except on a
    // horizontal sizer.
    const Case cases[] = {
        {false, 0.1f, 2, 0.2f, 0.6f, 0.1f, 10, 10 - 0.6f},  // a small decal keeps its own least size
        {false, 0.1f, 2, 1, 3, 0.5f, 10, 7},
        {true, 0.1f, 2, 1, 3, 0.5f, 10, 42},  // a horizontal sizer keeps its own reach
    };
    for (const Case& c : cases) {
        rotateUI& handle = engine::NewObject("handle").Add<rotateUI>([&](rotateUI& made) {
            made.sizerX = c.sizerX;
            // Neither 42 nor 9 is a value the recalculation yields in these cases, so a 42
            // afterwards was left alone and a 2 in place of the 9 was written.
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

namespace {

constexpr double kFrame = 1.0 / 60;

/// A knob as the paint shop lays one out, on a canvas of one unit per pixel: a ring with its centre at `centre` and
/// a handle under it resting `rest` from that centre.
class DialHandleOnScreenTest : public testing_support::UiTest {
protected:
    // Builds the ring and its handle and returns the handle's component. `rest` is measured from
    // the ring's centre, because the handle is pinned to the middle of its parent. Only a sizer is
    // told its rest position; a rotator has just the place it was laid out at.
    rotateUI& Knob(Vec2 centre, Vec2 rest, bool sizer) {
        engine::Object& canvas = PixelCanvas();
        ring_ = &Element(canvas, "Ring", centre - Vec2(50), Vec2(100));
        engine::Object& handle = engine::NewObject("Handle", ring_);
        handle.Add<engine::RectTransform>().Pin({0.5f, 0.5f}, Vec2(40), rest);
        engine::Image& grip = handle.Add<engine::Image>();
        rotateUI& knob = handle.Add<rotateUI>([&](rotateUI& made) {
            made.targetGraphic = grip;
            made.center = *ring_->Get<engine::RectTransform>();
            made.sizer = sizer;
            if (sizer) made.originalPosition = rest;
        });
        // One frame passes before any touch, so the knob is laid out and has been updated once
        // when the finger comes down.
        engine::Loop::Frame(kFrame);
        return knob;
    }
    // Each event gets a frame of its own, so the knob sees every position of a drag in turn and
    // not just the last one.
    static void Finger(engine::InputEvent::Kind kind, Vec2 at) {
        engine::Input::Submit({.kind = kind, .touch = 0, .position = at});
        engine::Loop::Frame(kFrame);
    }
    // This is in screen space, which can be compared directly with the finger's positions because
    // a canvas unit is one pixel.
    static Vec2 HandleAt(const rotateUI& knob) {
        return knob.Owner().Get<engine::RectTransform>()->ScreenArea().Center();
    }
    // Set by `Knob` and null until then; a test uses it to move the ring after the handle has been
    // built.
    engine::Object* ring_ = nullptr;
};

}  // namespace

TEST_F(DialHandleOnScreenTest, TurnedAQuarterRoundTheRotatorReadsNinetyAndItsHandleGoesBackWhereverItsRingIs) {
    const Vec2 centre{300, 250};
    rotateUI& rotator = Knob(centre, {0, 40}, false);
    EXPECT_NEAR(glm::distance(HandleAt(rotator), centre + Vec2(0, 40)), 0, 0.5f);
    // From the top of the ring round to its left: a quarter turn counter-clockwise.
    Finger(engine::InputEvent::Kind::PointerDown, centre + Vec2(0, 40));
    // Nine moves of 10 degrees each add to the turn, and the finger stays on the 40 unit circle on
    // which the handle rests.
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        float radians = static_cast<float>(degrees) / 57.2957795f;
        Finger(engine::InputEvent::Kind::PointerMove, centre + 40.0f * Vec2(-std::sin(radians), std::cos(radians)));
    }
    EXPECT_NEAR(rotator.steeringWheelAngle, 90, 0.5f);
    EXPECT_NEAR(glm::distance(HandleAt(rotator), centre + Vec2(-40, 0)), 0, 0.5f) << "the handle rides the finger";
    Finger(engine::InputEvent::Kind::PointerUp, centre + Vec2(-40, 0));
    engine::Loop::Frame(kFrame);
    EXPECT_NEAR(rotator.steeringWheelAngle, 90, 0.5f) << "the turn stays";
    EXPECT_NEAR(glm::distance(HandleAt(rotator), centre + Vec2(0, 40)), 0, 0.5f) << "and the handle goes home";
    // The ring's panel moves (a resized window, a layout): the handle's home moves with it.
    ring_->Get<engine::RectTransform>()->anchoredPosition += Vec2(120, -30);
    engine::Loop::Frame(kFrame);
    // The ring moved by (120, -30) and the handle rests 40 above its centre, which puts it at
    // (120, 10) from the old centre. A home remembered in screen space would fail here.
    EXPECT_NEAR(glm::distance(HandleAt(rotator), centre + Vec2(120, 10)), 0, 0.5f);
}

TEST_F(DialHandleOnScreenTest, ASizerDraggedOutGrowsByItsReachAndKeepsTheSizeWhenLetGo) {
    const Vec2 centre{300, 250};
    rotateUI& sizer = Knob(centre, {30, 0}, true);
    // The finger goes from 30 to 60 units out, one whole rest distance, so the size grows by the
    // full reach: 0.3 + 0.4 = 0.7. The limits of 0.05 and 1.2 lie well clear of every size in this
    // test.
    sizer.size = sizer.sizeVal = 0.3f;
    sizer.sizeAddMax = 0.4f;
    sizer.minVal = 0.05f;
    sizer.maxVal = 1.2f;
    Finger(engine::InputEvent::Kind::PointerDown, centre + Vec2(30, 0));
    for (int step = 1; step <= 6; ++step)
        Finger(engine::InputEvent::Kind::PointerMove, centre + Vec2(30 + 5 * step, 0));  // out by its rest distance
    EXPECT_NEAR(sizer.size, 0.7f, 0.01f);
    Finger(engine::InputEvent::Kind::PointerUp, centre + Vec2(60, 0));
    engine::Loop::Frame(kFrame);
    EXPECT_NEAR(sizer.size, 0.7f, 0.01f);
    EXPECT_NEAR(glm::distance(HandleAt(sizer), centre + Vec2(30, 0)), 0, 0.5f) << "the handle springs back";
    // Pulled in to the centre: half the reach off.
    Finger(engine::InputEvent::Kind::PointerDown, centre + Vec2(30, 0));
    for (int step = 1; step <= 6; ++step)
        Finger(engine::InputEvent::Kind::PointerMove, centre + Vec2(30 - 5 * step, 0));
    // The second drag starts from the 0.7 kept at the release, not from the first 0.3: 0.7 - 0.4 /
    // 2 = 0.5.
    EXPECT_NEAR(sizer.size, 0.5f, 0.01f);
}
