/*
 * Implements the scene tree's nodes: their components, layers, active state, place among siblings,
 * and searches over the loaded scenes. Changes that concern more than one node, such as
 * activation, reparenting and destruction, are handed to Runtime. found_ caches the answers of
 * Get, so a change to the component list has to clear it.
 */
#include "engine/scene/object.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/scene/runtime.h"

namespace engine {

Object::~Object() {
    // Children are raw pointers this object owns; deleting each one takes its whole subtree with
    // it.
    for (Object* child : children_) delete child;
    children_.clear();
    components_.clear();
    found_.clear();
}

bool Object::MainThreadAsks() { return MainThread::IsMainThread(); }

// Keeps one entry per type by overwriting, because Get looks no further than the first entry of a
// type. That entry may name a component now being destroyed, or record that none was found.
void Object::Remember(const std::type_info* type, const Component* component, void* match) const {
    for (Found& found : found_)
        if (found.type == type) {
            found = {type, component, match};
            return;
        }
    found_.push_back({type, component, match});
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} of '{}' is outside 0-31", layer, name);
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    NoteWatchedChange();
}

void Object::SetLayerRecursively(int layer) {
    ForEachInTree([layer](Object& object) { object.SetLayer(layer); });
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Runtime::Get().RefreshActive(*this);
}

Component& Object::Attach(std::unique_ptr<Component> component, const std::function<void(Component&)>* setup) {
    Component& added = *component;
    added.owner_ = this;
    components_.push_back(std::move(component));
    // A remembered "none" would hide the new component from Get, so the cache is cleared before
    // `setup` and the creation step can ask for it.
    ForgetFound();
    // A component added to an object already being destroyed shares its fate.
    if (destroying_) added.destroying_ = true;
    if (setup) (*setup)(added);
    Runtime& runtime = Runtime::Get();
    runtime.ListSteps(added);
    runtime.CreateAndEnable(added);
    return added;
}

void Object::SetParent(Object* parent, bool keepWorldPose) { Runtime::Get().Reparent(*this, parent, keepWorldPose); }

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>& siblings = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(siblings, this);
    // The index counts places after this object is taken out: with A, B, C, moving A to 1 gives B,
    // A, C. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Runtime::Get().MarkOrderChanged();
}

Object& NewObject(std::string name, Object* parent) { return Runtime::Get().Create(std::move(name), parent, false); }

void Destroy(Object& object, float delay) { Runtime::Get().MarkForDestruction(object, delay); }
void Destroy(Component& component) { Runtime::Get().MarkForDestruction(component); }
template <class Match>
static Object* FindFirst(Match match) {
    for (Scene* scene : Runtime::Get().LoadedScenes()) {
        if (!scene->Loaded()) continue;
        for (Object* root : scene->Roots()) {
            Object* found = nullptr;
            root->ForEachInTree([&](Object& object) {
                // ForEachInTree cannot stop early, so once something is found the rest of this
                // root's tree is walked without calling `match`.
                if (!found && object.ActiveInHierarchy() && !object.Destroying() && match(object)) found = &object;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

Object* FindWithTag(std::string_view tag) {
    return FindFirst([&](const Object& object) { return object.tag == tag; });
}

std::vector<Object*> FindAllWithTag(std::string_view tag) {
    std::vector<Object*> found;
    FindFirst([&](const Object& object) {
        if (object.tag == tag) found.push_back(const_cast<Object*>(&object));
        // Refusing every object keeps the search going through all scenes, so the list is complete
        // and in order.
        return false;
    });
    return found;
}

Object* FindByName(std::string_view name) {
    return FindFirst([&](const Object& object) { return object.name == name; });
}

void KeepAcrossScenes(Object& object) { Runtime::Get().KeepAcrossScenes(object); }

}  // namespace engine
