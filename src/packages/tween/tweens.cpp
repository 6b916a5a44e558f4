/*
 * Keeps the running tweens in one process-wide list and advances them from two loop systems, one
 * per frame and one per physics step. Adopt appends to the list, and Detach empties a slot when a
 * sequence takes the tween over. Killing only marks a tween; Sweep frees it later. During an
 * update slots may be added or emptied but not erased, so the walk's indexes keep their meaning.
 */
#include "packages/tween/tweens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "engine/scene/transform.h"

namespace tween::Tweens {

namespace {

constexpr const char* kSystemName = "tweens";
constexpr const char* kPhysicsSystemName = "tweens.physics";

struct Running {
    std::vector<std::unique_ptr<Tween>> tweens;  ///< a slot empties when a sequence takes its tween
    bool hooked = false;
    bool updating = false;
};

Running& R() {
    static Running& running = *new Running;  // never freed: tweens may be killed from static destructors
    return running;
}

/// Frees finished, killed and handed-over tweens, unless the list is being walked.
void Sweep() {
    // A callback may kill tweens while Advance is still running on one of them; erasing here would
    // destroy that object under its own call.
    if (R().updating) return;
    std::erase_if(R().tweens, [](const std::unique_ptr<Tween>& tween) { return !tween || tween->Killed(); });
}

template <class T>
ValueTween<T>& TransformTween(engine::Transform& transform, T end, float duration, T (engine::Transform::*get)() const,
                              void (engine::Transform::*set)(T)) {
    engine::Transform* place = &transform;  // followed only while the target lives
    return To<T>(
        engine::Ref<engine::Tracked>(place), [place, get] { return (place->*get)(); },
        [place, set](const T& value) { (place->*set)(value); }, end, duration);
}

}  // namespace

Tween& Adopt(std::unique_ptr<Tween> tween) {
    Running& running = R();
    if (!running.hooked) {
        running.hooked = true;
        engine::Loop::AddSystem(engine::Loop::Phase::FrameBegin, kSystemName,
                                [] { Update(engine::Time::Delta(), engine::Time::UnscaledDelta()); });
        // Once a step, before or after the world's own: either way each step takes up one step's share of a move.
        engine::Loop::AddSystem(engine::Loop::Phase::PhysicsSimulate, kPhysicsSystemName,
                                [] { StepPhysics(engine::Time::PhysicsStep()); });
    }
    // The returned reference is to the tween itself, not to its slot, so it survives the list
    // growing.
    running.tweens.push_back(std::move(tween));
    return *running.tweens.back();
}

// The position is not read here: the getter first runs at the first render, so a delayed move
// starts from wherever the transform stands once the delay is over.
ValueTween<engine::Vec3>& Move(engine::Transform& transform, engine::Vec3 end, float duration) {
    return TransformTween<engine::Vec3>(transform, end, duration, &engine::Transform::Position,
                                        &engine::Transform::SetPosition);
}
ValueTween<engine::Vec3>& MoveLocal(engine::Transform& transform, engine::Vec3 end, float duration) {
    return TransformTween<engine::Vec3>(transform, end, duration, &engine::Transform::LocalPosition,
                                        &engine::Transform::SetLocalPosition);
}
ValueTween<engine::Vec3>& Scale(engine::Transform& transform, engine::Vec3 end, float duration) {
    return TransformTween<engine::Vec3>(transform, end, duration, &engine::Transform::LocalScale,
                                        &engine::Transform::SetLocalScale);
}
// Follows a slerp between the two rotations. Played on its own with incremental loops it repeats
// the same turn, because Offset is zero for quaternions.
ValueTween<engine::Quat>& RotateLocal(engine::Transform& transform, engine::Quat end, float duration) {
    return TransformTween<engine::Quat>(transform, end, duration, &engine::Transform::LocalRotation,
                                        &engine::Transform::SetLocalRotation);
}
// Each component is blended linearly and not clamped, so a back or elastic ease can hand `set`
// values beyond the start or end colour.
ValueTween<engine::Vec4>& Colour(engine::Ref<engine::Tracked> target, std::function<engine::Vec4()> get,
                                 std::function<void(const engine::Vec4&)> set, engine::Vec4 end, float duration) {
    return To<engine::Vec4>(target, std::move(get), std::move(set), end, duration);
}

Sequence& NewSequence() { return static_cast<Sequence&>(Adopt(std::make_unique<Sequence>())); }

int Kill(const engine::Tracked& target, bool complete) {
    int killed = 0;
    auto& tweens = R().tweens;
    // Walks by index and reads the size anew each time, because callbacks run by Kill may append
    // tweens and move the list's storage.
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (!tweens[i] || tweens[i]->Killed()) continue;
        Tween& tween = *tweens[i];
        if (tween.TargetIs(target)) {
            tween.Kill(complete);
            ++killed;
        } else if (auto* sequence = dynamic_cast<Sequence*>(&tween)) {
            // Reached only if the sequence itself is not aimed at the target. `complete` is not
            // passed on: parts stop where they are.
            killed += sequence->KillInside(target);
        }
    }
    Sweep();
    return killed;
}

