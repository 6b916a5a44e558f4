/*
 * Feeds made-up key, touch and gamepad events to the engine's static Input class and checks what a
 * game would read back. Events go in through Submit, BeginFrame turns the waiting batch into the
 * state of the new frame, and the queries are read after that. The state outlives a single test,
 * so the fixture clears it before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Key(InputEvent::Kind kind, const std::string& name, bool repeat = false) {
        // Designated initialisers must keep the order in which InputEvent declares its fields; the
        // fields left out take their defaults.
        Input::Submit({.kind = kind, .key = name, .repeat = repeat});
    }
    static void Finger(InputEvent::Kind kind, int touch, Vec2 at) {
        Input::Submit({.kind = kind, .touch = touch, .position = at});
    }
};

}  // namespace

TEST_F(InputTest, KeysAreDownHeldAndReleasedFrameByFrame) {
    struct Frame {
        std::vector<std::pair<InputEvent::Kind, bool>> events;  ///< kind, auto-repeat
        bool down, held, up;
    };
    // The rows form one continuous story, so their order matters: the press in row 0 is still held
    // in row 2, which has no events at all, and ends only with the KeyUp in row 3. In row 4 press
    // and release share a frame, so down and up are both true while held is false.
    const Frame frames[] = {
        {{{InputEvent::Kind::KeyDown, false}}, true, true, false},
        {{{InputEvent::Kind::KeyDown, true}}, false, true, false},  // a repeat is not a new press
        {{}, false, true, false},
        {{{InputEvent::Kind::KeyUp, false}}, false, false, true},
        {{{InputEvent::Kind::KeyDown, false}, {InputEvent::Kind::KeyUp, false}}, true, false, true},  // a quick tap
        {{}, false, false, false},
    };
    int index = 0;
    for (const Frame& frame : frames) {
        for (auto [kind, repeat] : frame.events) Key(kind, "Space", repeat);
        Input::BeginFrame();
        EXPECT_EQ(Input::KeyDown("Space"), frame.down) << "frame " << index;
        EXPECT_EQ(Input::Key("Space"), frame.held) << "frame " << index;
        EXPECT_EQ(Input::KeyUp("Space"), frame.up) << "frame " << index;
        ++index;
    }
}

TEST_F(InputTest, KeyNamesIgnoreCase) {
    Key(InputEvent::Kind::KeyDown, "Left Shift");
    Key(InputEvent::Kind::KeyDown, "w");
    Input::BeginFrame();
    EXPECT_TRUE(Input::Key("left shift"));
    EXPECT_TRUE(Input::Key("W"));
    EXPECT_FALSE(Input::Key("Escape"));
}

TEST_F(InputTest, FingersBeginMoveAndEndIndependently) {
    // The touch ids 0 and 2 leave a gap on purpose: a place in Touches() is not an id, and finger
    // 2 sits at index 1 here.
    Finger(InputEvent::Kind::PointerDown, 0, {10, 10});
    Finger(InputEvent::Kind::PointerDown, 2, {100, 50});
    Input::BeginFrame();
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_TRUE(Input::Touches()[0].began && Input::Touches()[1].began);

    Finger(InputEvent::Kind::PointerMove, 2, {110, 40});
    Finger(InputEvent::Kind::PointerMove, 2, {130, 45});
    Finger(InputEvent::Kind::PointerUp, 0, {12, 10});
    Input::BeginFrame();
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_TRUE(Input::Touches()[0].ended);
    EXPECT_FALSE(Input::Touches()[1].began);
    // The two moves of one frame add up to a single delta, measured from where the finger was last
    // frame: (130, 45) - (100, 50) = (30, -5).
    EXPECT_EQ(Input::Touches()[1].delta, Vec2(30, -5));
    EXPECT_TRUE(Input::Touches()[1].held);

    // An ended touch stays listed for the one frame that reports its end. This frame has no
    // events, so finger 0 drops out and finger 2 moves up to index 0.
    Input::BeginFrame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].id, 2);
    EXPECT_EQ(Input::PointerPosition(), Vec2(12, 10));  // the latest event: touch 0 lifting
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenBeganAndEnded) {
    Finger(InputEvent::Kind::PointerDown, 0, {5, 5});
    Finger(InputEvent::Kind::PointerUp, 0, {5, 5});
    Input::BeginFrame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_TRUE(Input::Touches()[0].began);
    EXPECT_TRUE(Input::Touches()[0].ended);
    EXPECT_FALSE(Input::Touches()[0].held);
    // Events() holds the raw events of the current frame only, here the press and the lift; the
    // next BeginFrame empties it.
    EXPECT_EQ(Input::Events().size(), 2u);
    Input::BeginFrame();
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_TRUE(Input::Events().empty());
}

TEST_F(InputTest, GamepadSticksTriggersAndButtonsChangeAtTheFrame) {
    Input::Submit({.kind = InputEvent::Kind::GamepadAxis, .axis = int(GamepadAxis::LeftX), .value = -0.5f});
    Input::Submit({.kind = InputEvent::Kind::GamepadAxis, .axis = int(GamepadAxis::RightTrigger), .value = 3});
    Input::Submit({.kind = InputEvent::Kind::GamepadButtonDown, .key = "a"});
    EXPECT_EQ(Input::Axis(GamepadAxis::LeftX), 0) << "not before the frame begins";
    Input::BeginFrame();
    EXPECT_EQ(Input::Axis(GamepadAxis::LeftX), -0.5f);
    EXPECT_EQ(Input::Axis(GamepadAxis::RightTrigger), 1) << "clamped";
    EXPECT_TRUE(Input::GamepadButtonDown("A"));
    EXPECT_TRUE(Input::GamepadButton("a"));
    Input::Submit({.kind = InputEvent::Kind::GamepadButtonUp, .key = "a"});
    Input::Submit({.kind = InputEvent::Kind::GamepadAxis, .axis = 99, .value = 1});  // no such axis: ignored
    Input::BeginFrame();
    EXPECT_FALSE(Input::GamepadButtonDown("a"));
    EXPECT_FALSE(Input::GamepadButton("a"));
}

TEST_F(InputTest, WithoutAGamepadOrGyroscopeEverythingReadsZero) {
    Input::BeginFrame();
    // Count is the end mark of the enum, so the loop covers whatever axes stand before it.
    for (int axis = 0; axis < static_cast<int>(GamepadAxis::Count); ++axis)
        EXPECT_EQ(Input::Axis(static_cast<GamepadAxis>(axis)), 0);
    EXPECT_FALSE(Input::GamepadButton("a"));
    EXPECT_EQ(Input::Gyroscope(), Vec3(0));
}
