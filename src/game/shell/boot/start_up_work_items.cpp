/*
 * Turns an action or a task into a routine that the loader steps, marking the item done at the
 * end. Each routine refers to its item, which must outlive it.
 */
#include "game/shell/boot/start_up_work_items.h"

#include <stdexcept>

std::optional<engine::Routine> ActionLoadable::GetEnumerator() { return Run(*this); }

engine::Routine ActionLoadable::Run(ActionLoadable& item) {
    if (item._action) item._action();
    item.isDone_ = true;
    co_return;
}

std::optional<engine::Routine> TaskLoading::GetEnumerator() { return Run(*this); }

engine::Routine TaskLoading::Run(TaskLoading& item) {
    co_await AwaitTask(item._task);
    item.isDone_ = true;
}

// Takes the watch by value, so the suspended routine owns its callbacks.
engine::Routine TaskLoading::AwaitTask(Watch task) {
    while (true) {
        if (task.completed()) {
            std::string error = task.error();
            if (!error.empty()) throw std::runtime_error(error);
            co_return;
        }
        co_await engine::NextFrame();
    }
}
