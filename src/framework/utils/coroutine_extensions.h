#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace framework {

/// Small pieces of later work, each a routine started on `owner` (it ends with the owner's object). The call is
/// never made inside the call that scheduled it.
namespace CoroutineExtensions {
using Ease = float (*)(float);

engine::RoutineHandle DelayedCall(engine::Component& owner, float delay, std::function<void()> call);
/// In unscaled time: fires while the game is paused by a time scale of 0.
engine::RoutineHandle DelayedCallRealtime(engine::Component& owner, float delay, std::function<void()> call);
/// After the physics step at which the physics clock has passed `delay`.
engine::RoutineHandle DelayedCallFixedUpdate(engine::Component& owner, float delay, std::function<void()> call);
/// At the end of this frame, after drawing.
engine::RoutineHandle NextFrameCall(engine::Component& owner, std::function<void()> call);
/// First after `delay` + `interval`, then every `interval`, in scaled time; never ends by itself.
engine::RoutineHandle RepeatingCall(engine::Component& owner, float delay, float interval, std::function<void()> call);
/// Ends after that many frame ends; its handle is meant to be waited on.
engine::RoutineHandle WaitForEndOfFrames(engine::Component& owner, int frames);
/// Drives a progress from 0 to 1 over `duration` scaled seconds, once per frame end: `onUpdate(ease(t))`, ending
/// with exactly `ease(1)` and then `onComplete`.
engine::RoutineHandle LerpUpdate(engine::Component& owner, float duration, std::function<void(float)> onUpdate,
                                 Ease ease, std::function<void()> onComplete = {});
/// The same once per physics step, counting physics-step time.
engine::RoutineHandle LerpFixedUpdate(engine::Component& owner, float duration, std::function<void(float)> onUpdate,
                                      Ease ease, std::function<void()> onComplete = {});
/// A routine (not started) that ends when every routine of the list has ended.
engine::Routine WaitAll(std::vector<engine::RoutineHandle> handles);
void StopCoroutineIfNotNull(engine::Component& owner, engine::RoutineHandle handle);
/// Waits physics steps until the physics clock reaches `seconds` from now.
engine::Routine WaitForFixedUpdateSeconds(float seconds);

/// Stops a routine of the framework's runners.
void Kill(engine::RoutineHandle handle);
/// On the persistent runner (or the scene's): waits for `target` to end, then calls `complete`.
engine::RoutineHandle OnComplete(engine::RoutineHandle target, std::function<void()> complete, bool bindOnScene);

inline float Linear(float t) { return t; }
}  // namespace CoroutineExtensions

}  // namespace framework
