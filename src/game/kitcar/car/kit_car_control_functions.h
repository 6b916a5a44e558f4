#pragma once

namespace KitCarControl {

/// Small formulas offered to sound and traction layers built on the kit car.
class KitCarControlFunctions {
public:
    /// Where `CenterRpm` lies across the window `RpmInterval` wide centred on `SoundRpm`, 0 at its low edge.
    float IntervalPos(float SoundRpm, float RpmInterval, float CenterRpm) const;
    /// One powered wheel's share of `WheelTorque`; with traction control (`TC`) scaled by how far the wheels spin
    /// ahead of the road.
    float MotorTorque(bool TC, float VelocityBasedWheelRpm, float WheelRpm, float WheelTorque,
                      float PoweredWheelCount) const;
    /// The ABS's brake-rate step: released (negative) or applied.
    float ABSBrakeRate(float Frequency, bool ABSReleaseActive, float velocity) const;
};

}  // namespace KitCarControl
