/*
 * Turns seconds into a shown state. Advance adds to the clock, Goto splits the time after the
 * delay into a loop number and a position in that loop, and Show applies yoyo and easing before
 * handing over to the derived class's Render. Callbacks run in the middle of this and may kill the
 * tween, so killed_ is tested again after them.
 */
#include "packages/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tween {

namespace {
constexpr int kMostLoopsPerStep = 1000;  ///< loop ends called back within one step; a longer jump skips the rest
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero loops still play once and a negative count is endless: SetLoops(0) stores 1,
    // SetLoops(-5) stores kInfinite.
    loops_ = loops < 0 ? kInfinite : std::max(loops, 1);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}
Tween& Tween::SetPhysicsStep(bool physicsStep) {
    physicsStep_ = physicsStep;
    return *this;
}
Tween& Tween::SetTarget(engine::Ref<engine::Tracked> target) {
    target_ = target;
    hasTarget_ = true;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> call) {
    onStart_ = std::move(call);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> call) {
    onUpdate_ = std::move(call);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> call) {
    onStepComplete_ = std::move(call);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> call) {
    onComplete_ = std::move(call);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> call) {
    onKill_ = std::move(call);
    return *this;
}

float Tween::FullDuration() const {
    if (loops_ == kInfinite) return std::numeric_limits<float>::infinity();
    return delay_ + Duration() * static_cast<float>(loops_);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !TargetGone()) {
        // An endless tween has no end to go to, so it shows the end of its current loop, without
        // calling OnComplete.
        if (loops_ == kInfinite)
            Show(Duration(), completedLoops_);
        else
            Goto(FullDuration());
    }
    if (killed_) return;  // completing killed it
    killed_ = true;
    if (onKill_) onKill_();
}

void Tween::Quit() { killed_ = true; }

void Tween::Advance(float seconds) {
    if (killed_ || paused_ || !std::isfinite(seconds)) return;
    Goto(elapsed_ + std::max(seconds, 0.0f));
}

void Tween::Show(float cycleTime, int loop) {
    if (TargetGone()) {
        Quit();
        return;
    }
    float duration = Duration();
    bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    float progress = backwards ? duration - cycleTime : cycleTime;
    // The eased fraction is scaled back to seconds for Render. With a duration of 2, cycleTime 0.5
    // in a backward loop gives progress 1.5, which is 0.75 of the way. A zero duration skips the
    // division.
    float eased = duration > 0 ? Eased(ease_, progress / duration) * duration : duration;
    if (!started_) {
        started_ = true;
        if (onStart_) onStart_();
        if (killed_) return;
    }
    Render(eased, loop);
    if (onUpdate_ && !killed_) onUpdate_();
}

void Tween::Goto(float seconds) {
    if (killed_ || !std::isfinite(seconds)) return;
    if (TargetGone()) {
        Quit();
        return;
    }
    if (seconds < elapsed_ && seconds <= delay_ + Duration()) {
        // Going back into the first loop (a sequence running backwards): forget how far it had got.
        completed_ = false;
        completedLoops_ = 0;
    }
    elapsed_ = std::max(seconds, 0.0f);
    // Once started, a rewind into the delay goes on and shows time 0 of the first loop.
    if (elapsed_ < delay_ && !started_) return;
    float duration = Duration();
    float time = std::max(elapsed_ - delay_, 0.0f);
    // With delay 0.5, duration 2 and 3 loops, second 5 gives time 4.5: loop 2 at 0.5. Second 6.5
    // gives loop 3, so it is finished and shows loop 2 at its full duration.
    int loop = duration > 0 ? static_cast<int>(std::floor(time / duration)) : loops_;
    bool finished = loops_ != kInfinite && loop >= loops_;
    if (finished) loop = loops_ - 1;
    // Call back the end of each loop passed on the way, in order.
    int passes = 0;
    while (completedLoops_ < loop && passes++ < kMostLoopsPerStep) {
        Show(duration, completedLoops_);
        if (killed_) return;
        ++completedLoops_;
        if (onStepComplete_) onStepComplete_();
        if (killed_) return;
    }
    completedLoops_ = std::max(completedLoops_, loop);
    Show(finished ? duration : time - static_cast<float>(loop) * duration, loop);
    // A sequence calls Goto on its ended parts at each render; completed_ keeps OnComplete from
    // repeating.
    if (killed_ || !finished || completed_) return;
    completed_ = true;
    completedLoops_ = loops_;
    if (onStepComplete_) onStepComplete_();
    Finish();
}

void Tween::Finish() {
    if (onComplete_ && !killed_) onComplete_();
    // A part stays unkilled so that its sequence can rewind or loop it.
    if (inSequence_ || killed_) return;
    killed_ = true;
    if (onKill_) onKill_();
}

}  // namespace tween
