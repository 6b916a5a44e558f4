/*
 * Copies the drive model's state of each wheel into plain samples, in the model's wheel order, so
 * that the sound code needs none of the drive types.
 */
#include "game/level/audio/wheel_audio_sample.h"

#include "packages/drive/car_controller.h"

std::vector<WheelAudioSample> SampleWheels(const drive::CarController& car) {
    const drive::CarModel& model = car.Model();
    std::vector<WheelAudioSample> wheels(static_cast<size_t>(model.WheelCount()));
    for (int i = 0; i < model.WheelCount(); ++i) {
        const drive::WheelState& state = model.Wheel(i);
        // `present` and `enabled` are not set here, so both stay at their default of true.
        wheels[static_cast<size_t>(i)] = {.grounded = state.grounded,
                                          .load = state.load,
                                          .sideSlip = state.slipAngle,
                                          .forwardSlip = state.slipRatio,
                                          .ground = static_cast<int>(state.ground)};
    }
    return wheels;
}
