#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;
class Template;

/// A named node of the scene tree carrying components. Objects are made by `NewObject` or `Instantiate` and removed by
/// `Destroy`; the engine owns them.
class Object : public Transform {
public:
    std::string name;
    std::string tag;

    int Layer() const { return layer_; }
    /// 0-31; anything else is refused with an error.
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off; creation and enabling of its components run inside this call.
    void SetActive(bool active);

    Scene* OwnerScene() const { return scene_; }
    /// The template this object was made from, or nullptr; `Instantiate(object)` rebuilds from it.
    const Template* Origin() const { return origin_; }
    bool Destroying() const { return destroying_; }

    /// Adds a component; its creation and enabling run inside this call when the object is active.
    template <class T>
    T& Add() {
        return static_cast<T&>(Attach(std::make_unique<T>(), nullptr));
    }
    /// Adds a component and sets its fields with `init` before its creation step runs.
    template <class T, class Init>
    T& Add(Init&& init) {
        auto component = std::make_unique<T>();
        T& added = *component;
        std::function<void(Component&)> setup = [&init](Component& c) { init(static_cast<T&>(c)); };
        Attach(std::move(component), &setup);
        return added;
    }

    /// The first component of type T on this object, or nullptr. The answer is remembered per type until the
    /// components change, as the UI asks every element for its parts every frame.
    template <class T>
    T* Get() const {
        const std::type_info* wanted = &typeid(T);
        bool remember = MainThreadAsks();
        if (remember)
            for (const Found& found : found_)
                if (found.type == wanted) {
                    if (!found.component || !found.component->destroying_) return static_cast<T*>(found.match);
                    break;  // it is going: look again
                }
        for (const auto& component : components_)
            if (!component->destroying_)
                if (T* match = dynamic_cast<T*>(component.get())) {
                    if (remember) Remember(wanted, component.get(), match);
                    return match;
                }
        if (remember) Remember(wanted, nullptr, nullptr);
        return nullptr;
    }
    /// Calls `visit` with each T on this object that is not going, in order, without making a list.
    template <class T, class Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& component : components_)
            if (!component->destroying_)
                if (T* match = dynamic_cast<T*>(component.get())) visit(*match);
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (T* match = dynamic_cast<T*>(component.get()); match && !component->destroying_) found.push_back(match);
        return found;
    }
    /// The first T on this object or a descendant, depth first; inactive objects only when asked.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = Get<T>()) return found;
        for (Object* child : children_)
            if (T* found = child->GetInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* match : GetAll<T>()) found.push_back(match);
        for (Object* child : children_) child->GetAllInChildren<T>(found, includeInactive);
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        GetAllInChildren(found, includeInactive);
        return found;
    }
    /// The first T on this object or an ancestor.
    template <class T>
    T* GetInParent() const {
        for (const Object* at = this; at; at = at->Parent())
            if (T* found = at->Get<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    void SetParent(Object* parent, bool keepWorldPose = true);
    void SetSiblingIndex(int index);

    /// Calls `visit` for this component list and every descendant's, in hierarchy order.
    template <class Visit>
    void ForEachInTree(Visit&& visit) {
        visit(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit);
    }

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend Object& Instantiate(const Template& from, Object* parent);
    Object() = default;
    ~Object() override;

    Component& Attach(std::unique_ptr<Component> component, const std::function<void(Component&)>* setup);
    static bool MainThreadAsks();
    void Remember(const std::type_info* type, const Component* component, void* match) const;
    void ForgetFound() const { found_.clear(); }

    struct Found {
        const std::type_info* type;
        const Component* component;  ///< the component found, or nullptr when there was none
        void* match;                 ///< it as the type asked for
    };
    mutable std::vector<Found> found_;  ///< what `Get` found, per type asked; the main thread's alone

    Scene* scene_ = nullptr;
    const Template* origin_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool building_ = false;  ///< inside its template's builder: creation steps wait until the builder returns
    int stepsInTree_ = 0;    ///< components listed for a per-frame step in this subtree, so the lists skip empty ones
};

Object& Instantiate(const Template& from, Object* parent);

/// A new empty object under `parent`, or a root of the scene that receives new objects.
Object& NewObject(std::string name, Object* parent = nullptr);
/// Marks an object (with its children) or a component for destruction at the end of the frame, or after `delay`
/// seconds of scaled time.
void Destroy(Object& object, float delay = 0);
void Destroy(Component& component);
/// The first active object with this tag in the loaded scenes, in hierarchy order, or nullptr.
Object* FindWithTag(std::string_view tag);
/// Every active object with this tag in the loaded scenes, in hierarchy order.
std::vector<Object*> FindAllWithTag(std::string_view tag);
/// The first active object with this name in the loaded scenes, in hierarchy order, or nullptr.
Object* FindByName(std::string_view name);
/// Keeps a root object across scene loads.
void KeepAcrossScenes(Object& object);

}  // namespace engine
