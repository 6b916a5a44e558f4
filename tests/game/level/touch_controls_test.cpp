// The touch driving controls: fingers on the pedals, the stick and the wheel, and what reaches the car.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/os/screen.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/level/controls/steering_wheel_dial.h"
#include "game/level/controls/touch_driving.h"
#include "game/level/controls/touch_pedal.h"
#include "game/level/controls/ui_joystick.h"
#include "packages/drive/car_controller.h"
#include "support/ui_test.h"

using namespace engine;

namespace {

// Plays fingers on the on-screen controls by submitting input events, then reads the outcome from
// the control itself or from the car's controller. Element() places a control on a pixel canvas,
// in the same pixels that the finger events use. Down, Move and Up each submit one event and run
// one frame, so their effect can be read as soon as they return; Wait() runs further frames while
// a pedal ramps or the wheel swings back. The rule for mixing keys with touch is checked apart, as
// a plain function without a scene.
constexpr double kFrame = 1.0 / 60;

class TouchControlsTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = PixelCanvas();
    }
    /// An element of `size` pixels with its centre at `centre`.
    Object& Element(const std::string& name, Vec2 centre, Vec2 size) {
        Object& made = NewObject(name, canvas_.Get());
        made.Add<RectTransform>().Pin({0, 0}, size, centre);
        // With the pivot in the middle the pinned position is the centre: a face of 200 by 200 at
        // (200, 200) covers 100 to 300 on both axes.
        made.Get<RectTransform>()->pivot = Vec2(0.5f);
        made.Add<Image>();
        return made;
    }
    // `touch` tells the fingers apart, so a Move or an Up has to carry the number its Down had.
    static void Finger(InputEvent::Kind kind, int touch, Vec2 at) {
        Input::Submit({.kind = kind, .touch = touch, .position = at});
        Loop::Frame(kFrame);
    }
    static void Down(int touch, Vec2 at) { Finger(InputEvent::Kind::PointerDown, touch, at); }
    static void Move(int touch, Vec2 at) { Finger(InputEvent::Kind::PointerMove, touch, at); }
    static void Up(int touch, Vec2 at) { Finger(InputEvent::Kind::PointerUp, touch, at); }
    static void Wait(double seconds) {
        // Rounds to whole frames, so that a quotient just under 30 for half a second is not cut to
        // 29.
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) Loop::Frame(kFrame);
    }

    Ref<Object> canvas_;
};

}  // namespace

TEST_F(TouchControlsTest, TheStickReachesItsRimAndLetsGoBeforeItsListenersHear) {
    const Vec2 centre{200, 200};
    Object& base = Element("Stick", centre, {200, 200});  // a reach of 100 pixels
    Object& knob = NewObject("Knob", &base);
    knob.Add<RectTransform>().Pin({0.5f, 0.5f}, Vec2(40));
    UIJoystick& stick = base.Add<UIJoystick>();
    stick.backgroundSprite = base.Get<RectTransform>();
    stick.handleSprite = knob.Get<RectTransform>();
    Loop::Frame(kFrame);

    struct Case {
        Vec2 finger;
        Vec2 input;
    };
    // The input is the finger's offset divided by the reach of 100 and cut to length 1. The offset
    // (-30, -40) is within reach and gives (-0.3, -0.4); (-300, 400) is 500 long, so only its
    // direction is left, (-0.6, 0.8).
    const Case cases[] = {
        {{200 + 200, 200}, {1, 0}},    // twice the reach: on the rim
        {{200, 200 + 50}, {0, 0.5f}},  // half the reach
        {{200 - 30, 200 - 40}, {-0.3f, -0.4f}},
        {{200 - 300, 200 + 400}, {-0.6f, 0.8f}},
    };
    // The press makes finger 1 the stick's own; the moves below then drag it, even far outside the
    // base.
    Down(1, centre);
    for (const Case& c : cases) {
        Move(1, c.finger);
        EXPECT_NEAR(stick.inputVector.x, c.input.x, 1e-4f);
        EXPECT_NEAR(stick.inputVector.y, c.input.y, 1e-4f);
        EXPECT_LE(glm::length(stick.inputVector), 1.0001f);
        // The knob is drawn at input times reach, so it stops at the rim, 100 pixels out, while
        // the finger goes on.
        EXPECT_NEAR(knob.Get<RectTransform>()->anchoredPosition.x, c.input.x * 100, 1e-2f);
    }
    // The stick cannot give -9, so a zero read later proves both that the listener ran and that
    // the stick had already been centred by then.
    Vec2 heardAtRelease{-9};
    int downs = 0;
    // Added after the first press, so `downs` counts only the second one.
    UIJoystick::OnPointerDownJoistic.Add(&stick, [&] { ++downs; });
    UIJoystick::OnPointerUpJoistic.Add(&stick, [&] { heardAtRelease = stick.inputVector; });
    Up(1, cases[3].finger);
    EXPECT_EQ(heardAtRelease, Vec2(0));
    EXPECT_EQ(knob.Get<RectTransform>()->anchoredPosition, Vec2(0));
    // 50 pixels right of the centre is half the reach, hence 0.5 without a move.
    Down(2, {250, 200});  // a thumb off centre steers at once
    EXPECT_EQ(downs, 1);
    EXPECT_NEAR(stick.inputHorizontal(), 0.5f, 1e-4f);
    // The events are static and outlive this test, while the listeners hold references to its
    // locals, so they have to be taken off before it returns.
    UIJoystick::OnPointerDownJoistic.RemoveAll(&stick);
    UIJoystick::OnPointerUpJoistic.RemoveAll(&stick);
}

