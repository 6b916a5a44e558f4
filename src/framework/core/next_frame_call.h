#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/agent_object.h"

namespace framework {

/// Calls handed in for the next frame, from any thread. They run in the order queued, in the frame step of the
/// service on the container; a call queued while they run waits for the following frame. One that throws is logged
/// under "NextFrameCall" and the rest still run.
class NextFrameCall : public AgentObject<NextFrameCall> {
public:
    using Action = std::function<void()>;

    /// Thread-safe.
    static void Add(Action action);
    /// Queues `action` unless a call of that name is queued already. Thread-safe.
    static void AddOneTimeCall(std::string_view name, Action action);
    /// Thread-safe.
    static bool Contains(std::string_view name);
    /// One write of the stored preferences next frame, however often it is asked for in this one.
    static void SavePrefs();
    /// Forgets every queued call; for tests and a restart.
    static void Clear();

private:
    void OnFrame() override;
    static void EnsureAgent();
};

}  // namespace framework
