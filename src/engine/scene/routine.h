#pragma once

#include <coroutine>
#include <cstdint>
#include <type_traits>

#include "engine/core/ref.h"

namespace engine {

class Component;
struct RoutineRoot;
class OperationState;

/// A coroutine that waits for frames, physics steps, time or conditions. Write one as a function returning `Routine`
/// and start it with `Component::StartRoutine`, or `co_await` it from another routine (its first stretch then runs at
/// once). The engine owns the coroutine frame: a `Routine` is a plain handle, and one that is neither started nor
/// awaited by the end of the frame is discarded.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle finished) noexcept;
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        uint64_t id = 0;
        RoutineRoot* root = nullptr;
        Handle parent;
    };

    struct Nested {
        Handle child;
        uint64_t id;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle parent) const;
        void await_resume() const noexcept {}
    };
    /// Awaiting a routine runs it nested: the caller goes on when it ends.
    Nested operator co_await() const noexcept { return {handle, id}; }

    Handle handle;
    uint64_t id = 0;
};

/// Names a started routine, to stop it or to wait for it. Empty when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
    /// True while the routine runs.
    bool Running() const;
    /// Awaiting a handle waits until that routine has ended.
    auto operator co_await() const noexcept;
};

/// What a routine is waiting for.
enum class WaitKind : uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    PhysicsStep,
    Seconds,
    RealSeconds,
    Condition,
    Operation,
    Routine
};

/// A routine's current wait; the awaiter objects below live in the coroutine frame while it is suspended.
struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;                     ///< Seconds / RealSeconds: clock time at which it ends
    int64_t frame = 0;                    ///< NextFrame / EndOfFrame / PhysicsStep: counter value when the wait began
    bool (*test)(const void*) = nullptr;  ///< Condition
    const void* context = nullptr;
    bool expected = true;  ///< Condition: resume when test() equals this
    Ref<OperationState> operation;
    uint64_t routine = 0;
};

namespace detail {
void Suspend(Routine::Handle routine, const Wait& wait);
Wait FrameWait(WaitKind kind);
Wait SecondsWait(double seconds, bool real);

template <class Build>
struct Awaiter {
    Build build;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { Suspend(routine, build()); }
    void await_resume() const noexcept {}
};

template <class F>
struct ConditionAwaiter {
    F test;
    bool expected;
    bool await_ready() const { return static_cast<bool>(test()) == expected; }
    void await_suspend(Routine::Handle routine) const {
        Wait wait;
        wait.kind = WaitKind::Condition;
        wait.test = [](const void* self) {
            return static_cast<bool>(static_cast<const ConditionAwaiter*>(self)->test());
        };
        wait.context = this;
        wait.expected = expected;
        Suspend(routine, wait);
    }
    void await_resume() const noexcept {}
};

template <class F>
constexpr void CheckCaptures() {
    // g++ 12 destroys some temporaries inside co_await twice; a condition with a destructor must be named first.
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "name this condition in a variable first, or capture only trivially destructible values (Ref)");
}
}  // namespace detail

/// Resumes in the next frame, after the frame step.
inline auto NextFrame() {
    return detail::Awaiter{[] { return detail::FrameWait(WaitKind::NextFrame); }};
}
/// Resumes at the end of this frame, after drawing.
inline auto EndOfFrame() {
    return detail::Awaiter{[] { return detail::FrameWait(WaitKind::EndOfFrame); }};
}
/// Resumes after the next physics step.
inline auto PhysicsStep() {
    return detail::Awaiter{[] { return detail::FrameWait(WaitKind::PhysicsStep); }};
}
/// Resumes after `seconds` of scaled time (never while the time scale is 0).
inline auto Seconds(double seconds) {
    return detail::Awaiter{[seconds] { return detail::SecondsWait(seconds, false); }};
}
/// Resumes after `seconds` of unscaled time.
inline auto RealSeconds(double seconds) {
    return detail::Awaiter{[seconds] { return detail::SecondsWait(seconds, true); }};
}
/// Resumes in the first frame in which `condition()` is true.
template <class F>
auto Until(F&& condition) {
    if constexpr (!std::is_lvalue_reference_v<F>) detail::CheckCaptures<F>();
    return detail::ConditionAwaiter<std::decay_t<F>>{std::forward<F>(condition), true};
}
/// Resumes in the first frame in which `condition()` is false.
template <class F>
auto While(F&& condition) {
    if constexpr (!std::is_lvalue_reference_v<F>) detail::CheckCaptures<F>();
    return detail::ConditionAwaiter<std::decay_t<F>>{std::forward<F>(condition), false};
}

inline auto RoutineHandle::operator co_await() const noexcept {
    uint64_t awaited = id;
    return detail::Awaiter{[awaited] {
        Wait wait;
        wait.kind = WaitKind::Routine;
        wait.routine = awaited;
        return wait;
    }};
}

/// A routine run by hand: `Step` resumes it whatever it waits for. For loaders and tests.
class ManualRoutine {
public:
    explicit ManualRoutine(Routine routine);
    ManualRoutine(const ManualRoutine&) = delete;
    ManualRoutine& operator=(const ManualRoutine&) = delete;
    ~ManualRoutine();

    /// Runs the next stretch; false once it has ended.
    bool Step();
    bool Running() const;
    /// Whether the current wait is over, as the engine would judge it now.
    bool Ready() const;
    const Wait& Current() const;

private:
    RoutineRoot* root_ = nullptr;
};

/// Runs a routine to its end at once, whatever it waits for: a staged build asked for whole.
void RunWhole(Routine routine);

}  // namespace engine