TEST_F(TouchControlsTest, PedalsAreHeldByAnyOfSeveralFingersAtOnce) {
    // The throttle spans x from 725 to 875 and the brake from 525 to 675, so no finger below can
    // touch both.
    Object& throttleFace = Element("Throttle", {800, 100}, {150, 200});
    Object& brakeFace = Element("Brake", {600, 100}, {150, 200});
    touchPedal& throttle = throttleFace.Add<touchPedal>();
    touchPedal& brake = brakeFace.Add<touchPedal>();
    Loop::Frame(kFrame);

    Down(0, {800, 100});  // the mouse
    Down(3, {600, 120});  // and a finger, together
    Wait(0.5);
    EXPECT_TRUE(throttle.Held());
    EXPECT_TRUE(brake.Held());
    EXPECT_FLOAT_EQ(throttle.Value(), 1);
    EXPECT_FLOAT_EQ(brake.Value(), 1);

    Down(4, {820, 60});  // a second finger on the throttle
    // The finger that came first leaves first: the pedal has to count its fingers and not just
    // remember the one that pressed it.
    Up(0, {800, 100});
    Wait(0.5);
    EXPECT_TRUE(throttle.Held()) << "one finger still presses it";
    Up(4, {820, 60});
    Up(3, {600, 120});
    // Up(4) and Up(3) ran one frame each, so the throttle has had two frames to rise.
    EXPECT_LT(throttle.Value(), 1) << "the pedal comes up over a few frames, not at once";
    Wait(0.5);
    EXPECT_FALSE(throttle.Held());
    EXPECT_FLOAT_EQ(throttle.Value(), 0);
    EXPECT_FLOAT_EQ(brake.Value(), 0);

    Down(5, {800, 100});
    // Finger 5 never sends its Up. Hiding the pedal has to clear the hold and the value at once,
    // with no frame and no ramp in between.
    throttleFace.SetActive(false);  // a pedal hidden under a finger lets go
    EXPECT_FALSE(throttle.Held());
    EXPECT_FLOAT_EQ(throttle.Value(), 0);
}

TEST_F(TouchControlsTest, TheWheelTurnsWithTheFingerStopsAtItsLockAndComesBack) {
    const Vec2 centre{300, 250};
    Object& face = Element("Wheel", centre, {200, 200});
    steeringWheelDial& wheel = face.Add<steeringWheelDial>();
    wheel.lockDegrees = 140;
    Loop::Frame(kFrame);

    // A finger from the top of the wheel round to the right in small steps: a quarter turn clockwise.
    Down(1, centre + Vec2(0, 80));
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        // Sine on x and cosine on y put 0 degrees at the top and let the angle grow clockwise: 90
        // degrees is (80, 0), on the right.
        float radians = static_cast<float>(degrees) * 3.14159265f / 180;
        Move(1, centre + 80.0f * Vec2(std::sin(radians), std::cos(radians)));
    }
    EXPECT_NEAR(wheel.Angle(), 90, 0.5f);
    // Steering is the share of the lock that has been turned: 90 of 140 degrees is about 0.64.
    EXPECT_NEAR(wheel.Steer(), 90.0f / 140, 0.01f);
    // On round past the bottom: held at the lock, and no jump as the finger crosses the bottom.
    for (int degrees = 100; degrees <= 270; degrees += 10) {
        float radians = static_cast<float>(degrees) * 3.14159265f / 180;
        Move(1, centre + 80.0f * Vec2(std::sin(radians), std::cos(radians)));
    }
    // The finger has gone 270 degrees round and the wheel stopped at 140. Past the bottom the
    // finger's own angle flips from +180 to -180, so a wheel that followed it directly would swing
    // over to the other lock.
    EXPECT_FLOAT_EQ(wheel.Angle(), 140);
    // The finger is about 2 pixels from the centre, where a tiny move would mean a huge change of
    // angle.
    Move(1, centre + Vec2(2, 1));  // into the dead zone: nothing changes
    EXPECT_FLOAT_EQ(wheel.Angle(), 140);
    Up(1, centre);
    Wait(1);
    EXPECT_FLOAT_EQ(wheel.Angle(), 0);
}

