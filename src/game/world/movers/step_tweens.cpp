/*
 * Turns lists of timed steps into one tween sequence that plays them end to end. `BuildAndPlay`
 * stops the previous sequence, walks the phases in order and asks the derived class's `MakeStep`
 * for a tween per step, so moving, turning and scaling share the same chaining, looping and
 * stopping. `FaceCamera` stands apart from this and copies the main camera's rotation.
 */
#include "game/world/movers/step_tweens.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "packages/tween/tweens.h"

template <class Step>
void StepTweens<Step>::BuildAndPlay() {
    // Stopping comes before the empty check, so rebuilding from an emptied list also ends what was
    // playing.
    Stop();
    if (_activeSequence.empty()) {
        engine::Log::Warning(EmptyWarning());
        return;
    }
    tween::Sequence& chain = tween::Tweens::NewSequence();
    chain.SetTarget(engine::Ref<engine::Tracked>(Owner()));
    if (_updateType == TweenUpdateType::Unscaled) chain.SetUnscaled();
    if (StartDelay() > 0) chain.AppendInterval(StartDelay());
    // Phases only group the steps: everything goes onto one chain, so two phases of two steps play
    // as four steps in a row.
    for (const Phase& phase : _activeSequence)
        for (const Step& step : phase.Steps) chain.Append(MakeStep(step));
    // Any negative count means endless, not just -1.
    chain.SetLoops(_loops < 0 ? tween::Tween::kInfinite : _loops, _loopType);
    _masterSequence = chain;
}

template <class Step>
void StepTweens<Step>::Stop() {
    if (tween::Sequence* chain = _masterSequence.Get()) chain->Kill();
    _masterSequence = nullptr;
}

// The member bodies are in this source file and not in a header, so these instantiations provide
// the code that other translation units link to. A new step type needs its own line here.
template class StepTweens<MoveStep>;
template class StepTweens<RotateStep>;
template class StepTweens<ScaleStep>;

namespace {

tween::Tween& Timed(tween::Tween& made, tween::Ease ease, float delay) {
    made.SetEase(ease).SetDelay(delay);
    return made;
}

/// A turn by `degrees` about the world's or the object's own axes, added to the orientation the step starts from.
tween::Tween& AddedTurn(engine::Object& object, engine::Vec3 degrees, float duration, bool worldAxes) {
    struct Turn {
        bool started = false;
        engine::Quat start{1, 0, 0, 0};
    };
    // Shared ownership lets every copy of the setter see the same start, however the tween stores
    // its callable.
    auto turn = std::make_shared<Turn>();
    engine::Ref<engine::Object> held = object;
    float progress = 0;
    // The tween runs a plain fraction from 0 to 1; the getter's value never changes and the setter
    // does the turning.
    return tween::Tweens::To<float>(
               held, [progress] { return progress; },
               [held, turn, degrees, worldAxes](const float& t) {
                   // Read on the first update and not when the chain is built, because earlier
                   // steps may have turned the object by then.
                   if (!turn->started) {
                       turn->started = true;
                       turn->start = held->LocalRotation();
                   }
                   // Each update rebuilds the turn from the start instead of adding to the last
                   // one, so rounding does not pile up. For 90 degrees about one axis, a `t` of
                   // 0.5 gives 45.
                   engine::Quat by = engine::FromEuler(degrees * t);
                   held->SetLocalRotation(worldAxes ? by * turn->start : turn->start * by);
               },
               1.0f, duration)
        .From(0);
}

}  // namespace

std::string MoveTween::EmptyWarning() const {
    return "<color=cyan>[MoveTween]</color> На объекте <b>" + Owner().name + "</b> список систем перемещения пуст!";
}

tween::Tween& MoveTween::MakeStep(const MoveStep& step) {
    engine::Object& object = Owner();
    auto& move = step.IsLocal ? tween::Tweens::MoveLocal(object, step.TargetPosition, step.Duration)
                              : tween::Tweens::Move(object, step.TargetPosition, step.Duration);
    if (step.IsRelative) move.Relative();
    return Timed(move, step.EaseType, step.Delay);
}

std::string RotateTween::EmptyWarning() const {
    return "<color=orange>[RotateTween]</color> На объекте <b>" + Owner().name + "</b> список систем пуст!";
}

tween::Tween& RotateTween::MakeStep(const RotateStep& step) {
    engine::Object& object = Owner();
    engine::Ref<engine::Object> held = object;
    switch (step.RotationMode) {
        case RotateMode::FastBeyond360:
            // Angles are interpolated as plain numbers, so going from 0 to 720 makes two full
            // turns, which a quaternion target could not express.
            return Timed(step.IsLocal ? tween::Tweens::To<engine::Vec3>(
                                            held, [held] { return held->LocalEulerAngles(); },
                                            [held](const engine::Vec3& at) { held->SetLocalEulerAngles(at); },
                                            step.TargetRotation, step.Duration)
                                      : tween::Tweens::To<engine::Vec3>(
                                            held, [held] { return held->EulerAngles(); },
                                            [held](const engine::Vec3& at) { held->SetEulerAngles(at); },
                                            step.TargetRotation, step.Duration),
                         step.EaseType, step.Delay);
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            return Timed(
                AddedTurn(object, step.TargetRotation, step.Duration, step.RotationMode == RotateMode::WorldAxisAdd),
                step.EaseType, step.Delay);
        case RotateMode::Fast:
            break;
    }
    // `Fast` ends up here. A quaternion holds the final orientation and not the number of turns,
    // so a target of 370 degrees ends the same as 10.
    engine::Quat target = engine::FromEuler(step.TargetRotation);
    if (step.IsLocal)
        return Timed(tween::Tweens::RotateLocal(object, target, step.Duration), step.EaseType, step.Delay);
    return Timed(tween::Tweens::To<engine::Quat>(
                     held, [held] { return held->Rotation(); },
                     [held](const engine::Quat& at) { held->SetRotation(at); }, target, step.Duration),
                 step.EaseType, step.Delay);
}

std::string ScaleTween::EmptyWarning() const {
    return "<color=yellow>[ScaleTween]</color> На объекте <b>" + Owner().name + "</b> список систем пуст!";
}

tween::Tween& ScaleTween::MakeStep(const ScaleStep& step) {
    return Timed(tween::Tweens::Scale(Owner(), step.TargetScale, step.Duration), step.EaseType, step.Delay);
}

// Takes the camera's rotation instead of looking at its position, so the object stays parallel to
// the view plane wherever it is on screen. Without a main camera it keeps its last rotation.
void FaceCamera::OnLateFrame() {
    if (engine::Camera* camera = engine::Camera::Main()) Owner().SetRotation(camera->Owner().Rotation());
}
