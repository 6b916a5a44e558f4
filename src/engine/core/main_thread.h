#pragma once

#include <functional>

namespace engine {

/// Calls that other threads hand to the main thread; they run at the start of the next frame.
namespace MainThread {
/// Thread-safe.
void Post(std::function<void()> call);
/// Runs what is queued now; calls queued meanwhile wait for the next frame. Main thread only.
void RunQueued();
bool IsMainThread();
}  // namespace MainThread

}  // namespace engine
