#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "packages/tween/ease.h"
#include "packages/tween/sequence.h"

/// How a step-list sequence advances.
enum class TweenUpdateType {
    Normal,    ///< every frame, on game time
    Unscaled,  ///< every frame, on real time: on through pauses and slow motion
};

/// Moving scenery without code per object: phases of steps, played one after another as one sequence, by default
/// for ever. The three kinds (position, rotation, scale) share this frame; each says what one step does.
template <class Step>
class StepTweens : public engine::Component {
public:
    /// A named list of steps; the name is for whoever lays the scene out.
    struct Phase {
        std::string Name = "Новая фаза";
        std::vector<Step> Steps;
    };

    std::vector<Phase> _activeSequence;
    bool _playOnEnable = true;
    bool _autoKillOnDisable = true;
    int _loops = -1;  ///< passes of the whole chain; -1 for ever
    tween::LoopType _loopType = tween::LoopType::Restart;
    TweenUpdateType _updateType = TweenUpdateType::Normal;

    /// Builds the chain afresh from the lists and plays it, from wherever the object stands.
    void BuildAndPlay();
    /// Kills the running chain where it is, without finishing it.
    void Stop();
    tween::Sequence* GetSequence() const { return _masterSequence.Get(); }

protected:
    void OnEnable() override {
        if (_playOnEnable) BuildAndPlay();
    }
    void OnDisable() override {
        if (_autoKillOnDisable) Stop();
    }
    void OnDestroy() override { Stop(); }

    /// The warning when there is nothing to play.
    virtual std::string EmptyWarning() const = 0;
    /// Seconds waited before the first phase.
    virtual float StartDelay() const { return 0; }
    /// The tween of one step, with its ease and delay set.
    virtual tween::Tween& MakeStep(const Step& step) = 0;

private:
    engine::Ref<tween::Sequence> _masterSequence;
};

struct MoveStep {
    engine::Vec3 TargetPosition{0};
    float Duration = 1;
    tween::Ease EaseType = tween::Ease::InOutQuad;
    float Delay = 0;
    bool IsLocal = true;
    bool IsRelative = false;  ///< the target is a change from where the step starts
};

/// Moves its object through the steps' positions.
class MoveTween : public StepTweens<MoveStep> {
public:
    using MoveSystem = Phase;
    float _startDelay = 0;

protected:
    std::string EmptyWarning() const override;
    float StartDelay() const override { return _startDelay; }
    tween::Tween& MakeStep(const MoveStep& step) override;
};

/// How a rotation step turns.
enum class RotateMode {
    Fast,           ///< the shortest way to the target orientation
    FastBeyond360,  ///< through the angles as given, so 720 degrees is two turns
    WorldAxisAdd,   ///< by the angles given, about the world's axes
    LocalAxisAdd,   ///< by the angles given, about the object's own axes
};

struct RotateStep {
    engine::Vec3 TargetRotation{0};  ///< Euler degrees
    float Duration = 1;
    tween::Ease EaseType = tween::Ease::Linear;
    float Delay = 0;
    ::RotateMode RotationMode = ::RotateMode::Fast;
    bool IsLocal = true;
};

/// Turns its object through the steps' rotations.
class RotateTween : public StepTweens<RotateStep> {
public:
    using RotateSystem = Phase;

protected:
    std::string EmptyWarning() const override;
    tween::Tween& MakeStep(const RotateStep& step) override;
};

struct ScaleStep {
    engine::Vec3 TargetScale{1};
    float Duration = 1;
    tween::Ease EaseType = tween::Ease::InOutQuad;
    float Delay = 0;
};

/// Scales its object through the steps' sizes.
class ScaleTween : public StepTweens<ScaleStep> {
public:
    using ScalingSystem = Phase;

protected:
    std::string EmptyWarning() const override;
    tween::Tween& MakeStep(const ScaleStep& step) override;
};

/// Keeps its object turned as the main camera is, after every frame (billboards of missiles and signs).
class FaceCamera : public engine::Component {
protected:
    void OnLateFrame() override;
};
