/*
 * Collects callables from any thread in a locked queue and runs them later from the agent's frame
 * step. Adding one sets an atomic flag inside the lock, then makes sure the agent exists. The
 * frame step moves the queue into a second list and calls its entries with the lock released.
 */
#include "framework/core/next_frame_call.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/storage/preferences.h"
#include "framework/core/catched_exception.h"

namespace framework {

namespace {
struct Queued {
    std::string name;  ///< empty for calls that may repeat
    NextFrameCall::Action action;
};
constexpr size_t kInitialCapacity = 8;

std::mutex queueLock;
std::vector<Queued> queue;
std::vector<Queued> running;  // main thread only
// Lets idle frames skip the lock. It is written only under queueLock, so it agrees with the queue
// whenever the lock is free.
std::atomic<bool> pending{false};

bool Valid(const NextFrameCall::Action& action) {
    if (action) return true;
    engine::Log::Error("NextFrameCall Please remove call to empty Action");
    return false;
}
}  // namespace

void NextFrameCall::EnsureAgent() {
    // Objects are made on the main thread only; from another thread the making waits for the next frame.
    if (engine::MainThread::IsMainThread()) {
        CatchedException::Guard("NextFrameCall", [] { CheckAgent(); });
        return;
    }
    engine::MainThread::Post([] { CatchedException::Guard("NextFrameCall", [] { CheckAgent(); }); });
}

void NextFrameCall::Add(Action action) {
    if (!Valid(action)) return;
    {
        std::lock_guard lock(queueLock);
        if (queue.capacity() == 0) queue.reserve(kInitialCapacity);
        queue.push_back({{}, std::move(action)});
        pending = true;
    }
    // Comes after the lock's scope, because the mutex is not recursive and making the agent may
    // run other code.
    EnsureAgent();
}

void NextFrameCall::AddOneTimeCall(std::string_view name, Action action) {
    if (!Valid(action)) return;
    {
        std::lock_guard lock(queueLock);
        // Looks only at waiting calls, so a named call that is running may queue itself again for
        // the next frame.
        for (const Queued& queued : queue)
            if (queued.name == name) return;
        queue.push_back({std::string(name), std::move(action)});
        pending = true;
    }
    EnsureAgent();
}

bool NextFrameCall::Contains(std::string_view name) {
    std::lock_guard lock(queueLock);
    for (const Queued& queued : queue)
        if (queued.name == name) return true;
    return false;
}

void NextFrameCall::SavePrefs() {
    AddOneTimeCall("SavePrefs", [] { engine::Preferences::Save(); });
}

void NextFrameCall::Clear() {
    std::lock_guard lock(queueLock);
    queue.clear();
    pending = false;
}

void NextFrameCall::OnFrame() {
    if (!pending) return;
    {
        // Moving the calls out first lets them use Add without a deadlock, and keeps new entries
        // out of the list being walked.
        std::lock_guard lock(queueLock);
        for (Queued& queued : queue) running.push_back(std::move(queued));
        queue.clear();
        pending = false;
    }
    for (Queued& call : running) CatchedException::Guard("NextFrameCall", call.action);
    running.clear();
}

}  // namespace framework
