/*
 * Collects calls from any thread under a mutex and runs them in the order posted.
 */
#include "engine/core/main_thread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine::MainThread {

static std::mutex mutex;
static std::vector<std::function<void()>> queued;
// Taken during static initialisation, so the thread that does this counts as the main one.
static const std::thread::id mainThread = std::this_thread::get_id();

void Post(std::function<void()> call) {
    if (!call) return;
    std::lock_guard lock(mutex);
    queued.push_back(std::move(call));
}

void RunQueued() {
    std::vector<std::function<void()>> running;
    {
        std::lock_guard lock(mutex);
        // Swapping empties the queue and frees the lock, so a running call may `Post` without
        // deadlock.
        running.swap(queued);
    }
    for (auto& call : running) {
        try {
            call();
        } catch (const std::exception& e) {
            Log::Exception("main-thread call", e);
        }
    }
}

bool IsMainThread() { return std::this_thread::get_id() == mainThread; }

}  // namespace engine::MainThread
