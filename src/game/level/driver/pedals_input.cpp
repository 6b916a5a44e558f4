/*
 * Turns the car's three inputs into target angles, eases the kept angles towards them and writes
 * those as the pedals' local x rotation. The angles and their smoothing speeds carry over between
 * frames, so every input is eased even when fewer pedals are driven.
 */
#include "game/level/driver/pedals_input.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/level/car_state/car_state_steps.h"
#include "packages/drive/car_controller.h"

std::array<float, pedalsInput::kPedals> pedalsInput::Inputs(const drive::CarController& car) {
    return {car.input.throttle, car.input.brake, car.input.clutch};
}

void pedalsInput::OnStart() {
    if (!car) car = Owner().GetInParent<drive::CarController>();
}

void pedalsInput::OnFrame() {
    const drive::CarController* controller = car.Get();
    if (!controller) return;
    const std::array<float, kPedals> inputs = Inputs(*controller);
    const float seconds = engine::Time::Delta();
    for (size_t i = 0; i < kPedals; ++i)
        angles[i] = carState::SmoothDamp(angles[i], inputs[i] * maxAngle, refAngles[i], damp, seconds);
    // The shortest list sets the limit: three pedals with two rot entries leave the clutch pedal
    // unturned.
    const size_t driven = std::min({rot.size(), pedals.size(), kPedals});
    for (size_t j = 0; j < driven; ++j) {
        rot[j].x = angles[j];
        if (engine::Transform* pedal = pedals[j].Get()) pedal->SetLocalEulerAngles(rot[j]);
    }
}
