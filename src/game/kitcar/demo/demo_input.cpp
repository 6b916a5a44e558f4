/*
 * Answers mouse questions from the engine's touch and event lists, taking touch 0 as the mouse.
 * Nothing is stored between calls.
 */
#include "game/kitcar/demo/demo_input.h"

#include "engine/input/input.h"

namespace DemoInput {

namespace {
constexpr float kUnitsPerPixel = 0.1f;
}

// Without a touch 0 the move is zero. A drag of 30 pixels gives 3 units.
engine::Vec2 MouseAxes() {
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.id == 0) return touch.delta * kUnitsPerPixel;
    return engine::Vec2(0);
}

// Adds up the frame's scroll events, so opposite steps cancel out.
float ScrollSteps() {
    float steps = 0;
    for (const engine::InputEvent& event : engine::Input::Events())
        if (event.kind == engine::InputEvent::Kind::Scroll) steps += event.scroll.y;
    return steps;
}

bool MouseButtonHeld() {
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.id == 0 && touch.held) return true;
    return false;
}

bool MouseButtonDown() {
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.id == 0 && touch.began) return true;
    return false;
}

}  // namespace DemoInput
