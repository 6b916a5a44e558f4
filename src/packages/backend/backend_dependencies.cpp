/*
 * Keeps the outcome of one start-up check and the callbacks waiting for it. Check posts a task
 * that calls Resolve, which stores the outcome and tells the waiters; WhenResolved queues a
 * callback before that and runs it directly afterwards. The shared state has no lock.
 */
#include "packages/backend/backend_dependencies.h"

#include <exception>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace backend::BackendDependencies {

namespace {
struct State {
    bool resolved = false;
    bool available = false;
    int generation = 0;    // a check posted before a reset must not finish the next run's
    double startedAt = 0;  ///< unscaled seconds
    std::vector<Callback> waiting;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

bool IsResolved() { return Get().resolved; }
bool IsAvailable() { return Get().resolved && Get().available; }

void WhenResolved(Callback callback) {
    // An empty std::function would throw when called, so it is never queued.
    if (!callback) return;
    if (Get().resolved)
        callback(Get().available);
    else
        Get().waiting.push_back(std::move(callback));
}

void Check(bool available) {
    Get().startedAt = engine::Time::Unscaled();
    engine::Log::Info("[BackendDependencies] CheckAndFixDependenciesAsync started.");
    const int generation = Get().generation;
    engine::MainThread::Post([generation, available] {
        // A check posted in generation 0 does nothing if Reset has since raised the count to 1.
        if (generation == Get().generation) Resolve(available);
    });
}

void Resolve(bool available) {
    State& state = Get();
    // The first outcome stands until Reset; later calls change nothing and call nobody.
    if (state.resolved) return;
    state.resolved = true;
    state.available = available;
    engine::Log::Info("[BackendDependencies] CheckAndFixDependenciesAsync finished in {:.3f}s, available: {}.",
                      engine::Time::Unscaled() - state.startedAt, available);
    std::vector<Callback> waiting;
    // The list is emptied before the calls, so a callback that calls Reset does not disturb this
    // loop.
    waiting.swap(state.waiting);
    // One waiter's failure is its own: the others are still told.
    for (Callback& callback : waiting) {
        try {
            callback(available);
        } catch (const std::exception& error) {
            engine::Log::Error("[BackendDependencies] A callback waiting for the check failed: {}", error.what());
        }
    }
}

void Reset() {
    State& state = Get();
    state.resolved = false;
    state.available = false;
    // Dropped waiters are never called.
    state.waiting.clear();
    ++state.generation;
}

}  // namespace backend::BackendDependencies
