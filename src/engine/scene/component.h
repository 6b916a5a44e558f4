#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace engine {

class Object;
class Transform;
class Collider;
struct Contact;

/// Behaviour attached to an object. Override the steps you need; the engine calls only those a type overrides
/// (do not call the empty base versions). The order of calls is hierarchy order, then component order.
class Component : public Tracked {
public:
    Object& Owner() const { return *owner_; }
    Transform& Place() const;

    bool Enabled() const { return enabled_; }
    /// Enables or disables this component, calling OnEnable / OnDisable when its object is active.
    void SetEnabled(bool enabled);
    /// Enabled, created, and its object active in the hierarchy.
    bool Running() const;
    /// Marked for destruction at the end of this frame.
    bool Destroying() const { return destroying_; }

    /// Starts a routine owned by this component; its first stretch runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    /// A call once after `delay` seconds of scaled time, under a name that `Cancel` uses.
    void After(std::string name, float delay, std::function<void()> call);
    /// A call every `period` seconds of scaled time, first after `delay`; interleaved with physics steps.
    void Every(std::string name, float delay, float period, std::function<void()> call);
    void Cancel(std::string_view name);
    /// Starts the repeating call `name` afresh, first after `delay` and then every `period`, as `Cancel` and `Every`
    /// would, but keeping the call it has: a tick re-timed as the car's speed changes allocates nothing. False when
    /// no call of that name is scheduled.
    bool Retime(std::string_view name, float delay, float period);
    void CancelAll();
    bool Scheduled(std::string_view name) const;

    /// The class name, for messages.
    std::string TypeName() const;

protected:
    Component() = default;

    /// Subscribes `member` to `event` for as long as this component is enabled: the engine adds the handler at every
    /// enable and takes it out at every disable, so a disable and enable never leave it added twice. Declare it once,
    /// in `OnCreate`; declared later, it is added at once if the component is enabled. The event keeps its own rules
    /// (order of adding, duplicates, which copy a removal takes). The event must outlive this component: for an
    /// event that is a field of another object, pass that object as `source`.
    template <class Event, class Self, class... Args>
    void Listen(Event& event, void (Self::*member)(Args...)) {
        Self* self = static_cast<Self*>(this);
        AddSubscription([&event, self, member](bool add) {
            if (add)
                event.Add(self, member);
            else
                event.Remove(self, member);
        });
    }
    /// A callable in place of a member, known to the event by this component and a key of its own.
    template <class Event, class Call>
    requires(!std::is_member_function_pointer_v<Call>) void Listen(Event& event, Call call) {
        const void* key = NextSubscriptionKey();
        AddSubscription([&event, this, key, call = std::move(call)](bool add) {
            if (add)
                event.Add(this, key, call);
            else
                event.Remove(this, key);
        });
    }
    /// The same for an event that is a field of `source`: once `source` is destroyed the subscription is dropped.
    template <class Event, class Handler>
    void Listen(const Tracked& source, Event& event, Handler handler) {
        const uint32_t slot = source.Slot(), generation = source.Generation();
        size_t before = subscriptions_ ? subscriptions_->size() : 0;
        Listen(event, std::move(handler));
        Subscription& added = (*subscriptions_)[before];
        added.attach = [attach = std::move(added.attach), slot, generation](bool add) {
            if (Tracked::Alive(slot, generation)) attach(add);
        };
    }
    /// A subscription that outlives the enable: added now, it stays while this component exists (the handler dies
    /// with it), also while it is switched off.
    template <class Event, class Self, class... Args>
    void ListenForLife(Event& event, void (Self::*member)(Args...)) {
        event.Add(static_cast<Self*>(this), member);
    }

private:
    friend class Object;
    friend class Runtime;
    friend class PhysicsWorld;  ///< delivers trigger, contact and joint-break calls

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnPhysicsStep();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnContactEnter(const Contact& contact);
    virtual void OnContactStay(const Contact& contact);
    virtual void OnContactExit(const Contact& contact);
    virtual void OnJointBreak(float force) {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}
    /// Engine hooks around creation and destruction for the one-of-a-kind base (`Single`).
    virtual void ClaimSingle() {}
    virtual void ReleaseSingle() {}

    struct Subscription {
        std::function<void(bool add)> attach;
    };
    void AddSubscription(std::function<void(bool add)> attach);
    const void* NextSubscriptionKey() const;
    /// Adds or takes out every `Listen` handler; the engine calls it around `OnEnable` and `OnDisable`.
    void AttachSubscriptions(bool add);

    std::unique_ptr<std::vector<Subscription>> subscriptions_;  ///< only components that listen pay for it
    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    uint8_t steps_ = 0;  ///< the per-frame steps this component is listed for (bits of Runtime::Step)
    /// The trigger and contact calls it may override (bits of Runtime::Hook): those its type was found not to
    /// override are not made again, so that a car resting on the ground costs its components nothing.
    uint8_t hooks_ = 0xff;
    int routines_ = 0;
    int timers_ = 0;
};

}  // namespace engine
