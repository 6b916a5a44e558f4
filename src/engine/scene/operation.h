#pragma once

#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace engine {

/// The state of something that finishes later (a scene load). Routines can `co_await` an `Operation`.
class OperationState : public Tracked {
public:
    float progress = 0;
    bool done = false;
    /// A scene load holds at 0.9 until this is true.
    bool allowActivation = true;
};

/// A handle to an operation; an empty one reads as done.
using Operation = Ref<OperationState>;

inline bool IsDone(const Operation& operation) { return !operation || operation->done; }

inline auto operator co_await(Operation operation) noexcept {
    return detail::Awaiter{[operation] {
        Wait wait;
        wait.kind = WaitKind::Operation;
        wait.operation = operation;
        return wait;
    }};
}

}  // namespace engine
