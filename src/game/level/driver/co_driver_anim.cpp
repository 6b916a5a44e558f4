/*
 * Eases the eye drop, one axis at a time, towards a target that is nonzero only during a hard
 * crash, keeping the smoothing velocity between calls.
 */
#include "game/level/driver/co_driver_anim.h"

#include <cmath>

#include "game/level/car_state/car_state_steps.h"

engine::Vec3 coDriverAnim::LookDrop(float seconds) {
    engine::Vec3 target(0);
    if (crash.hardCrash) target = engine::Vec3(0, 1, 0) * (std::abs(curF.x) / -driver::kForwardLeanLimit * lookDrop);
    for (int axis = 0; axis < 3; ++axis)
        hardLookPlus[axis] =
            carState::SmoothDamp(hardLookPlus[axis], target[axis], hardLookRef_[axis], kHardLookSmoothing, seconds);
    return hardLookPlus;
}
