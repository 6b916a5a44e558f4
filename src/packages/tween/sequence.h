#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "packages/tween/tween.h"

namespace tween {

/// Tweens and calls laid out on one timeline, played (and looped) as one tween.
class Sequence : public Tween {
public:
    Sequence() { ease_ = Ease::Linear; }

    /// Puts `tween` after everything so far; the sequence takes it over from the tween system.
    Sequence& Append(Tween& tween);
    /// Starts `tween` with the last appended or joined one.
    Sequence& Join(Tween& tween);
    /// Starts `tween` at `time` seconds into the sequence.
    Sequence& Insert(float time, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float time, std::function<void()> call);

    float Duration() const override { return duration_; }
    /// Kills the tweens inside it whose target is `target`; the sequence plays on without them.
    int KillInside(const engine::Tracked& target);

private:
    struct Part {
        float start;
        std::unique_ptr<Tween> tween;
    };
    struct Call {
        float time;
        std::function<void()> call;
    };
    void Render(float time, int loop) override;
    void Rebase() override;
    void Place(float start, Tween& tween);

    std::vector<Part> parts_;
    std::vector<Call> calls_;
    float duration_ = 0;
    float lastStart_ = 0;
    float shown_ = -1;  ///< the timeline position last shown; -1 before the first
    int shownLoop_ = -1;
};

}  // namespace tween
