/*
 * Slides an object between its starting local position and a fixed offset from it, following the
 * car's throttle or brake. Both ends are fixed at start, so a later change to gasPos has no
 * effect.
 */
#include "game/level/driver/lerp_pedal_ik.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "packages/drive/car_controller.h"

engine::Vec3 lerpPedalIK::PedalPosition(engine::Vec3 rest, engine::Vec3 pressed, float press) {
    float t = press == press ? std::clamp(press, 0.0f, 1.0f) : 0;  // a NaN input reads as released
    return rest + (pressed - rest) * t;
}

void lerpPedalIK::OnStart() {
    // A car set beforehand skips this walk; otherwise the nearest one above wins.
    for (engine::Object* above = Owner().Parent(); above && !car; above = above->Parent())
        car = above->Get<drive::CarController>();
    localInit_ = Owner().LocalPosition();
    pressed_ = localInit_ + gasPos;
}

void lerpPedalIK::OnLateFrame() {
    drive::CarController* controller = car.Get();
    if (!controller) return;
    float press = isBrake ? controller->input.brake : controller->input.throttle;
    Owner().SetLocalPosition(PedalPosition(localInit_, pressed_, press));
}
