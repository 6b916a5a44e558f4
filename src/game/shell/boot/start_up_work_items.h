#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "framework/scenes/loadable.h"

// The game's two kinds of start-up work for the scene switch out of the boot scene: one action to run, and a task
// to wait for. Both are done once their routine has run, and the loader then takes the next item in its queue.

/// Runs one action in its routine's first step.
class ActionLoadable : public framework::ILoadable {
public:
    explicit ActionLoadable(std::function<void()> action) : _action(std::move(action)) {}

    std::string identifier() const override { return {}; }
    bool isDone() const override { return isDone_; }
    float progress() const override { return isDone_ ? 1.0f : 0.0f; }
    std::optional<engine::Routine> GetEnumerator() override;
    void Dispose() override {}

private:
    static engine::Routine Run(ActionLoadable& item);
    std::function<void()> _action;
    bool isDone_ = false;
};

/// Waits for a task; a task that failed still ends the item, its error logged by the loader.
class TaskLoading : public framework::ILoadable {
public:
    /// What the item reads of its task: whether it has ended, and its error if it failed.
    struct Watch {
        std::function<bool()> completed;
        std::function<std::string()> error;  ///< empty while running or after a success
    };

    template <class T>
    explicit TaskLoading(engine::Task<T> task) : _task(WatchOf(std::move(task))) {}

    std::string identifier() const override { return {}; }
    bool isDone() const override { return isDone_; }
    float progress() const override { return isDone_ ? 1.0f : 0.0f; }
    std::optional<engine::Routine> GetEnumerator() override;
    void Dispose() override {}

    /// Ends once the task has completed; throws the task's error when it failed; otherwise looks again next frame.
    static engine::Routine AwaitTask(Watch task);
    /// The task has ended one way or another, or carries an error.
    bool IsFinishedWithAnyResult() const { return _task.completed() || !_task.error().empty(); }

    template <class T>
    static Watch WatchOf(engine::Task<T> task) {
        return {[task] { return task.Done(); }, [task] { return task.Failed() ? task.Error() : std::string(); }};
    }

private:
    static engine::Routine Run(TaskLoading& item);
    Watch _task;
    bool isDone_ = false;
};