TEST(TouchDriving, TheFingersAddToTheKeysAndASteeringFingerWins) {
    struct Case {
        drive::CarInput keys, touch;
        float throttle, brake, steer, handbrake;
    };
    // For throttle and brake the larger value counts, not the sum: 0.7 and 0.3 give 0.7. Steering
    // by touch replaces the keys when it is not zero, so 0.5 beats -1, while a touch steer of zero
    // leaves the -1 alone. A value that is not a number becomes 0, and a steer of 3 is cut to 1.
    const Case cases[] = {
        {{.throttle = 1}, {}, 1, 0, 0, 0},
        {{}, {.throttle = 0.4f, .brake = 1}, 0.4f, 1, 0, 0},
        {{.throttle = 0.7f, .steer = -1}, {.throttle = 0.3f}, 0.7f, 0, -1, 0},
        {{.steer = -1}, {.steer = 0.5f, .handbrake = 1}, 0, 0, 0.5f, 1},
        {{.throttle = NAN}, {.steer = 3}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        drive::CarInput both = touchDriving::Combine(c.keys, c.touch);
        EXPECT_FLOAT_EQ(both.throttle, c.throttle);
        EXPECT_FLOAT_EQ(both.brake, c.brake);
        EXPECT_FLOAT_EQ(both.steer, c.steer);
        EXPECT_FLOAT_EQ(both.handbrake, c.handbrake);
    }
    EXPECT_EQ(touchDriving::LayoutFromSetting(0), touchDriving::Layout::Arrows);
    EXPECT_EQ(touchDriving::LayoutFromSetting(1), touchDriving::Layout::Wheel);
    EXPECT_EQ(touchDriving::LayoutFromSetting(2), touchDriving::Layout::Slider);
    // A stored number that names no layout falls back to the arrows.
    EXPECT_EQ(touchDriving::LayoutFromSetting(3), touchDriving::Layout::Arrows);
}

TEST_F(TouchControlsTest, APedalPressedOrLetGoReachesTheEngineInTheFrameItIsMade) {
    Object& car = NewObject("car");
    car.Add<RigidBody>();
    drive::CarController& controller = car.Add<drive::CarController>();
    touchDriving& driving = canvas_->Add<touchDriving>();
    driving.car = controller;
    touchPedal& throttle = Element("Throttle", {800, 100}, {150, 200}).Add<touchPedal>();
    // Only the throttle is connected; the brake and the steering controls stay empty, and driving
    // has to work without them.
    driving.throttle = throttle;
    Loop::Frame(kFrame);

    // What the car's last physics step of a frame gave the engine is the pedal's value at that frame's end.
    Down(0, {800, 100});
    EXPECT_GT(controller.EngineLoad(), 0) << "the press reached the engine in its own frame";
    // Equality pins the order within a frame: pedal first, then the car's input, then the physics
    // step. With the input written after the step, the engine would still hold the value from the
    // frame before.
    EXPECT_FLOAT_EQ(controller.EngineLoad(), throttle.Value());
    Wait(0.5);
    EXPECT_FLOAT_EQ(controller.EngineLoad(), 1);
    Up(0, {800, 100});
    EXPECT_LT(controller.EngineLoad(), 1) << "the release reached the engine in its own frame";
    EXPECT_FLOAT_EQ(controller.EngineLoad(), throttle.Value());
    Wait(0.5);
    EXPECT_EQ(controller.EngineLoad(), 0);
}

TEST_F(TouchControlsTest, HeldArrowsSteerTheCarAndOnlyTheChosenLayoutShows) {
    Object& car = NewObject("car");
    car.Add<RigidBody>();
    drive::CarController& controller = car.Add<drive::CarController>();
    touchDriving& driving = canvas_->Add<touchDriving>();
    driving.car = controller;
    Object& left = Element("SteerLeft", {100, 100}, {150, 150});
    Object& right = Element("SteerRight", {300, 100}, {150, 150});
    driving.steerLeft = left.Add<touchPedal>();
    driving.steerRight = right.Add<touchPedal>();
    Object& arrows = NewObject("Arrows", canvas_.Get());
    Object& wheelGroup = NewObject("Wheel", canvas_.Get());
    driving.arrowsGroup = arrows;
    driving.wheelGroup = wheelGroup;
    Loop::Frame(kFrame);
    // Nobody has chosen a layout yet, so this is the one a scene starts with.
    EXPECT_TRUE(arrows.ActiveSelf());
    EXPECT_FALSE(wheelGroup.ActiveSelf());

    Down(2, {300, 100});
    // Six frames on top of the one in which the finger came down, still short of full lock.
    Wait(0.1);
    float partWay = controller.input.steer;
    EXPECT_GT(partWay, 0);
    EXPECT_LT(partWay, 1) << "held arrows lean the steering over, not at once";
    Wait(0.5);
    EXPECT_FLOAT_EQ(controller.input.steer, 1);
    Up(2, {300, 100});
    Wait(0.5);
    EXPECT_FLOAT_EQ(controller.input.steer, 0) << "with nobody else writing the input, a let-go arrow still lets go";

    // The groups switch inside the call; no frame is needed before they are read.
    driving.SetLayout(touchDriving::Layout::Wheel);
    EXPECT_FALSE(arrows.ActiveSelf());
    EXPECT_TRUE(wheelGroup.ActiveSelf());
}
