#pragma once

#include "game/level/driver/driver_anims.h"

/// The co-driver beside the driver: sways and is thrown forward as the driver is, hands on the notes on the knees,
/// and only a hard crash drops the eyes, gliding down and back rather than following every lean.
class coDriverAnim : public driverAnims {
public:
    static constexpr float kHardLookSmoothing = 0.1f;  ///< seconds

    coDriverAnim() { steers = false; }

    engine::Vec3 hardLookPlus{0};  ///< how far the eyes are dropped now

private:
    engine::Vec3 LookDrop(float seconds) override;

    engine::Vec3 hardLookRef_{0};
};
