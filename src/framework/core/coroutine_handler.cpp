/*
 * Starts routines on one of two runners and builds timed calls out of them. A timed call passes
 * from DelayedCallHandler to StartWait, which pairs a wait with the callback, and on to Start,
 * which picks the runner. The scene runner is made on first use and again after the old one is
 * gone.
 */
#include "framework/core/coroutine_handler.h"

#include <memory>
#include <stdexcept>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "framework/core/catched_exception.h"
#include "framework/core/next_frame_call.h"

namespace framework {

static engine::Ref<CoroutineHandler::ForThisScene> sceneRunner;

engine::Component& CoroutineHandler::SceneRunner() {
    // A runner already being destroyed may still be reachable through the ref, so it is replaced
    // too; routines started on it would end with it.
    if (!sceneRunner || sceneRunner->Destroying()) {
        engine::Object& object = engine::NewObject("CoroutineOnScene");
        sceneRunner = &object.Add<ForThisScene>();
    }
    return *sceneRunner;
}

engine::RoutineHandle CoroutineHandler::Start(engine::Routine routine, bool bindOnScene) {
    // The cast gives both branches the same type, Component&, which the conditional needs to yield
    // a reference.
    engine::Component& runner = bindOnScene ? SceneRunner() : static_cast<engine::Component&>(CheckAgent());
    return runner.StartRoutine(routine);
}

void CoroutineHandler::Stop(engine::RoutineHandle handle) {
    if (!handle) return;
    // A handle doesn't say here which runner it belongs to, so both are asked. Instance is used
    // rather than CheckAgent so that stopping never creates an agent.
    if (CoroutineHandler* agent = Instance()) agent->StopRoutine(handle);
    if (sceneRunner) sceneRunner->StopRoutine(handle);
}

void CoroutineHandler::StopAllOnScene() {
    if (sceneRunner) sceneRunner->StopAllRoutines();
}

engine::Routine CoroutineHandler::InstructionCallback(Instruction instruction, std::function<void()> callback,
                                                      bool repeating) {
    // Held by pointer: the routine keeps them for its whole life, however often the wait repeats.
    auto wait = std::make_shared<Instruction>(std::move(instruction));
    auto call = std::make_shared<std::function<void()>>(std::move(callback));
    return RunInstruction(wait, call, repeating);
}

// The pointers are taken by value because a coroutine copies its parameters into its frame;
// references could dangle once InstructionCallback returns.
engine::Routine CoroutineHandler::RunInstruction(std::shared_ptr<Instruction> instruction,
                                                 std::shared_ptr<std::function<void()>> callback, bool repeating) {
    do {
        co_await (*instruction)();
        // The guard swallows a throw, so a repeating call goes on to its next wait after a failed
        // callback.
        CatchedException::Guard("CoroutineHandler", *callback);
    } while (repeating);
}

engine::RoutineHandle CoroutineHandler::Start(Instruction instruction, std::function<void()> callback, bool bindOnScene,
                                              bool repeating) {
    return Start(InstructionCallback(std::move(instruction), std::move(callback), repeating), bindOnScene);
}

engine::Routine CoroutineHandler::WaitRealtime(double delay) { co_await engine::RealSeconds(delay); }

static engine::Routine WaitScaled(double delay) { co_await engine::Seconds(delay); }

CoroutineHandler::Instruction CoroutineHandler::Delay(double seconds, bool realtime) {
    // The lambda is no coroutine itself: it passes its captured delay as an argument, so each call
    // gives a new routine with its own copy.
    if (realtime) return [seconds] { return WaitRealtime(seconds); };
    return [seconds] { return WaitScaled(seconds); };
}

engine::RoutineHandle CoroutineHandler::StartWait(double seconds, bool realtime, std::function<void()> callback,
                                                  bool bindOnScene, bool repeating) {
    return Start(Delay(seconds, realtime), std::move(callback), bindOnScene, repeating);
}

namespace DelayedCallHandler {
engine::RoutineHandle Invoke(std::function<void()> callback, float seconds, bool realtime, bool undestroyable) {
    if (!callback) throw std::invalid_argument("callback");
    // With a frame of 0.016 s, a delay of 0.01 takes the queue and 0.5 starts a wait. The queued
    // call can't be cancelled through the empty handle, which Stop ignores.
    if (seconds < engine::Time::Delta()) {
        NextFrameCall::Add(std::move(callback));
        return {};
    }
    return CoroutineHandler::StartWait(seconds, realtime, std::move(callback), !undestroyable, false);
}

engine::RoutineHandle InvokeRepeating(std::function<void()> callback, float rate, bool realtime, bool undestroyable) {
    if (!callback) throw std::invalid_argument("callback");
    if (rate <= 0) throw std::invalid_argument("repeat_rate cannot be zero");
    // Binding to the scene is the opposite of undestroyable, hence the negation.
    return CoroutineHandler::StartWait(rate, realtime, std::move(callback), !undestroyable, true);
}
}  // namespace DelayedCallHandler

}  // namespace framework
