#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

/// An ordered list of handlers. Each handler has an identity (its owner and member function, or its free function), so
/// the same handler may be added twice and `Remove` takes out one copy. A handler whose owner is a `Tracked` object
/// dies with it. Handlers may be added and removed while the event is raised: a removed handler is not called again, an
/// added one is first called at the next raise. A handler that throws is logged and the others still run.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    template <class Owner, class Member>
    requires std::is_member_function_pointer_v<Member>
    void Add(Owner* owner, Member member) {
        Handler handler = MakeIdentity(owner, member);
        handler.call = [owner, member](Args... args) { (owner->*member)(args...); };
        handlers_.push_back(std::move(handler));
    }
    /// A lambda or other callable owned by `owner`; its identity is the owner and `key`.
    template <class Owner>
    void Add(Owner* owner, const void* key, Function call) {
        Handler handler = MakeIdentity(owner, key);
        handler.call = std::move(call);
        handlers_.push_back(std::move(handler));
    }
    /// A lambda owned by `owner`, which `RemoveAll(owner)` takes out; it dies with a `Tracked` owner.
    template <class Owner>
    void Add(Owner* owner, Function call) {
        Add(owner, nullptr, std::move(call));
    }
    void Add(void (*function)(Args...)) {
        Handler handler = MakeIdentity(static_cast<Tracked*>(nullptr), function);
        handler.call = function;
        handlers_.push_back(std::move(handler));
    }

    template <class Owner, class Member>
    requires std::is_member_function_pointer_v<Member>
    void Remove(Owner* owner, Member member) { RemoveOne(MakeIdentity(owner, member)); }
    template <class Owner>
    void Remove(Owner* owner, const void* key) {
        RemoveOne(MakeIdentity(owner, key));
    }
    void Remove(void (*function)(Args...)) { RemoveOne(MakeIdentity(static_cast<Tracked*>(nullptr), function)); }
    /// Removes every handler of `owner`.
    void RemoveAll(const void* owner) {
        for (Handler& handler : handlers_)
            if (handler.owner == owner) handler.removed = true;
        Compact();
    }
    void Clear() {
        for (Handler& handler : handlers_) handler.removed = true;
        Compact();
    }

    template <class Owner, class Member>
    bool Contains(Owner* owner, Member member) const {
        return Listed(MakeIdentity(owner, member));
    }
    /// Live handlers.
    int Count() const {
        int count = 0;
        for (const Handler& handler : handlers_)
            if (!handler.removed && handler.OwnerAlive()) ++count;
        return count;
    }

    void Raise(Args... args) { RaiseEach(false, false, &GuardedCall, args...); }
    void operator()(Args... args) { Raise(args...); }

protected:
    /// Runs `call`, keeping what it throws from the other handlers; false when it threw.
    using Guard = bool (*)(const Function& call, Args... args);

    /// The rules every event keeps; an event with other rules on duplicates, handlers that throw or handlers added
    /// while it is raised (the framework's safe event) builds them from these steps.
    /// Calls the live handlers in the order added. With `callAdded`, handlers added meanwhile are called in this same
    /// raise, else first at the next. A handler for which `guard` answers false is taken out when `dropThrowing`.
    void RaiseEach(bool callAdded, bool dropThrowing, Guard guard, Args... args) {
        ++raising_;
        size_t count = handlers_.size();
        for (size_t i = 0; i < (callAdded ? handlers_.size() : count); ++i) {
            if (handlers_[i].removed) continue;
            if (!handlers_[i].OwnerAlive()) {
                handlers_[i].removed = true;
                continue;
            }
            Function call = handlers_[i].call;  // the list may grow and move during the call
            if (!guard(call, args...) && dropThrowing) handlers_[i].removed = true;
        }
        --raising_;
        Compact();
    }
    /// Calls each live handler once and leaves the event without them; handlers added meanwhile stay for later.
    void RaiseAndClear(Guard guard, Args... args) {
        std::vector<Handler> calling;
        calling.swap(handlers_);
        for (Handler& handler : calling)
            if (!handler.removed && handler.OwnerAlive()) guard(handler.call, args...);
    }
    template <class Owner, class Key>
    bool ContainsKey(Owner* owner, Key key) const {
        return Listed(MakeIdentity(owner, key));
    }

private:
    static bool GuardedCall(const Function& call, Args... args) {
        try {
            call(args...);
            return true;
        } catch (const std::exception& e) {
            Log::Exception("event handler", e);
        } catch (...) {
            Log::Exception("event handler");
        }
        return false;
    }

    struct Handler {
        const void* owner = nullptr;
        bool tracked = false;
        uint32_t slot = 0, generation = 0;
        unsigned char identity[16] = {};
        Function call;
        bool removed = false;

        bool OwnerAlive() const { return !tracked || Tracked::Alive(slot, generation); }
        bool SameAs(const Handler& other) const {
            return owner == other.owner && std::memcmp(identity, other.identity, sizeof identity) == 0;
        }
    };

    template <class Owner, class Key>
    static Handler MakeIdentity(Owner* owner, Key key) {
        static_assert(sizeof(Key) <= sizeof(Handler::identity));
        Handler handler;
        handler.owner = owner;
        std::memcpy(handler.identity, &key, sizeof key);
        if constexpr (std::is_base_of_v<Tracked, Owner>) {
            if (owner) {
                handler.tracked = true;
                handler.slot = owner->Slot();
                handler.generation = owner->Generation();
            }
        }
        return handler;
    }

    bool Listed(const Handler& probe) const {
        for (const Handler& handler : handlers_)
            if (!handler.removed && handler.SameAs(probe)) return true;
        return false;
    }

    void RemoveOne(const Handler& probe) {
        // The latest added copy goes first, as with multicast delegates.
        for (size_t i = handlers_.size(); i-- > 0;) {
            if (!handlers_[i].removed && handlers_[i].SameAs(probe)) {
                handlers_[i].removed = true;
                break;
            }
        }
        Compact();
    }

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(handlers_, [](const Handler& handler) { return handler.removed; });
    }

    std::vector<Handler> handlers_;
    int raising_ = 0;
};

}  // namespace engine
