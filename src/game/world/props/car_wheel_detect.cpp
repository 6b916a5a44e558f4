#include "game/world/props/car_wheel_detect.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "packages/tween/tweens.h"

namespace {
constexpr float kWindUp = 0.1f;  ///< of the offset, the other way, before the move
}  // namespace

bool CarWheelDetect::IsTagMatch(const std::string& tag) const {
    return std::find(triggerTags.begin(), triggerTags.end(), tag) != triggerTags.end();
}

void CarWheelDetect::OnTriggerEnter(engine::Collider& other) {
    if (!_isProcessing && IsTagMatch(other.Owner().tag)) StartAnimation();
}

void CarWheelDetect::OnPhysicsStep() {
    if (useDistanceDetection && !_isProcessing) CheckProximity();
}

void CarWheelDetect::CheckProximity() {
    if (triggerTags.empty()) return;
    const engine::Vec3 pivot = proximityPivot ? proximityPivot->Position() : Place().Position();
    for (const std::string& tag : triggerTags)
        for (engine::Object* each : engine::FindAllWithTag(tag))
            if (glm::distance(each->Position(), pivot) <= detectionRadius) {
                StartAnimation();
                return;
            }
}

void CarWheelDetect::StartAnimation() {
    _isProcessing = true;
    engine::Transform& prop = Place();
    tween::Sequence& steps = tween::Tweens::NewSequence();
    if (animationType == AnimationType::Move) {
        const engine::Vec3 s = prop.LocalPosition(), o = targetMove;
        steps.Append(tween::Tweens::MoveLocal(prop, s - kWindUp * o, duration * 0.5f))
            .Append(tween::Tweens::MoveLocal(prop, s + o, duration))
            .Append(tween::Tweens::MoveLocal(prop, s, duration));
    } else {
        const engine::Vec3 s = prop.LocalEulerAngles(), o = targetRotate;
        steps.Append(tween::Tweens::RotateLocal(prop, engine::FromEuler(s - kWindUp * o), duration * 0.5f))
            .Append(tween::Tweens::RotateLocal(prop, engine::FromEuler(s + o), duration))
            .Append(tween::Tweens::RotateLocal(prop, engine::FromEuler(s), duration));
    }
    engine::Ref<CarWheelDetect> self(this);
    steps.SetDelay(delayTime);
    // A prop with a body (a spring plate) moves at every physics step: moved once a frame, it would jump a frame's
    // way within one step and kick what stands on it at several times its speed.
    steps.SetPhysicsStep();
    steps.SetEase(easeType);
    steps.SetTarget(engine::Ref<engine::Tracked>(this));
    steps.OnComplete([self] {
        if (CarWheelDetect* detector = self.Get()) detector->_isProcessing = false;
    });
}
