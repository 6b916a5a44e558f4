#pragma once

#include <cstring>
#include <functional>
#include <list>
#include <type_traits>

#include "engine/core/ref.h"
#include "framework/core/catched_exception.h"

namespace framework {

/// The framework's multicast event. A handler is held once (adding an equal one again does nothing), one that
/// throws is logged under "SafeEvent" and dropped while the others still run, and a handler whose owner is a
/// destroyed `Tracked` object is skipped and dropped. Handlers added during a raise run in that same raise.
template <class... Args>
class SafeEvent {
public:
    using Function = std::function<void(Args...)>;

    template <class Owner, class Member>
    requires std::is_member_function_pointer_v<Member>
    void Add(Owner* owner, Member member) {
        Append(Identify(owner, member), [owner, member](Args... args) { (owner->*member)(args...); });
    }
    /// A callable owned by `owner`, known by the pair (owner, key).
    template <class Owner>
    void Add(Owner* owner, const void* key, Function call) {
        Append(Identify(owner, key), std::move(call));
    }
    void Add(void (*function)(Args...)) {
        if (function) Append(Identify(static_cast<engine::Tracked*>(nullptr), function), function);
    }

    template <class Owner, class Member>
    requires std::is_member_function_pointer_v<Member>
    void Remove(Owner* owner, Member member) { RemoveFirst(Identify(owner, member)); }
    template <class Owner>
    void Remove(Owner* owner, const void* key) {
        RemoveFirst(Identify(owner, key));
    }
    void Remove(void (*function)(Args...)) { RemoveFirst(Identify(static_cast<engine::Tracked*>(nullptr), function)); }

    /// Calls every handler in the order added.
    void Invoke(Args... args) {
        ++raising_;
        for (Handler& handler : handlers_) {
            if (handler.removed) continue;
            if (!handler.Alive() || !Call(handler, args...)) handler.removed = true;
        }
        --raising_;
        Compact();
    }
    /// Calls every handler once and leaves the event without them; handlers added meanwhile stay for later.
    void InvokeAndClear(Args... args) {
        std::list<Handler> calling;
        calling.swap(handlers_);
        for (Handler& handler : calling)
            if (handler.Alive()) Call(handler, args...);
    }
    void Clear() {
        for (Handler& handler : handlers_) handler.removed = true;
        Compact();
    }
    int Count() const {
        int count = 0;
        for (const Handler& handler : handlers_) count += !handler.removed && handler.Alive();
        return count;
    }
    explicit operator bool() const { return Count() > 0; }

private:
    struct Identity {
        const void* owner = nullptr;
        unsigned char key[16] = {};
        bool operator==(const Identity& other) const {
            return owner == other.owner && std::memcmp(key, other.key, sizeof key) == 0;
        }
    };
    struct Handler {
        Identity identity;
        Function call;
        bool tracked = false;
        uint32_t slot = 0, generation = 0;
        bool removed = false;
        bool Alive() const { return !tracked || engine::Tracked::Alive(slot, generation); }
    };

    template <class Owner, class Key>
    static Handler Identify(Owner* owner, Key key) {
        static_assert(sizeof(Key) <= sizeof(Identity::key));
        Handler handler;
        handler.identity.owner = owner;
        std::memcpy(handler.identity.key, &key, sizeof key);
        if constexpr (std::is_base_of_v<engine::Tracked, Owner>) {
            if (owner) {
                handler.tracked = true;
                handler.slot = owner->Slot();
                handler.generation = owner->Generation();
            }
        }
        return handler;
    }

    void Append(Handler handler, Function call) {
        for (const Handler& held : handlers_)
            if (!held.removed && held.identity == handler.identity) return;
        handler.call = std::move(call);
        handlers_.push_back(std::move(handler));
    }
    void RemoveFirst(const Handler& probe) {
        for (Handler& held : handlers_) {
            if (!held.removed && held.identity == probe.identity) {
                held.removed = true;
                break;
            }
        }
        Compact();
    }
    void Compact() {
        if (raising_ == 0) handlers_.remove_if([](const Handler& handler) { return handler.removed; });
    }
    static bool Call(Handler& handler, Args... args) {
        Function call = handler.call;  // the handler may remove itself while it runs
        return CatchedException::Guard("SafeEvent", [&] { call(args...); });
    }

    std::list<Handler> handlers_;
    int raising_ = 0;
};

}  // namespace framework
