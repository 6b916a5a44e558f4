#pragma once

#include <functional>

#include "engine/math/vector.h"
#include "packages/tween/tween.h"

namespace tween {

/// The point a fraction `t` of the way from `a` to `b` (beyond 0..1 for overshooting eases).
template <class T>
T Interpolate(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
inline engine::Quat Interpolate(const engine::Quat& a, const engine::Quat& b, float t) {
    return glm::slerp(a, b, t);
}

/// Carries on by the same change `loop` times over (incremental loops).
template <class T>
T Offset(const T& start, const T& end, int loop) {
    return (end - start) * static_cast<float>(loop);
}
template <>
inline engine::Quat Offset(const engine::Quat&, const engine::Quat&, int) {
    return engine::Quat(0, 0, 0, 0);  // rotations repeat rather than add up
}

/// `end` moved on by the change from `start` to it, from `current`: the next pass of an incremental loop.
template <class T>
T Continued(const T& start, const T& end, const T& current) {
    return current + (end - start);
}
template <>
inline engine::Quat Continued(const engine::Quat& start, const engine::Quat& end, const engine::Quat& current) {
    return current * (glm::inverse(start) * end);
}

/// Moves one value (a float, vector, colour or rotation) from where it is at the start to `end`.
template <class T>
class ValueTween : public Tween {
public:
    using Get = std::function<T()>;
    using Set = std::function<void(const T&)>;

    ValueTween(Get get, Set set, T end, float duration)
        : get_(std::move(get)), set_(std::move(set)), end_(end), duration_(duration > 0 ? duration : 0) {}

    /// Starts from `start` instead of the value it finds.
    ValueTween& From(T start) {
        start_ = start;
        hasStart_ = true;
        return *this;
    }
    /// `end` is a change from the start value rather than a value.
    ValueTween& Relative() {
        relative_ = true;
        return *this;
    }
    float Duration() const override { return duration_; }

private:
    void Rebase() override {
        if (!captured_) return;
        T current = get_ ? get_() : end_;
        end_ = Continued(start_, end_, current);
        start_ = current;
    }
    void Render(float time, int loop) override {
        if (!captured_) {
            captured_ = true;
            if (!hasStart_ && get_) start_ = get_();
            if (relative_) end_ = start_ + end_;
        }
        float t = duration_ > 0 ? time / duration_ : 1;
        T value = Interpolate(start_, end_, t);
        if (loopType_ == LoopType::Incremental && loop > 0) value = value + Offset(start_, end_, loop);
        set_(value);
    }

    Get get_;
    Set set_;
    T start_{};
    T end_;
    float duration_;
    bool hasStart_ = false;
    bool relative_ = false;
    bool captured_ = false;
};

}  // namespace tween
