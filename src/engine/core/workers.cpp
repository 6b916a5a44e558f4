/*
 * Runs queued work on four detached threads that share one queue. `RunOnWorker` adds an item and
 * wakes one thread, which takes the oldest item and runs it outside the lock.
 */
#include <condition_variable>
#include <deque>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/task.h"

namespace engine {

namespace {
/// A few threads for blocking work (requests, file reads); never torn down, so exit does not wait on them.
class Workers {
public:
    explicit Workers(int count) {
        for (int i = 0; i < count; ++i) std::thread([this] { Serve(); }).detach();
    }
    void Add(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(work));
        }
        ready_.notify_one();
    }

private:
    void Serve() {
        while (true) {
            // Declared inside the loop, so whatever the work captured is released before the
            // thread waits again.
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                // The predicate covers spurious wakeups and work added before the thread began to
                // wait.
                ready_.wait(lock, [this] { return !queue_.empty(); });
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            try {
                work();
            } catch (const std::exception& e) {
                Log::Exception("worker", e);
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
};
}  // namespace

void RunOnWorker(std::function<void()> work) {
    // The detached threads keep using this object, so it must never be destroyed.
    static Workers& workers = *new Workers(4);
    workers.Add(std::move(work));
}

}  // namespace engine
