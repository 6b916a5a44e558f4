#pragma once

#include <functional>
#include <memory>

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
    /// What a timed call waits for, made afresh for each repetition: an engine wait or a routine.
    using Instruction = std::function<engine::Routine()>;
    /// Waits for `instruction`, then calls `callback` (a throw is logged under "CoroutineHandler"); with
    /// `repeating`, waits and calls again without end. Not started.
    static engine::Routine InstructionCallback(Instruction instruction, std::function<void()> callback, bool repeating);
    static engine::RoutineHandle Start(Instruction instruction, std::function<void()> callback, bool bindOnScene,
                                       bool repeating);
    /// Until `delay` seconds of unscaled time have passed from its start.
    static engine::Routine WaitRealtime(double delay);
    /// A wait of `seconds`, of real time or of game time.
    static Instruction Delay(double seconds, bool realtime);
    /// Calls `callback` after `seconds` (real or scaled), once or every `seconds` when `repeating`.
    static engine::RoutineHandle StartWait(double seconds, bool realtime, std::function<void()> callback,
                                           bool bindOnScene, bool repeating);

private:
    static engine::Component& SceneRunner();
    static engine::Routine RunInstruction(std::shared_ptr<Instruction> instruction,
                                          std::shared_ptr<std::function<void()>> callback, bool repeating);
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
