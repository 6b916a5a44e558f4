#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}

/// A pedal, or the foot on it, that follows its pedal's travel: at rest where it was made, fully down at `gasPos`
/// (an offset from there) as the throttle, or with `isBrake` the brake, reaches 1.
class lerpPedalIK : public engine::Component {
public:
    engine::Ref<drive::CarController> car;  ///< the car above it, found at its start
    engine::Vec3 gasPos{0, -0.03f, 0.06f};  ///< metres from rest to fully pressed, in the parent's frame
    bool isBrake = false;

    /// Where a pedal travelling from `rest` to `pressed` stands at `press` (0..1, clamped).
    static engine::Vec3 PedalPosition(engine::Vec3 rest, engine::Vec3 pressed, float press);

private:
    void OnStart() override;
    void OnLateFrame() override;

    engine::Vec3 localInit_{0};
    engine::Vec3 pressed_{0};
};
