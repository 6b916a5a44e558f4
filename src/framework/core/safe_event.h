#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/event.h"
#include "framework/core/catched_exception.h"

namespace framework {

/// The framework's multicast event: the engine's event (ordered handlers, each known by its owner and member or key,
/// dead with a destroyed `Tracked` owner, safe to change while raised) with three rules of its own, which its
/// callers rely on and the engine's event does not keep:
/// - a handler is held once: adding an equal one again does nothing (the engine's event holds duplicates);
/// - a handler that throws is logged under "SafeEvent" and dropped, while the others still run (the engine's event
///   logs it and keeps it);
/// - handlers added during a raise run in that same raise (the engine's first runs them at the next).
template <class... Args>
class SafeEvent : private engine::Event<Args...> {
    using Base = engine::Event<Args...>;

public:
    using Function = typename Base::Function;

    template <class Owner, class Member>
    requires std::is_member_function_pointer_v<Member>
    void Add(Owner* owner, Member member) {
        if (!Base::Contains(owner, member)) Base::Add(owner, member);
    }
    /// A callable owned by `owner`, known by the pair (owner, key).
    template <class Owner>
    void Add(Owner* owner, const void* key, Function call) {
        if (!Base::ContainsKey(owner, key)) Base::Add(owner, key, std::move(call));
    }
    void Add(void (*function)(Args...)) {
        if (function && !Base::ContainsKey(static_cast<engine::Tracked*>(nullptr), function)) Base::Add(function);
    }

    using Base::Clear;
    using Base::Count;
    using Base::Remove;

    /// Calls every handler in the order added.
    void Invoke(Args... args) { Base::RaiseEach(true, true, &Call, args...); }
    /// Calls every handler once and leaves the event without them; handlers added meanwhile stay for later.
    void InvokeAndClear(Args... args) { Base::RaiseAndClear(&Call, args...); }
    explicit operator bool() const { return Count() > 0; }

private:
    static bool Call(const Function& call, Args... args) {
        return CatchedException::Guard("SafeEvent", [&] { call(args...); });
    }
};

}  // namespace framework
