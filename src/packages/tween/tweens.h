#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "packages/tween/sequence.h"
#include "packages/tween/value_tween.h"

namespace engine {
class Transform;
}

namespace tween {

/// The running tweens. They advance once a frame, before the frame step, on scaled or unscaled time; those set to
/// the physics step advance after each physics step instead, by its time.
namespace Tweens {

/// Takes ownership of a new tween and starts running it.
Tween& Adopt(std::unique_ptr<Tween> tween);

/// Tweens whatever `get`/`set` reach on `target` towards `end`; it ends quietly when `target` dies.
template <class T>
ValueTween<T>& To(engine::Ref<engine::Tracked> target, std::function<T()> get, std::function<void(const T&)> set, T end,
                  float duration) {
    auto made = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    made->SetTarget(target);
    return static_cast<ValueTween<T>&>(Adopt(std::move(made)));
}
/// Tweens a field of `owner` (or of something that dies with it) towards `end`.
template <class T>
ValueTween<T>& To(engine::Tracked& owner, T& field, T end, float duration) {
    T* value = &field;  // written only while the owner lives
    return To<T>(
        engine::Ref<engine::Tracked>(owner), [value] { return *value; }, [value](const T& next) { *value = next; }, end,
        duration);
}
/// Tweens a value that belongs to no object, from `from` to `to`.
template <class T>
ValueTween<T>& Value(T from, T to, float duration, std::function<void(const T&)> set) {
    auto made = std::make_unique<ValueTween<T>>(nullptr, std::move(set), to, duration);
    made->From(from);
    return static_cast<ValueTween<T>&>(Adopt(std::move(made)));
}

ValueTween<engine::Vec3>& Move(engine::Transform& transform, engine::Vec3 end, float duration);
ValueTween<engine::Vec3>& MoveLocal(engine::Transform& transform, engine::Vec3 end, float duration);
ValueTween<engine::Vec3>& Scale(engine::Transform& transform, engine::Vec3 end, float duration);
ValueTween<engine::Quat>& RotateLocal(engine::Transform& transform, engine::Quat end, float duration);
/// A colour (linear RGBA) reached through `get`/`set` on `target`.
ValueTween<engine::Vec4>& Colour(engine::Ref<engine::Tracked> target, std::function<engine::Vec4()> get,
                                 std::function<void(const engine::Vec4&)> set, engine::Vec4 end, float duration);

Sequence& NewSequence();

/// Kills every tween aimed at `target` (inside sequences too); returns how many.
int Kill(const engine::Tracked& target, bool complete = false);
int KillById(std::string_view id, bool complete = false);
void KillAll();
/// Running tweens, not counting those inside sequences.
int Count();

/// Advances every tween but those on the physics step; a frame system calls it with the frame's scaled and unscaled
/// seconds.
void Update(float scaledSeconds, float unscaledSeconds);
/// Advances the tweens on the physics step; a physics system calls it with the step's seconds.
void StepPhysics(float seconds);

/// Removes a tween from the running list and hands it over (to a sequence); engine-internal to the package.
std::unique_ptr<Tween> Detach(Tween& tween);

}  // namespace Tweens

}  // namespace tween
