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
    if (!sceneRunner || sceneRunner->Destroying()) {
        engine::Object& object = engine::NewObject("CoroutineOnScene");
        sceneRunner = &object.Add<ForThisScene>();
    }
    return *sceneRunner;
}

engine::RoutineHandle CoroutineHandler::Start(engine::Routine routine, bool bindOnScene) {
    engine::Component& runner = bindOnScene ? SceneRunner() : static_cast<engine::Component&>(CheckAgent());
    return runner.StartRoutine(routine);
}

void CoroutineHandler::Stop(engine::RoutineHandle handle) {
    if (!handle) return;
    if (CoroutineHandler* agent = Instance()) agent->StopRoutine(handle);
    if (sceneRunner) sceneRunner->StopRoutine(handle);
}

void CoroutineHandler::StopAllOnScene() {
    if (sceneRunner) sceneRunner->StopAllRoutines();
}

static engine::Routine WaitAndCall(double seconds, bool realtime, std::shared_ptr<std::function<void()>> callback,
                                   bool repeating) {
    do {
        if (realtime)
            co_await engine::RealSeconds(seconds);
        else
            co_await engine::Seconds(seconds);
        CatchedException::Guard("CoroutineHandler", *callback);
    } while (repeating);
}

engine::RoutineHandle CoroutineHandler::StartWait(double seconds, bool realtime, std::function<void()> callback,
                                                  bool bindOnScene, bool repeating) {
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    return Start(WaitAndCall(seconds, realtime, shared, repeating), bindOnScene);
}

namespace DelayedCallHandler {
engine::RoutineHandle Invoke(std::function<void()> callback, float seconds, bool realtime, bool undestroyable) {
    if (!callback) throw std::invalid_argument("callback");
    if (seconds < engine::Time::Delta()) {
        NextFrameCall::Add(std::move(callback));
        return {};
    }
    return CoroutineHandler::StartWait(seconds, realtime, std::move(callback), !undestroyable, false);
}

engine::RoutineHandle InvokeRepeating(std::function<void()> callback, float rate, bool realtime, bool undestroyable) {
    if (!callback) throw std::invalid_argument("callback");
    if (rate <= 0) throw std::invalid_argument("repeat_rate cannot be zero");
    return CoroutineHandler::StartWait(rate, realtime, std::move(callback), !undestroyable, true);
}
}  // namespace DelayedCallHandler

}  // namespace framework
