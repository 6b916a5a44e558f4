#pragma once

#include <array>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}

/// The cabin's pedals: each swings about its pivot after its pedal's input (throttle, brake, clutch), a little
/// behind it, as a foot presses it down.
class pedalsInput : public engine::Component {
public:
    static constexpr size_t kPedals = 3;  ///< throttle, brake, clutch

    std::vector<engine::Ref<engine::Transform>> pedals;  ///< throttle, brake, clutch, in that order
    engine::Ref<drive::CarController> car;               ///< the car above them, found at their start when unset
    float damp = 0.08f;                                  ///< seconds the swing takes to catch up with the input
    std::array<float, kPedals> angles{};                 ///< degrees each pedal is swung now
    std::array<float, kPedals> refAngles{};              ///< degrees a second: each swing's smoothing speed
    float maxAngle = -25;                                ///< degrees at full input; negative swings the pad forward
    /// The pedals' local Euler angles (degrees), x taken over by the swing; its length says how many are driven.
    std::vector<engine::Vec3> rot;

    /// Each pedal's input in the order of `pedals`.
    static std::array<float, kPedals> Inputs(const drive::CarController& car);

private:
    void OnStart() override;
    void OnFrame() override;
};
