#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/scene/routine.h"

namespace engine {

/// Runs `work` on one of the engine's worker threads. Thread-safe.
void RunOnWorker(std::function<void()> work);

/// A result that arrives later, from another thread or a later frame. Continuations run on the main thread.
template <class T>
class Task {
public:
    Task() : state_(std::make_shared<State>()) {}

    bool Done() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }
    bool Failed() const {
        std::lock_guard lock(state_->mutex);
        return state_->done && !state_->value;
    }
    /// The value; call only once `Done()` and not `Failed()`.
    const T& Result() const { return *state_->value; }
    std::string Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    /// `then(task)` runs on the main thread once the task is done (at the next frame, or at once there if done).
    void Then(std::function<void(const Task&)> then) const {
        Task self = *this;
        auto call = [self, then = std::move(then)] { then(self); };
        std::unique_lock lock(state_->mutex);
        if (!state_->done) {
            state_->continuations.push_back(std::move(call));
            return;
        }
        lock.unlock();
        MainThread::Post(std::move(call));
    }

    void Complete(T value) const { Finish(std::move(value), {}); }
    void Fail(std::string error) const { Finish(std::nullopt, std::move(error)); }

    /// Runs `work` on a worker thread; an exception it throws fails the task with its message.
    static Task Run(std::function<T()> work) {
        Task task;
        RunOnWorker([task, work = std::move(work)] {
            try {
                task.Complete(work());
            } catch (const std::exception& e) {
                task.Fail(e.what());
            }
        });
        return task;
    }

    /// For `co_await Finished(task)` in a routine; keep the task in a variable while waiting.
    const void* Key() const { return state_.get(); }

private:
    struct State {
        mutable std::mutex mutex;
        bool done = false;
        std::optional<T> value;
        std::string error;
        std::vector<std::function<void()>> continuations;
    };

    void Finish(std::optional<T> value, std::string error) const {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->done) return;
            state_->value = std::move(value);
            state_->error = std::move(error);
            state_->done = true;
            continuations.swap(state_->continuations);
        }
        for (auto& call : continuations) MainThread::Post(std::move(call));
    }

    std::shared_ptr<State> state_;
};

/// A routine wait for a task; the task must outlive the wait (name it in a variable).
template <class T>
auto Finished(const Task<T>& task) {
    const Task<T>* waited = &task;
    return Until([waited] { return waited->Done(); });
}

}  // namespace engine
