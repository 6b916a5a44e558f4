#include "packages/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "packages/tween/tweens.h"

namespace tween {

void Sequence::Place(float start, Tween& tween) {
    std::unique_ptr<Tween> owned = Tweens::Detach(tween);
    if (!owned) return;  // already placed in a sequence, or finished
    owned->inSequence_ = true;
    start = std::isfinite(start) ? std::max(start, 0.0f) : 0.0f;
    float length = owned->FullDuration();
    if (!std::isfinite(length)) length = owned->Duration();  // an endless part counts one loop
    duration_ = std::max(duration_, start + length);
    lastStart_ = start;
    parts_.push_back({start, std::move(owned)});
}

Sequence& Sequence::Append(Tween& tween) {
    Place(duration_, tween);
    return *this;
}
Sequence& Sequence::Join(Tween& tween) {
    Place(lastStart_, tween);
    return *this;
}
Sequence& Sequence::Insert(float time, Tween& tween) {
    Place(time, tween);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (std::isfinite(seconds) && seconds > 0) duration_ += seconds;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> call) { return InsertCallback(duration_, std::move(call)); }
Sequence& Sequence::InsertCallback(float time, std::function<void()> call) {
    time = std::isfinite(time) ? std::max(time, 0.0f) : 0.0f;
    calls_.push_back({time, std::move(call)});
    std::stable_sort(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) { return a.time < b.time; });
    duration_ = std::max(duration_, time);
    return *this;
}

int Sequence::KillInside(const engine::Tracked& target) {
    int killed = 0;
    for (Part& part : parts_) {
        if (part.tween->Killed()) continue;
        if (part.tween->TargetIs(target)) {
            part.tween->Kill();
            ++killed;
        } else if (auto* inner = dynamic_cast<Sequence*>(part.tween.get())) {
            killed += inner->KillInside(target);
        }
    }
    return killed;
}

void Sequence::Rebase() {
    for (Part& part : parts_)
        if (!part.tween->Killed()) part.tween->Rebase();
}

void Sequence::Render(float time, int loop) {
    time = std::clamp(time, 0.0f, duration_);
    // Each incremental pass starts from where the last one left every value.
    if (loopType_ == LoopType::Incremental && shownLoop_ >= 0 && loop > shownLoop_) Rebase();
    if (shownLoop_ >= 0 && loop != shownLoop_ && loopType_ != LoopType::Yoyo) shown_ = -1;  // it starts again
    shownLoop_ = loop;
    float previous = shown_;
    bool forward = time >= previous;
    shown_ = time;

    // Parts may share a value. The one under way has the last word, then the one that ended last; parts still to
    // come are shown at their start (if they have been reached before), the nearest last.
    auto local = [&](const Part& part) { return time - part.start; };
    auto ended = [&](const Part& part) { return local(part) >= part.tween->FullDuration(); };
    for (size_t i = parts_.size(); i-- > 0;) {
        Part& part = parts_[i];
        if (!part.tween->Killed() && local(part) < 0 && part.tween->Started()) part.tween->Goto(0);
    }
    for (Part& part : parts_)
        if (!part.tween->Killed() && local(part) >= 0 && ended(part)) part.tween->Goto(local(part));
    for (Part& part : parts_)
        if (!part.tween->Killed() && local(part) >= 0 && !ended(part)) part.tween->Goto(local(part));

    if (forward) {
        for (size_t i = 0; i < calls_.size(); ++i)
            if (calls_[i].time > previous && calls_[i].time <= time && calls_[i].call) calls_[i].call();
    } else {
        for (size_t i = calls_.size(); i-- > 0;)
            if (calls_[i].time >= time && calls_[i].time < previous && calls_[i].call) calls_[i].call();
    }
}

}  // namespace tween
