#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "packages/tween/ease.h"

namespace tween {

enum class LoopType {
    Restart,      ///< each loop starts again from the start value
    Yoyo,         ///< every other loop runs backwards
    Incremental,  ///< each loop carries on from where the last ended, by the same change
};

/// Something that changes over time: a value tween or a sequence of them. Made by the `Tweens` functions, which own
/// it, and held as an `engine::Ref`: a finished or killed tween is freed and the reference reads as empty. A tween
/// with a target ends quietly, calling nothing, once its target is destroyed.
class Tween : public engine::Tracked {
public:
    static constexpr int kInfinite = -1;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `loops` cycles in all (kInfinite: until killed).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on unscaled time: on through pauses and slow motion.
    Tween& SetUnscaled(bool unscaled = true);
    /// Advances with each physics step, by the step, instead of once a frame: a tween that moves a physics body moves
    /// it a little at every step, so that what stands on the body is pushed at the tween's own speed.
    Tween& SetPhysicsStep(bool physicsStep = true);
    Tween& SetTarget(engine::Ref<engine::Tracked> target);
    Tween& SetId(std::string id);
    Tween& OnStart(std::function<void()> call);
    Tween& OnUpdate(std::function<void()> call);
    Tween& OnStepComplete(std::function<void()> call);  ///< after each loop
    Tween& OnComplete(std::function<void()> call);
    Tween& OnKill(std::function<void()> call);

    /// Stops it for good; with `complete` it first jumps to its end (calling OnComplete).
    void Kill(bool complete = false);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    bool Paused() const { return paused_; }
    bool Killed() const { return killed_; }
    bool Unscaled() const { return unscaled_; }
    bool OnPhysicsStep() const { return physicsStep_; }
    const std::string& Id() const { return id_; }
    /// The target it was given, alive or not.
    bool HasTarget() const { return hasTarget_; }
    bool TargetIs(const engine::Tracked& target) const { return hasTarget_ && target_.Get() == &target; }
    bool TargetGone() const { return hasTarget_ && !target_; }
    /// Has shown itself at least once.
    bool Started() const { return started_; }

    /// Seconds of one loop.
    virtual float Duration() const = 0;
    /// Delay and every loop; infinite for endless loops.
    float FullDuration() const;
    /// Seconds since it started, delay included.
    float Elapsed() const { return elapsed_; }
    int CompletedLoops() const { return completedLoops_; }

    /// Moves its clock on and shows the result; the tween system calls it every frame.
    void Advance(float seconds);
    /// Shows it as it is `seconds` after its start (delay included), calling what it passes on the way.
    void Goto(float seconds);

    ~Tween() override = default;

protected:
    Tween() = default;
    /// Shows the state at `time` (eased, 0..Duration(), beyond for overshooting eases) of loop `loop` (from 0).
    virtual void Render(float time, int loop) = 0;
    /// Inside a sequence that loops incrementally: the next pass carries on from where the last left its value, by
    /// the same change. Nothing for a tween that has not started.
    virtual void Rebase() {}

    Ease ease_ = Ease::OutQuad;
    LoopType loopType_ = LoopType::Restart;
    bool inSequence_ = false;
    friend class Sequence;

private:
    void Show(float cycleTime, int loop);
    void Finish();
    void Quit();

    float delay_ = 0;
    int loops_ = 1;
    bool unscaled_ = false;
    bool physicsStep_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool hasTarget_ = false;
    engine::Ref<engine::Tracked> target_;
    std::string id_;
    float elapsed_ = 0;
    int completedLoops_ = 0;
    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace tween
