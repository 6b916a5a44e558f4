#pragma once

#include <functional>

#include "engine/scene/routine.h"
#include "framework/core/agent_object.h"

namespace framework {

/// Runs routines for code that has no component of its own: on the persistent service container, or on an object
/// of the active scene ("CoroutineOnScene") whose routines end with that scene.
class CoroutineHandler : public AgentObject<CoroutineHandler> {
public:
    /// The scene-bound runner.
    class ForThisScene : public engine::Component {};

    static engine::RoutineHandle Start(engine::Routine routine, bool bindOnScene = false);
    static engine::RoutineHandle StartOnScene(engine::Routine routine) { return Start(routine, true); }
    /// Stops it wherever it runs; an empty handle does nothing.
    static void Stop(engine::RoutineHandle handle);
    static void StopAllOnScene();
    /// Calls `callback` after `seconds` (real or scaled), once or every `seconds` when `repeating`.
    static engine::RoutineHandle StartWait(double seconds, bool realtime, std::function<void()> callback,
                                           bool bindOnScene, bool repeating);

private:
    static engine::Component& SceneRunner();
};

/// Delayed calls on the routine runners. A call with `undestroyable` survives scene loads; others end with the scene.
namespace DelayedCallHandler {
/// Once after `seconds`; a delay shorter than this frame goes to the next-frame queue instead and gives no handle.
/// An empty callback throws std::invalid_argument.
engine::RoutineHandle Invoke(std::function<void()> callback, float seconds, bool realtime, bool undestroyable);
/// Every `rate` seconds, the first after one period. A rate of 0 or less throws std::invalid_argument.
engine::RoutineHandle InvokeRepeating(std::function<void()> callback, float rate, bool realtime, bool undestroyable);
inline engine::RoutineHandle DelayedCall(std::function<void()> callback, float seconds, bool undestroyable = false) {
    return Invoke(std::move(callback), seconds, true, undestroyable);
}
inline engine::RoutineHandle DelayedCallScaled(std::function<void()> callback, float seconds,
                                               bool undestroyable = false) {
    return Invoke(std::move(callback), seconds, false, undestroyable);
}
inline void StopDelayedCall(engine::RoutineHandle handle) { CoroutineHandler::Stop(handle); }
}  // namespace DelayedCallHandler

}  // namespace framework
