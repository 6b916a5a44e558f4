#pragma once

#include <optional>
#include <string>

#include "engine/scene/routine.h"

namespace framework {

/// A piece of work the next scene switch waits for while its loading screen shows: a text table to read, a
/// configuration to fetch, a download. The scene loader runs its routine and reports its progress.
class ILoadable {
public:
    virtual ~ILoadable() = default;
    /// Removing by identifier removes every queued item that has it.
    virtual std::string identifier() const = 0;
    virtual bool isDone() const = 0;
    /// 0..1
    virtual float progress() const = 0;
    /// A byte count for the loading screen ("1.5/2 Kb"); empty for none.
    virtual std::string GetProgressBytesString() const { return {}; }
    /// The routine the loader runs; nothing when there is no work.
    virtual std::optional<engine::Routine> GetEnumerator() = 0;
    /// Called when the item leaves the queue before it finished.
    virtual void Dispose() = 0;
};

}  // namespace framework
