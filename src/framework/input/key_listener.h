#pragma once

#include <list>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/agent_object.h"
#include "framework/core/listened_through.h"
#include "framework/core/safe_event.h"

namespace framework {

/// Watches a list of keys and raises one event when any of them goes down; the back key (Escape, which is also a
/// phone's back arrow) is listed from the start. Every handler hears every listed key and picks those it cares
/// about. Nothing is reported while a scene loads, and the service does no work while nobody listens.
class KeyListener : public AgentObject<KeyListener> {
public:
    static constexpr std::string_view kBackKey = "Escape";
    using PressedEvent = SafeEvent<const std::string&>;

    /// Adds a handler: the service is made when missing and switched on.
    template <class Owner, class Member>
    requires std::is_member_function_pointer_v<Member>
    static void Listen(Owner* owner, Member member) {
        CheckAgent();
        on_key_pressed.Add(owner, member);
        Wake();
    }
    template <class Owner>
    static void Listen(Owner* owner, const void* key, PressedEvent::Function call) {
        CheckAgent();
        on_key_pressed.Add(owner, key, std::move(call));
        Wake();
    }
    /// Removes a handler; the service sleeps once none is left.
    template <class Owner, class Member>
    requires std::is_member_function_pointer_v<Member>
    static void StopListening(Owner* owner, Member member) {
        on_key_pressed.Remove(owner, member);
        SleepWhenUnheard();
    }
    template <class Owner>
    static void StopListening(Owner* owner, const void* key) {
        on_key_pressed.Remove(owner, key);
        SleepWhenUnheard();
    }

    /// The pressed event as a component listens to it (`Listen(KeyListener::OnKeyPressed, &T::Member)`): adding wakes
    /// the service, taking out lets it sleep once nobody is left.
    static inline ListenedThrough<KeyListener> OnKeyPressed;

    /// Lists `key` (once); a first key wakes the service when somebody listens.
    static void AddKey(std::string_view key);
    /// Unlists `key`; with no key left the service sleeps.
    static void RemoveKey(std::string_view key);
    static const std::list<std::string>& Keys() { return keys_to_check; }
    static int HandlerCount() { return on_key_pressed.Count(); }
    /// Whether the service is there and awake.
    static bool Awake();
    /// Only the back key listed and no handler; for tests and a restart.
    static void Reset();

private:
    void OnCreate() override;
    void OnFrame() override;
    static void Wake();
    static void SleepWhenUnheard();

    static inline PressedEvent on_key_pressed;
    static inline std::list<std::string> keys_to_check{std::string(kBackKey)};
};

}  // namespace framework
