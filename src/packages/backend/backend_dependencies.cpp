#include "packages/backend/backend_dependencies.h"

#include <vector>

#include "engine/core/main_thread.h"

namespace backend::BackendDependencies {

namespace {
struct State {
    bool resolved = false;
    bool available = false;
    int generation = 0;  // a check posted before a reset must not finish the next run's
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
    if (!callback) return;
    if (Get().resolved)
        callback(Get().available);
    else
        Get().waiting.push_back(std::move(callback));
}

void Check(bool available) {
    const int generation = Get().generation;
    engine::MainThread::Post([generation, available] {
        if (generation == Get().generation) Resolve(available);
    });
}

void Resolve(bool available) {
    State& state = Get();
    if (state.resolved) return;
    state.resolved = true;
    state.available = available;
    std::vector<Callback> waiting;
    waiting.swap(state.waiting);
    for (Callback& callback : waiting) callback(available);
}

void Reset() {
    State& state = Get();
    state.resolved = false;
    state.available = false;
    state.waiting.clear();
    ++state.generation;
}

}  // namespace backend::BackendDependencies
