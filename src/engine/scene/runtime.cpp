// The object runtime: the tree's creation, activation, enabling and destruction.

#include "engine/scene/runtime.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

Runtime& Runtime::Get() {
    static Runtime& runtime = *new Runtime;  // never destroyed: objects may outlive static destruction order
    return runtime;
}

Runtime::Runtime() {
    persistent_ = &MakeScene("DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    loaded_.push_back(persistent_);
}

// ---------------------------------------------------------------- objects

Object& Runtime::Create(std::string name, Object* parent, bool deferCreation) {
    Object* object = new Object;
    object->name = std::move(name);
    // While this is set the object counts as inactive, and so does whatever is created beneath it.
    // No hook of the tree runs until Activate clears it.
    object->building_ = deferCreation;
    if (parent) {
        object->parent_ = parent;
        object->scene_ = parent->scene_;
        parent->children_.push_back(object);
    } else {
        Scene* scene = SpawnScene();
        object->scene_ = scene;
        scene->roots_.push_back(object);
    }
    if (!deferCreation) RefreshActive(*object);
    return *object;
}

void Runtime::Activate(Object& root) {
    root.building_ = false;
    RefreshActive(root);
}

// Looks only at the direct parent's stored state, so a parent has to be refreshed before its
// children, as RefreshActive does.
bool Runtime::ShouldBeActive(const Object& object) {
    if (!object.activeSelf_ || object.building_) return false;
    if (object.parent_) return object.parent_->activeInHierarchy_;
    return object.scene_ && !object.scene_->building_;
}

void Runtime::RefreshActive(Object& object) {
    bool active = ShouldBeActive(object) && !object.destroying_;
    if (active == object.activeInHierarchy_) return;
    // Set before any hook runs, so that a hook which switches the object again meets the new state
    // and its nested call does real work.
    object.activeInHierarchy_ = active;
    if (object.stepsInTree_ > 0) MarkOrderChanged();  // the step lists hold only what is switched on
    if (active) {
        // Indexed, with the size read anew each time, because a hook may add components and so
        // move the vector's storage.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            if (!object.activeInHierarchy_ || object.destroying_) return;  // it switched itself off
            CreateAndEnable(*object.components_[i]);
        }
    } else {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            Disable(component);
            // Disable leaves routines running, so they are stopped here.
            if (component.routines_ > 0) StopAll(component);
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) RefreshActive(*object.children_[i]);
}

void Runtime::CreateAndEnable(Component& component) {
    Object& object = component.Owner();
    if (component.destroying_ || !object.activeInHierarchy_) return;
    if (!component.created_) {
        // Both flags are set before their hooks, so a hook that leads back here does not run a
        // second time. OnCreate runs even for a component that is not enabled.
        component.created_ = true;
        component.ClaimSingle();
        Guard("OnCreate", &component, [&] { component.OnCreate(); });
        if (!object.activeInHierarchy_ || component.destroying_) return;
    }
    if (component.enabled_ && !component.enableCalled_) {
        component.enableCalled_ = true;
        // Attached before OnEnable and, in Disable, detached after OnDisable, so both hooks run
        // with the subscriptions in place.
        component.AttachSubscriptions(true);
        Guard("OnEnable", &component, [&] { component.OnEnable(); });
    }
    if (component.enabled_ && !component.started_) QueueStart(component);
}

void Runtime::Disable(Component& component) {
    if (!component.enableCalled_) return;
    component.enableCalled_ = false;
    Guard("OnDisable", &component, [&] { component.OnDisable(); });
    component.AttachSubscriptions(false);
}

void Runtime::QueueStart(Component& component) {
    if (component.startQueued_) return;
    component.startQueued_ = true;
    pendingStarts_.push_back(component);
}

// A type with nothing recorded is taken to have everything in `all`; LearnMissingHook then clears
// bits one at a time, for example 7 without hook 2 leaves 5.
uint8_t Runtime::Known(const TypeBits& types, const Component& component, uint8_t all) {
    auto found = types.find(typeid(component));
    return found == types.end() ? all : found->second;
}

