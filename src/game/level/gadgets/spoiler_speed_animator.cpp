/*
 * Moves a car part between poses chosen by speed. Each late frame finds the car, asks
 * `GetDesiredIndex` for a phase, starts a transition when that differs from `_targetIndex`, and
 * then writes the local pose. Poses are offsets from the one the part had at creation, and phases
 * are read from `_sorted`, a copy made at creation, so later edits to `phases` change nothing.
 */
#include "game/level/gadgets/spoiler_speed_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"
#include "packages/tween/ease.h"

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

void SpoilerSpeedAnimator::OnCreate() {
    Listen(gameplayManager::OnChangeCar, &SpoilerSpeedAnimator::HandleCarChanged);
    _basePosition = _committedPosition = _targetPosition = Owner().LocalPosition();
    _baseRotation = _committedRotation = _targetRotation = Owner().LocalRotation();
    SortPhases();
}

void SpoilerSpeedAnimator::HandleCarChanged(drive::CarController& changed) { car = changed; }

void SpoilerSpeedAnimator::SortPhases() {
    _sorted = phases;
    // A stable sort keeps phases of equal speed in the order they were listed; `GetDesiredIndex`
    // needs rising speeds.
    std::stable_sort(_sorted.begin(), _sorted.end(),
                     [](const SpoilerPhase& a, const SpoilerPhase& b) { return a.speed < b.speed; });
}

// A car already set wins, then one among the parents, then the player's. It runs every late frame,
// so a car that appears later is still found.
void SpoilerSpeedAnimator::ResolveCar() {
    if (car) return;
    if (drive::CarController* own = Owner().GetInParent<drive::CarController>()) {
        car = own;
        return;
    }
    if (gameplayManager* driver = gameplayManager::instance.Get()) car = driver->car;
}

// Gives -1 only when there are no phases. Otherwise it walks up or down from the current phase,
// several at once if the speed jumped. With phases at 60 and 100 and a hysteresis of 3, phase 1
// starts at 103 and is left below 97.
int SpoilerSpeedAnimator::GetDesiredIndex(float speed) const {
    const int count = static_cast<int>(_sorted.size());
    if (count == 0) return -1;
    const int last = count - 1;
    auto at = [this](int index) { return _sorted[static_cast<size_t>(index)].speed; };
    // The first choice has no phase to hold on to, so hysteresis is left out. Speeds below the
    // lowest phase also give 0, so a standing car takes the first phase's pose.
    if (_targetIndex < 0) {
        if (speed <= at(0)) return 0;
        if (speed >= at(last)) return last;
        int chosen = 0;
        for (int index = 0; index < count; ++index)
            if (at(index) <= speed) chosen = index;
        return chosen;
    }
    int k = std::min(_targetIndex, last);
    while (k < last && speed >= at(k + 1) + speedHysteresis) ++k;
    while (k >= 1 && speed < at(k) - speedHysteresis) --k;
    return std::min(k, last);
}

void SpoilerSpeedAnimator::BeginTransition(int desiredIndex) {
    _targetIndex = desiredIndex;
    _startPosition = _committedPosition;
    _startRotation = _committedRotation;
    if (desiredIndex < 0) {
        _targetPosition = _basePosition;
        _targetRotation = _baseRotation;
        _activeEase = SpoilerEase::EaseInOutQuad;
    } else {
        const SpoilerPhase& phase = _sorted[static_cast<size_t>(desiredIndex)];
        _targetPosition = _basePosition + phase.localPositionOffset;
        // Multiplying on the right turns the part about its own axes, after the base rotation.
        _targetRotation = _baseRotation * engine::FromEuler(phase.localRotationOffset);
        _activeEase = phase.ease;
    }
    _animationTimer = 0;
    // Finishing here also spares `TickAnimation` a division by zero.
    if (smoothTime <= 0) {
        Owner().SetLocalPose(_targetPosition, _targetRotation);
        _committedPosition = _targetPosition;
        _committedRotation = _targetRotation;
        _isAnimating = false;
        return;
    }
    _isAnimating = true;
}

void SpoilerSpeedAnimator::TickAnimation() {
    if (!_isAnimating) return;
    _animationTimer += engine::Time::Delta();
    const float t = std::clamp(_animationTimer / smoothTime, 0.0f, 1.0f);
    // The elastic curve goes above 1, and this cap holds the part at its target instead of letting
    // it swing past.
    const float eased = std::clamp(EvaluateEase(_activeEase, t), 0.0f, 1.0f);
    Owner().SetLocalPose(_startPosition + (_targetPosition - _startPosition) * eased,
                         glm::slerp(_startRotation, _targetRotation, eased));
    // The last step writes the exact target, free of rounding in the blend, and commits it as the
    // start of the next transition.
    if (t >= 1) {
        _isAnimating = false;
        Owner().SetLocalPose(_targetPosition, _targetRotation);
        _committedPosition = _targetPosition;
        _committedRotation = _targetRotation;
    }
}

void SpoilerSpeedAnimator::OnLateFrame() {
    ResolveCar();
    const drive::CarController* driven = car.Get();
    // Reversing counts like driving forward, and no car counts as standing still.
    const float speed = driven ? std::fabs(driven->SpeedKmh()) : 0;
    const int desired = GetDesiredIndex(speed);
    if (desired != _targetIndex) BeginTransition(desired);
    TickAnimation();
    // A settled part is written again every frame, which overrides whatever else moved it earlier
    // in the frame.
    if (!_isAnimating) Owner().SetLocalPose(_targetPosition, _targetRotation);
}

float SpoilerSpeedAnimator::EvaluateBounce(float t) { return tween::Eased(tween::Ease::OutBounce, t); }

float SpoilerSpeedAnimator::EvaluateEase(SpoilerEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case SpoilerEase::Linear:
            return t;
        case SpoilerEase::EaseInQuad:
            return tween::Eased(tween::Ease::InQuad, t);
        case SpoilerEase::EaseOutQuad:
            return tween::Eased(tween::Ease::OutQuad, t);
        case SpoilerEase::EaseInOutQuad:
            return tween::Eased(tween::Ease::InOutQuad, t);
        case SpoilerEase::EaseInCubic:
            return tween::Eased(tween::Ease::InCubic, t);
        case SpoilerEase::EaseOutCubic:
            return tween::Eased(tween::Ease::OutCubic, t);
        case SpoilerEase::EaseInOutCubic:
            return tween::Eased(tween::Ease::InOutCubic, t);
        case SpoilerEase::EaseInSine:
            return tween::Eased(tween::Ease::InSine, t);
        case SpoilerEase::EaseOutSine:
            return tween::Eased(tween::Ease::OutSine, t);
        case SpoilerEase::EaseInOutSine:
            return tween::Eased(tween::Ease::InOutSine, t);
        case SpoilerEase::EaseOutElastic:
            // A livelier spring than the tweens' own: it overshoots early and settles within the transition.
            if (t == 0 || t == 1) return t;
            // A sine of period 0.3 around 1, shrinking as 2^(-10t). At t = 0.15 it gives 0.354 * 1
            // + 1 = 1.354; at t = 1 it would give about 1.0005, hence the exact ends above.
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case SpoilerEase::EaseOutBounce:
            return EvaluateBounce(t);
    }
    // Reached only by a value outside the enum, which is then treated as linear.
    return t;
}
