#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// One thing the player did, in the order it happened within a frame. Pointers are touches; the mouse is touch 0.
/// Positions are drawable pixels, origin bottom left.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        Text,
        PointerDown,
        PointerMove,
        PointerUp,
        Scroll,
        GamepadAxis,        ///< `axis` now reads `value`
        GamepadButtonDown,  ///< `key`: the button's SDL name ("a", "start")
        GamepadButtonUp,
    };
    Kind kind = Kind::KeyDown;
    std::string key;      ///< KeyDown / KeyUp: the key's name, as SDL names it ("W", "Space", "Left Shift")
    std::string text;     ///< Text: UTF-8 typed
    bool repeat = false;  ///< KeyDown: an auto-repeat of a held key
    bool shift = false, control = false;  ///< modifiers held when it happened (several events may share a frame)
    int touch = 0;
    Vec2 position{0};
    Vec2 scroll{0};   ///< Scroll: wheel steps, positive away from the player (up) and to the right
    int axis = 0;     ///< GamepadAxis: a GamepadAxis
    float value = 0;  ///< GamepadAxis: -1..1 for sticks (up positive), 0..1 for triggers
};

/// The state of one finger (or the mouse, touch 0) this frame.
struct Touch {
    int id = 0;
    Vec2 position{0};
    Vec2 delta{0};
    bool held = false;
    bool began = false;  ///< put down this frame
    bool ended = false;  ///< lifted this frame (it may have begun this frame too)
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// What the player's keys, fingers, mouse and gamepad do. The platform layer and test tools feed events in with
/// `Submit`; a FrameBegin system turns them into this frame's states, so everything reads the same values all frame.
namespace Input {
/// Queues an event for the next frame's states; its modifiers are those of the keys submitted before it.
void Submit(InputEvent event);
/// Hands a native SDL_Event (passed as a pointer) to the input layer.
void SubmitNative(const void* sdlEvent);

/// Held now. Key names compare without regard to case.
bool Key(std::string_view name);
/// Went down this frame (auto-repeats excluded).
bool KeyDown(std::string_view name);
/// Came up this frame.
bool KeyUp(std::string_view name);
/// Everything that happened this frame, in order.
const std::vector<InputEvent>& Events();

/// Fingers down or lifted this frame; the mouse is touch 0 while a button is held.
const std::vector<Touch>& Touches();
/// The latest pointer position (the mouse's when it moves without a button), origin bottom left.
Vec2 PointerPosition();

/// -1..1 for sticks (up is positive y), 0..1 for triggers; 0 without a gamepad.
float Axis(GamepadAxis axis);
/// A gamepad button by SDL's name ("a", "b", "x", "y", "start", "leftshoulder" ...): held now.
bool GamepadButton(std::string_view name);
bool GamepadButtonDown(std::string_view name);
/// The device's rotation rate in radians per second; no gyroscope is read on the desktop, so this is zero.
Vec3 Gyroscope();

/// Applies the queued events: the FrameBegin system calls this once a frame (tests may call it by hand).
void BeginFrame();
/// Forgets every state and queued event.
void Reset();
}  // namespace Input

}  // namespace engine