void Runtime::LearnMissingHook(Component& component, Hook hook) {
    uint8_t known = static_cast<uint8_t>(KnownHooks(component) & ~hook);
    typeHooks_[typeid(component)] = known;
    component.hooks_ = known;
}

// Keeps stepsInTree_ equal to the number of components with steps in an object and everything
// below it. A component counts once however many steps it has.
void Runtime::AdjustTreeSteps(Object* from, int delta) {
    for (Object* at = from; at; at = at->Parent()) at->stepsInTree_ += delta;
}

void Runtime::ListSteps(Component& component) {
    component.hooks_ = KnownHooks(component);
    component.steps_ = KnownSteps(component);
    if (component.steps_ == 0) return;
    AdjustTreeSteps(&component.Owner(), 1);
    // Bit i stands for lists_[i]: steps of 5 mark lists 0 and 2.
    for (int i = 0; i < 3; ++i)
        if (component.steps_ & (1 << i)) lists_[i].dirty = true;
}

void Runtime::UnlistSteps(Component& component, uint8_t steps) {
    uint8_t before = component.steps_;
    component.steps_ &= static_cast<uint8_t>(~steps);
    for (int i = 0; i < 3; ++i)
        if ((before & ~component.steps_) & (1 << i)) lists_[i].dirty = true;
    // Counts only the change from some steps to none. Going from 3 to 2 marks list 0 but leaves
    // the tree counts alone, and a second call for the same steps takes nothing off again.
    if (before != 0 && component.steps_ == 0) AdjustTreeSteps(&component.Owner(), -1);
}

void Runtime::Reparent(Object& object, Object* parent, bool keepWorldPose) {
    if (parent == object.parent_) return;
    for (Object* at = parent; at; at = at->Parent()) {
        if (at == &object) {
            Log::Error("Cannot parent '{}' under its own descendant '{}'", object.name, parent->name);
            return;
        }
    }
    // World values depend on the chain of parents, so they are read before the object is detached.
    Vec3 position = object.Position();
    Quat rotation = object.Rotation();
    Vec3 scale = object.LossyScale();
    int steps = object.stepsInTree_;
    // The whole subtree's counts leave the old ancestors while parent_ still leads to them, and
    // are added to the new ones below.
    AdjustTreeSteps(object.parent_, -steps);
    int watched = static_cast<int>(object.watchedInTree_);
    Transform::AddWatchedInTree(object.parent_, -watched);
    DetachFromParentOrScene(object);
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.ForEachInTree([&](Object& o) { o.scene_ = parent->scene_; });
    } else {
        Scene* scene = (object.scene_ && object.scene_->loaded_) ? object.scene_ : SpawnScene();
        object.ForEachInTree([&](Object& o) { o.scene_ = scene; });
        scene->roots_.push_back(&object);
    }
    AdjustTreeSteps(object.parent_, steps);
    Transform::AddWatchedInTree(object.parent_, watched);
    Transform::NoteTreeChange();
    for (auto& list : lists_) list.dirty = true;
    if (keepWorldPose) {
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        object.SetPose(position, rotation);
        // A world scale of 6 under a parent of scale 2 becomes a local 3. The lower bound prevents
        // a division by zero.
        object.SetLocalScale(scale / glm::max(parentScale, Vec3(1e-6f)));
    } else {
        object.Moved();
    }
    // Destruction takes the children an object still has at the end of the frame, not those it had when it was
    // destroyed: a camera taken out of a car that is going lives on.
    if (object.destroying_ && !(parent && parent->destroying_)) Spare(object);
    RefreshActive(object);
}

bool Runtime::QueuedForDestruction(const Tracked& objectOrComponent) const {
    for (const PendingDestroy& item : destroyQueue_)
        if (item.object.Get() == &objectOrComponent || item.component.Get() == &objectOrComponent) return true;
    return false;
}

// Takes back the marks a parent's destruction put on this tree. Objects and components queued in
// their own right keep theirs, and so does everything below such an object.
void Runtime::Spare(Object& object) {
    if (QueuedForDestruction(object)) return;
    object.destroying_ = false;
    for (auto& component : object.components_)
        if (!QueuedForDestruction(*component)) component->destroying_ = false;
    for (Object* child : object.children_) Spare(*child);
}

