#pragma once

#include <functional>
#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/routine.h"

namespace framework {

/// Moves a number or a vector towards a target at constant speed, one step a frame, reporting every step; it can
/// repeat, and swing back and forth. Configure it, then start `Run()` on the component that owns the animation.
class DoSmoothInstruction : public std::enable_shared_from_this<DoSmoothInstruction> {
public:
    /// Squared distance under which the target counts as reached.
    static constexpr float kArrived = 9.9999994e-11f;

    static std::shared_ptr<DoSmoothInstruction> Number(float current, float target, float duration,
                                                       std::function<void(float)> onChange);
    static std::shared_ptr<DoSmoothInstruction> Vector(engine::Vec3 current, engine::Vec3 target, float duration,
                                                       std::function<void(engine::Vec3)> onChange);

    std::shared_ptr<DoSmoothInstruction> OnComplete(std::function<void()> action);
    std::shared_ptr<DoSmoothInstruction> SetUnscaleTime(bool unscale);
    /// `loopCount` runs in all (0 and 1: one run; negative: endless); `likeYoyo` swings back instead of jumping back.
    std::shared_ptr<DoSmoothInstruction> SetLoop(int loopCount, bool likeYoyo);
    /// Runs from the target to the start value instead.
    std::shared_ptr<DoSmoothInstruction> From();

    /// One frame's step; false once the last run has ended (and the completion has been called).
    bool Step();
    engine::Routine Run();

    engine::Vec3 current{0}, target{0};

private:
    engine::Vec3 startValue{0};
    float multiplier = 0;  ///< units per second
    bool likeVector = false;
    bool unscaledTime = false;
    int loopCount = 0;
    bool likeYoyo = false;
    std::function<void()> complete;
    std::function<void(float)> changeFloat;
    std::function<void(engine::Vec3)> changeVector;
};

namespace Utils {
/// Speed that covers the distance in `duration`; 0 for a duration of 0.
float CalcMultiplier(float current, float target, float duration);
float CalcMultiplier(engine::Vec3 current, engine::Vec3 target, float duration);
}  // namespace Utils

}  // namespace framework
