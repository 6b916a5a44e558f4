#include "game/world/movers/fixed_animation.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace {
constexpr float kPassEnd = 1e-4f;  ///< of a pass: what float sums may fall short by
}

void fixedAnimation::OnFrame() {
    if (started) return;
    delay -= engine::Time::Delta();
    if (delay <= 0) started = true;
}

void fixedAnimation::OnPhysicsStep() {
    if (!started) return;
    // Fifty steps of 0.02 add up to a hair under 1 in floats: a pass that close to its end is over.
    if (tim < 1 - kPassEnd)
        tim += engine::Time::PhysicsStep() * speed;
    else
        tim = 0;
    xPos = curve ? curve(tim) : 0;
    Owner().SetLocalPosition({xPos, localPos.y, localPos.z});
}