// Leaves scene_ and the ancestors' counts as they are: callers move the counts beforehand and then
// enter the object in its new list. A root must have a scene, since its list is found there.
void Runtime::DetachFromParentOrScene(Object& object) {
    std::vector<Object*>& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    std::erase(siblings, &object);
    object.parent_ = nullptr;
}

void Runtime::MarkForDestruction(Object& object, float delay) {
    if (delay > 0) {
        // Until it is due the object lives on unmarked: a delay of 2 at time 10 falls due at 12.
        destroyQueue_.push_back({object, nullptr, Time::Now() + delay});
        return;
    }
    if (object.destroying_) {
        // Already going with a parent; queued in its own right it stays going if taken out of that parent.
        if (!QueuedForDestruction(object)) destroyQueue_.push_back({object, nullptr, -INFINITY});
        return;
    }
    // The whole tree is marked at once, but hooks and deletion wait for ProcessDestruction. A due
    // time of minus infinity is past whatever the clock says.
    object.ForEachInTree([](Object& o) {
        o.destroying_ = true;
        for (auto& component : o.components_) component->destroying_ = true;
    });
    destroyQueue_.push_back({object, nullptr, -INFINITY});
}

void Runtime::MarkForDestruction(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    destroyQueue_.push_back({nullptr, component, -INFINITY});
}

void Runtime::KeepAcrossScenes(Object& object) {
    if (object.parent_) {
        Log::Warning("KeepAcrossScenes only works on root objects: '{}' is not one", object.name);
        return;
    }
    if (object.scene_ == persistent_) return;
    // Has to come before scene_ changes, because the old list of roots is found through it.
    DetachFromParentOrScene(object);
    object.ForEachInTree([&](Object& o) { o.scene_ = persistent_; });
    persistent_->roots_.push_back(&object);
    for (auto& list : lists_) list.dirty = true;
}

void Runtime::ProcessDestruction() {
    // Due entries are taken out first because hooks may queue more while these are destroyed;
    // those wait for the next call.
    std::vector<PendingDestroy> due;
    std::erase_if(destroyQueue_, [&](const PendingDestroy& item) {
        if (item.due > Time::Now()) return false;
        due.push_back(item);
        return true;
    });
    for (PendingDestroy& item : due) {
        if (Object* object = item.object.Get()) {
            // A delayed object is marked only now. This also queues it once more, but that entry's
            // Ref is empty after the deletion and the next call passes over it.
            if (!object->destroying_) MarkForDestruction(*object, 0);
            DestroyNow(*object);
        } else if (Component* component = item.component.Get()) {
            DestroyNow(*component);
        }
    }
}

void Runtime::Destroyed(Component& component) {
    // A component whose OnCreate never ran gets no OnDestroy and has no single claim to release.
    if (!component.created_) return;
    Guard("OnDestroy", &component, [&] { component.OnDestroy(); });
    component.ReleaseSingle();
}

void Runtime::DestroyNow(Object& object) {
    // Disable, then destroy, in hierarchy order; the memory goes last, which empties every Ref at once.
    object.ForEachInTree([&](Object& o) {
        // The whole tree is disabled before the first OnDestroy, so no hook there meets a
        // neighbour in the tree that is still enabled.
        for (auto& component : o.components_) Disable(*component);
    });
    object.ForEachInTree([&](Object& o) {
        for (auto& component : o.components_) Destroyed(*component);
    });
    AdjustTreeSteps(object.parent_, -object.stepsInTree_);
    Transform::AddWatchedInTree(object.parent_, -static_cast<int>(object.watchedInTree_));
    DetachFromParentOrScene(object);
    for (auto& list : lists_) list.dirty = true;
    delete &object;
}

void Runtime::DestroyNow(Component& component) {
    // Fetched first because erasing the component below deletes it; after that only the object may
    // be used.
    Object& object = component.Owner();
    Disable(component);
    Destroyed(component);
    UnlistSteps(component, AllSteps);
    std::erase_if(object.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    object.ForgetFound();
}

}  // namespace engine
