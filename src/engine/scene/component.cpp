/*
 * Handles a component's switching on and off, its event subscriptions and its timed calls.
 * Scheduling goes to the one Runtime, with this component passed along as the owner. Subscriptions
 * stay here as closures that add their handler when called with true and remove it when called
 * with false.
 */
#include "engine/scene/component.h"

#include "engine/core/time.h"

#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

Transform& Component::Place() const { return *owner_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes before the runtime is told, so code it runs from here already sees the new
    // state.
    enabled_ = enabled;
    Runtime& runtime = Runtime::Get();
    if (steps_ != 0) runtime.MarkOrderChanged();
    if (enabled)
        runtime.CreateAndEnable(*this);
    else
        runtime.Disable(*this);
}

void Component::AddSubscription(std::function<void(bool add)> attach) {
    if (!subscriptions_) subscriptions_ = std::make_unique<std::vector<Subscription>>();
    subscriptions_->push_back({std::move(attach)});
    // Once the enable has happened, a late subscription would otherwise wait for the next one to
    // be added.
    if (enableCalled_) subscriptions_->back().attach(true);
}

// With two subscriptions held the next key is 3. The count starts at 1, so a key is never null,
// and keys stay distinct because entries are not removed one by one.
const void* Component::NextSubscriptionKey() const {
    // Small numbers, one per subscription of this component: never the address of anything.
    return reinterpret_cast<const void*>(static_cast<uintptr_t>((subscriptions_ ? subscriptions_->size() : 0) + 1));
}

void Component::AttachSubscriptions(bool add) {
    if (!subscriptions_) return;
    // A handler may declare another subscription while it is added: walk by index.
    for (size_t i = 0; i < subscriptions_->size(); ++i) (*subscriptions_)[i].attach(add);
}

// The flags are tested first, so owner_ is not read for a component that has not been created.
bool Component::Running() const { return enabled_ && created_ && !destroying_ && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return Runtime::Get().Start(this, routine); }
void Component::StopRoutine(RoutineHandle routine) { Runtime::Get().Stop(routine.id); }
void Component::StopAllRoutines() { Runtime::Get().StopAll(*this); }

void Component::After(std::string name, float delay, std::function<void()> call) {
    // The period of 0 marks a call that does not repeat, which is why Every must refuse a 0.
    Runtime::Get().AddTimer(*this, std::move(name), ExactSeconds(delay), 0, std::move(call));
}

void Component::Every(std::string name, float delay, float period, std::function<void()> call) {
    // Written as a negated test so that NaN is refused too; `period <= 0` would let it through.
    if (!(period > 0)) {
        Log::Error("{}: repeating call '{}' needs a period above 0, not {}", TypeName(), name, period);
        return;
    }
    Runtime::Get().AddTimer(*this, std::move(name), ExactSeconds(delay), ExactSeconds(period), std::move(call));
}

void Component::Cancel(std::string_view name) { Runtime::Get().CancelTimers(*this, name, false); }
bool Component::Retime(std::string_view name, float delay, float period) {
    if (!(period > 0)) {
        Log::Error("{}: repeating call '{}' needs a period above 0, not {}", TypeName(), name, period);
        return false;
    }
    return Runtime::Get().RetimeTimer(*this, name, ExactSeconds(delay), ExactSeconds(period));
}
void Component::CancelAll() { Runtime::Get().CancelTimers(*this, {}, true); }
bool Component::Scheduled(std::string_view name) const { return Runtime::Get().HasTimer(*this, name); }

// typeid on the object itself gives the most derived class, but inside a constructor it gives only
// the class being built.
std::string Component::TypeName() const { return Demangle(typeid(*this).name()); }

// The empty per-frame steps tell the runtime that a type does not override them.
void Component::OnFrame() { Runtime::NoteBaseStep(); }
void Component::OnLateFrame() { Runtime::NoteBaseStep(); }
void Component::OnPhysicsStep() { Runtime::NoteBaseStep(); }
// And the empty trigger and contact calls that it does not override those.
void Component::OnTriggerEnter(Collider&) { Runtime::NoteBaseHook(); }
void Component::OnTriggerExit(Collider&) { Runtime::NoteBaseHook(); }
void Component::OnContactEnter(const Contact&) { Runtime::NoteBaseHook(); }
void Component::OnContactStay(const Contact&) { Runtime::NoteBaseHook(); }
void Component::OnContactExit(const Contact&) { Runtime::NoteBaseHook(); }

}  // namespace engine
