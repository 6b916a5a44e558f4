/*
 * Flies the object by keys, moving it by speed times the step's time.
 */
#include "game/kitcar/demo/fly_camera.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "game/kitcar/car/kit_input.h"

namespace {
constexpr float kFastFactor = 2.5f;
constexpr float kClimbShare = 0.8f;
}  // namespace

void FlyCamera::OnPhysicsStep() {
    using engine::Input::Key;
    using engine::Input::KeyDown;
    const float step = engine::Time::Delta();
    Flyfaster = Key("Left Shift");
    // Chosen before the speed keys are read, so a change counts from the next step. Speed 10
    // becomes 25 with shift, and climbing then runs at 20.
    actspeed = Flyfaster ? speed * kFastFactor : speed;
    if (KeyDown("PageUp")) speed += 1;
    if (KeyDown("PageDown")) speed -= 1;
    engine::Transform& self = Owner();
    if (Key("Q")) self.Translate({0, actspeed * kClimbShare * step, 0});
    if (Key("E")) self.Translate({0, -actspeed * kClimbShare * step, 0});
    moveDirection = self.TransformDirection({KitInput::Horizontal(), 0, KitInput::Vertical()}) * actspeed;
    // moveDirection is rebuilt each step, so this pull doesn't build up into a fall.
    moveDirection.y -= gravity * step;
    self.Translate(moveDirection * step);
}
