#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}

/// Raises, tilts or lowers a part of the car (an active spoiler) through phases chosen by speed. A phase is entered
/// only `speedHysteresis` above its speed and left only that far below it, so the part does not flutter at a
/// threshold, and each change eases over `smoothTime`.
class SpoilerSpeedAnimator : public engine::Component {
public:
    enum class SpoilerEase : int {
        Linear,
        EaseInQuad,
        EaseOutQuad,
        EaseInOutQuad,
        EaseInCubic,
        EaseOutCubic,
        EaseInOutCubic,
        EaseInSine,
        EaseOutSine,
        EaseInOutSine,
        EaseOutElastic,
        EaseOutBounce
    };
    struct SpoilerPhase {
        float speed = 60;                     ///< km/h
        engine::Vec3 localPositionOffset{0};  ///< m, in the parent's frame
        engine::Vec3 localRotationOffset{0};  ///< Euler degrees, in the part's own frame
        SpoilerEase ease = SpoilerEase::EaseInOutQuad;
    };

    std::vector<SpoilerPhase> phases;
    float speedHysteresis = 3;  ///< km/h
    float smoothTime = 0.35f;   ///< s; 0 or less switches at once
    engine::Ref<drive::CarController> car;

    /// The phase for `speed` from the current one (-1: the resting pose before any phase was chosen).
    int GetDesiredIndex(float speed) const;
    static float EvaluateEase(SpoilerEase ease, float t);
    static float EvaluateBounce(float t);
    int TargetIndex() const { return _targetIndex; }
    bool Animating() const { return _isAnimating; }

private:
    void OnCreate() override;
    void OnStart() override { ResolveCar(); }
    void OnLateFrame() override;

    void SortPhases();
    void ResolveCar();
    void BeginTransition(int desiredIndex);
    void TickAnimation();
    void HandleCarChanged(drive::CarController& changed);

    std::vector<SpoilerPhase> _sorted;
    engine::Vec3 _basePosition{0};
    engine::Quat _baseRotation{1, 0, 0, 0};
    engine::Vec3 _committedPosition{0};
    engine::Quat _committedRotation{1, 0, 0, 0};
    int _targetIndex = -1;
    bool _isAnimating = false;
    float _animationTimer = 0;
    engine::Vec3 _startPosition{0};
    engine::Quat _startRotation{1, 0, 0, 0};
    engine::Vec3 _targetPosition{0};
    engine::Quat _targetRotation{1, 0, 0, 0};
    SpoilerEase _activeEase = SpoilerEase::Linear;
};
