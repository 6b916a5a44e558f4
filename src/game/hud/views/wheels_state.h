#pragma once

#include <array>

#include "engine/scene/component.h"

namespace drive {
class CarWheel;
struct WheelState;
}  // namespace drive
namespace engine {
class Slider;
}

/// The wheels' forces at a glance: for each of the four wheels, how hard the engine turns it, how far it slides
/// sideways and along, and how much weight it carries, each as a bar. It follows the player's car through car changes.
class wheelsState : public engine::Component {
public:
    static constexpr int kWheels = 4;
    static constexpr float kDrivingMotorMax = 1000;  ///< N m at a full torque bar, once driving

    std::array<float, kWheels> torque{}, latslip{}, lngslip{}, load{};
    std::array<engine::Ref<drive::CarWheel>, kWheels> wheels;  ///< front left, front right, rear left, rear right
    std::array<engine::Ref<engine::Slider>, kWheels> torqueSlider, latslipSlider, lngslipSlider, loadSlider;
    float motorMax = 5000;  ///< N m at a full torque bar
    float loadMax = 10000;  ///< N at a full load bar

    /// What one wheel's four bars show: torque, side slip, slip along, load, each as a share of its full bar.
    struct Reading {
        float torque, latslip, lngslip, load;
    };
    static Reading Read(const drive::WheelState& wheel, float motorMax, float loadMax);

private:
    void OnStart() override;
    void OnLateFrame() override;

    void TakeWheels();
};
