#include "game/world/movers/fixed_animation.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace {
constexpr float kPassEnd = 1e-4f;  ///< of a pass: what float sums may fall short by
}

void fixedAnimation::OnPhysicsStep() {
    float step = engine::Time::PhysicsStep();
    // The delay runs out in physics time, at the same step whatever the frame rate, so a car meets a press's head at
    // the same height at 30 frames a second as at 120. Half a step's slack takes the float sum of many short steps
    // as exact.
    if (!started) {
        if (delay > step / 2) {
            delay -= step;
            return;
        }
        started = true;
    }
    // Fifty steps of 0.02 add up to a hair under 1 in floats: a pass that close to its end is over.
    if (tim < 1 - kPassEnd)
        tim += step * speed;
    else
        tim = 0;
    xPos = curve ? curve(tim) : 0;
    Owner().SetLocalPosition({xPos, localPos.y, localPos.z});
}
