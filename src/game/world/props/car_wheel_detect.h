#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "packages/tween/ease.h"

/// A prop that jumps or turns (a spring plate, a flap) when a car's wheel touches it or comes near: a short
/// wind-up, the move, and back, after which it can fire again.
class CarWheelDetect : public engine::Component {
public:
    enum class AnimationType { Move = 0, Rotate = 1 };

    AnimationType animationType = AnimationType::Move;
    float delayTime = 0.1f;                         ///< s before the animation
    engine::Vec3 targetMove{0, 1, 0};               ///< local units: offset of a move
    engine::Vec3 targetRotate{0, 45, 0};            ///< degrees: local Euler offset of a turn
    float duration = 1;                             ///< s of each main step
    tween::Ease easeType = tween::Ease::OutBounce;  ///< shapes the whole animation
    std::vector<std::string> triggerTags;           ///< tags that start it
    bool useDistanceDetection = false;              ///< also started by a tagged object within `detectionRadius`
    engine::Ref<engine::Transform> proximityPivot;  ///< centre of the distance test; the prop itself when unset
    float detectionRadius = 2;                      ///< m

    bool Processing() const { return _isProcessing; }
    void StartAnimation();
    bool IsTagMatch(const std::string& tag) const;
    void CheckProximity();

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPhysicsStep() override;
    void OnDisable() override { _isProcessing = false; }

    bool _isProcessing = false;
};
