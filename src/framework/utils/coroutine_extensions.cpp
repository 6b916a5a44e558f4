/*
 * Builds delayed, repeated and eased calls out of small coroutines. Each public starter wraps its
 * callable in a shared pointer, hands it to a private routine and returns the handle it gets from
 * starting that routine on the owner. OnComplete differs in starting its routine through
 * CoroutineHandler, so it is not tied to a component passed by the caller. The private routines
 * differ mainly in the clock or frame event they wait on.
 */
#include "framework/utils/coroutine_extensions.h"

#include <cmath>
#include <memory>

#include "engine/core/time.h"
#include "framework/core/coroutine_handler.h"

namespace framework::CoroutineExtensions {

namespace {
using Call = std::shared_ptr<std::function<void()>>;
using Update = std::shared_ptr<std::function<void(float)>>;

// The routine's parameter shares ownership, so the callable outlives the call that scheduled it.
// Apart from Lerp, the routines call it without a test, so it must not be empty: calling an empty
// std::function throws.
Call Share(std::function<void()> call) { return std::make_shared<std::function<void()>>(std::move(call)); }

engine::Routine AfterScaled(float delay, Call call) {
    co_await engine::Seconds(delay);
    (*call)();
}
engine::Routine AfterReal(float delay, Call call) {
    co_await engine::RealSeconds(delay);
    (*call)();
}
engine::Routine AfterPhysics(float delay, Call call) {
    co_await WaitForFixedUpdateSeconds(delay);
    (*call)();
}
engine::Routine AtEndOfFrame(Call call) {
    co_await engine::EndOfFrame();
    (*call)();
}
// With a delay of 2 and an interval of 0.5 the first call comes after about 2.5 seconds; the loop
// runs until the routine is stopped from outside.
engine::Routine Repeat(float delay, float interval, Call call) {
    co_await engine::Seconds(delay);
    co_await engine::Seconds(interval);
    for (;;) {
        (*call)();
        co_await engine::Seconds(interval);
    }
}
// A count of zero or less ends without waiting for a frame.
engine::Routine FrameEnds(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::EndOfFrame();
}
engine::Routine Lerp(float duration, Update onUpdate, Ease ease, Call onComplete, bool physics) {
    float t = 0;
    // The body runs before the test, so progress 0 is reported even for a duration of 0. With a
    // duration of 0.5 and steps of 0.25 seconds, the updates get ease(0), ease(0.5) and, after the
    // loop, ease(1).
    do {
        if (*onUpdate) (*onUpdate)(ease(t));
        // The step length added here and the wait below must use the same clock, or the progress
        // would not match the duration; `physics` selects both.
        t += (physics ? engine::Time::PhysicsStep() : engine::Time::Delta()) / duration;
        if (physics)
            co_await engine::PhysicsStep();
        else
            co_await engine::EndOfFrame();
    } while (t < 1);  // also ends on a progress that is not a number
    if (*onUpdate) (*onUpdate)(ease(1));
    if (*onComplete) (*onComplete)();
}
engine::Routine AfterRoutine(engine::RoutineHandle target, Call complete) {
    co_await target;
    (*complete)();
}
}  // namespace

engine::Routine WaitForFixedUpdateSeconds(float seconds) {
    double end = engine::Time::PhysicsTime() + seconds;
    while (engine::Time::PhysicsTime() < end) co_await engine::PhysicsStep();
}

engine::RoutineHandle DelayedCall(engine::Component& owner, float delay, std::function<void()> call) {
    return owner.StartRoutine(AfterScaled(delay, Share(std::move(call))));
}
engine::RoutineHandle DelayedCallRealtime(engine::Component& owner, float delay, std::function<void()> call) {
    return owner.StartRoutine(AfterReal(delay, Share(std::move(call))));
}
engine::RoutineHandle DelayedCallFixedUpdate(engine::Component& owner, float delay, std::function<void()> call) {
    return owner.StartRoutine(AfterPhysics(delay, Share(std::move(call))));
}
engine::RoutineHandle NextFrameCall(engine::Component& owner, std::function<void()> call) {
    return owner.StartRoutine(AtEndOfFrame(Share(std::move(call))));
}
engine::RoutineHandle RepeatingCall(engine::Component& owner, float delay, float interval, std::function<void()> call) {
    return owner.StartRoutine(Repeat(delay, interval, Share(std::move(call))));
}
engine::RoutineHandle WaitForEndOfFrames(engine::Component& owner, int frames) {
    return owner.StartRoutine(FrameEnds(frames));
}
engine::RoutineHandle LerpUpdate(engine::Component& owner, float duration, std::function<void(float)> onUpdate,
                                 Ease ease, std::function<void()> onComplete) {
    return owner.StartRoutine(Lerp(duration, std::make_shared<std::function<void(float)>>(std::move(onUpdate)), ease,
                                   Share(std::move(onComplete)), false));
}
engine::RoutineHandle LerpFixedUpdate(engine::Component& owner, float duration, std::function<void(float)> onUpdate,
                                      Ease ease, std::function<void()> onComplete) {
    return owner.StartRoutine(Lerp(duration, std::make_shared<std::function<void(float)>>(std::move(onUpdate)), ease,
                                   Share(std::move(onComplete)), true));
}

// The handles are waited on one after another, but their routines run independently, so the total
// is set by the slowest and not by the sum. The list is taken by value and lives in the coroutine,
// so the caller's own may go away.
engine::Routine WaitAll(std::vector<engine::RoutineHandle> handles) {
    for (engine::RoutineHandle handle : handles) co_await handle;
}

void StopCoroutineIfNotNull(engine::Component& owner, engine::RoutineHandle handle) {
    if (handle) owner.StopRoutine(handle);
}

void Kill(engine::RoutineHandle handle) { CoroutineHandler::Stop(handle); }

engine::RoutineHandle OnComplete(engine::RoutineHandle target, std::function<void()> complete, bool bindOnScene) {
    return CoroutineHandler::Start(AfterRoutine(target, Share(std::move(complete))), bindOnScene);
}

}  // namespace framework::CoroutineExtensions
