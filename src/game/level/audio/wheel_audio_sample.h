#pragma once

#include <vector>

namespace drive {
class CarController;
}

/// What the sound needs of one wheel this frame.
struct WheelAudioSample {
    bool present = true;  ///< false: the wheel is gone (torn off), skip it
    bool grounded = false;
    bool enabled = true;
    float load = 0;         ///< N
    float sideSlip = 0;     ///< radians the tyre slides sideways
    float forwardSlip = 0;  ///< + spinning, - locking
    int ground = 0;         ///< the drive package's ground kind; 2 is dirt-like
};

/// The car's wheels as the drive model left them after its last step.
std::vector<WheelAudioSample> SampleWheels(const drive::CarController& car);