// Looks at the ids in the running list only; a part inside a sequence is not found by its id.
int KillById(std::string_view id, bool complete) {
    int killed = 0;
    auto& tweens = R().tweens;
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (!tweens[i] || tweens[i]->Killed() || tweens[i]->Id() != id) continue;
        tweens[i]->Kill(complete);
        ++killed;
    }
    Sweep();
    return killed;
}

// Runs OnKill for each listed tween without completing it. A sequence's parts are freed along with
// it, and their own OnKill is not called.
void KillAll() {
    auto& tweens = R().tweens;
    for (size_t i = 0; i < tweens.size(); ++i)
        if (tweens[i]) tweens[i]->Kill();
    Sweep();
}

int Count() {
    return static_cast<int>(
        std::count_if(R().tweens.begin(), R().tweens.end(),
                      [](const std::unique_ptr<Tween>& tween) { return tween && !tween->Killed(); }));
}

namespace {
/// Advances the running tweens of one clock; a tween's calls may start new tweens, which wait for the next round.
void AdvanceEach(bool physicsStep, float scaledSeconds, float unscaledSeconds) {
    auto& tweens = R().tweens;
    // Restoring the earlier value, not false, matters when a callback calls Update: the inner
    // round must not let Sweep erase slots under the outer walk.
    const bool nested = R().updating;
    R().updating = true;
    // Fixed before the walk: if the list holds 3 tweens and the first adds another, index 3 is
    // left for the next round.
    size_t count = tweens.size();
    for (size_t i = 0; i < count && i < tweens.size(); ++i) {
        Tween* tween = tweens[i].get();
        if (tween && tween->OnPhysicsStep() == physicsStep)
            tween->Advance(tween->Unscaled() ? unscaledSeconds : scaledSeconds);
    }
    R().updating = nested;
    Sweep();
}
}  // namespace

void Update(float scaledSeconds, float unscaledSeconds) { AdvanceEach(false, scaledSeconds, unscaledSeconds); }

// Both clocks get the same seconds, so SetUnscaled makes no difference to a tween on the physics
// step.
void StepPhysics(float seconds) { AdvanceEach(true, seconds, seconds); }

// Returns null if the tween is not in the list, for example when a sequence already holds it;
// Sequence::Place then leaves its timeline unchanged.
std::unique_ptr<Tween> Detach(Tween& tween) {
    auto& tweens = R().tweens;
    for (auto& owned : tweens) {
        if (owned.get() != &tween) continue;
        std::unique_ptr<Tween> taken = std::move(owned);
        return taken;  // the empty slot is swept at the next update
    }
    return nullptr;
}

}  // namespace tween::Tweens
