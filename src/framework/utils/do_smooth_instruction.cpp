/*
 * Animates a number or a vector at constant speed and reports each position through a callback.
 * The two factories fix the start, the target and the speed; the setters return the same object so
 * that calls can be chained before Run. Run then calls Step once a frame until it returns false. A
 * number travels in the x component of the same vectors, so the arrival and loop code serves both
 * kinds.
 */
#include "framework/utils/do_smooth_instruction.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"

namespace framework {

namespace Utils {
// From 0 to 10 in 2 seconds gives 5 units per second. The result has no sign; Step works out the
// direction from the positions.
float CalcMultiplier(float current, float target, float duration) {
    return duration == 0 ? 0 : (1 / duration) * std::fabs(target - current);
}
float CalcMultiplier(engine::Vec3 current, engine::Vec3 target, float duration) {
    return duration == 0 ? 0 : (1 / duration) * glm::length(target - current);
}
}  // namespace Utils

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::Number(float current, float target, float duration,
                                                                 std::function<void(float)> onChange) {
    auto made = std::make_shared<DoSmoothInstruction>();
    made->startValue = {current, 0, 0};
    made->target = {target, 0, 0};
    made->changeFloat = std::move(onChange);
    if (duration > 0) {
        made->current = {current, 0, 0};
        made->multiplier = Utils::CalcMultiplier(current, target, duration);
    } else {
        // The speed stays 0, so the first Step moves nothing, reports the target and finds it
        // reached.
        made->current = made->target;
    }
    return made;
}

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::Vector(engine::Vec3 current, engine::Vec3 target,
                                                                 float duration,
                                                                 std::function<void(engine::Vec3)> onChange) {
    auto made = std::make_shared<DoSmoothInstruction>();
    made->startValue = current;
    made->target = target;
    made->changeVector = std::move(onChange);
    if (duration > 0) {
        made->current = current;
        made->multiplier = Utils::CalcMultiplier(current, target, duration);
        made->likeVector = true;
    } else {
        made->current = target;
    }
    return made;
}

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::OnComplete(std::function<void()> action) {
    if (!complete) {
        complete = std::move(action);
    } else {
        // The earlier action moves into the new one and runs first, so actions run in the order
        // they were added. It was tested above; the added one may be empty and is tested when
        // called.
        complete = [first = std::move(complete), then = std::move(action)] {
            first();
            if (then) then();
        };
    }
    return shared_from_this();
}

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::SetUnscaleTime(bool unscale) {
    unscaledTime = unscale;
    return shared_from_this();
}

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::SetLoop(int loopCount, bool likeYoyo) {
    this->likeYoyo = likeYoyo;
    // What is stored is the number of restarts after the first run: 3 becomes 2, and 1 becomes 0.
    // A negative count is kept, and since Step lowers only positive ones it never reaches 0.
    this->loopCount = loopCount > 0 ? loopCount - 1 : loopCount;
    return shared_from_this();
}

std::shared_ptr<DoSmoothInstruction> DoSmoothInstruction::From() {
    std::swap(current, target);
    return shared_from_this();
}

bool DoSmoothInstruction::Step() {
    if (multiplier != 0) {
        float step = (unscaledTime ? engine::Time::UnscaledDelta() : engine::Time::Delta()) * multiplier;
        if (likeVector) {
            engine::Vec3 toTarget = target - current;
            float distance = glm::length(toTarget);
            // A step that would pass the target lands exactly on it, and the second test keeps a
            // zero distance out of the division below.
            if (step >= distance || distance < std::numeric_limits<float>::denorm_min())
                current = target;
            else
                current += toTarget / distance * step;
        } else {
            float difference = target.x - current.x;
            if (step >= std::fabs(difference))
                current.x = target.x;
            else
                current.x += difference >= 0 ? step : -step;
        }
    }
    // The position is reported before the arrival test, so the callback gets the final value
    // before the completion runs.
    if (changeFloat) changeFloat(current.x);
    if (changeVector) changeVector(current);
    engine::Vec3 left = target - current;
    if (glm::dot(left, left) >= kArrived) return true;
    if (loopCount == 0) {
        if (complete) complete();
        return false;
    }
    // Swinging exchanges the two ends, and each leg counts as one run: 0 to 10 with a count of 2
    // goes up to 10, back to 0, and then completes. Without it the position jumps back and the
    // same leg repeats. Either way the new leg starts moving on the next Step.
    if (likeYoyo) {
        target = startValue;
        startValue = current;
    } else {
        current = startValue;
    }
    if (loopCount > 0) --loopCount;
    return true;
}

// Taking the shared pointer by value keeps the instruction alive in the coroutine while it runs,
// even if the caller drops its own. The instruction must therefore be owned by a shared pointer,
// as the factories arrange.
static engine::Routine RunSteps(std::shared_ptr<DoSmoothInstruction> self) {
    while (self->Step()) co_await engine::NextFrame();
}

engine::Routine DoSmoothInstruction::Run() { return RunSteps(shared_from_this()); }

}  // namespace framework
