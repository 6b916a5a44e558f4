#pragma once

#include <functional>
#include <string>
#include <string_view>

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
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnContactEnter(const Contact& contact) {}
    virtual void OnContactStay(const Contact& contact) {}
    virtual void OnContactExit(const Contact& contact) {}
    virtual void OnJointBreak(float force) {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    uint8_t steps_ = 0;  ///< the per-frame steps this component is listed for (bits of Runtime::Step)
    int routines_ = 0;
    int timers_ = 0;
};

}  // namespace engine
