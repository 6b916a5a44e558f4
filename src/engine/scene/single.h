#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {

/// The base of a component of which a scene has one: `T::instance` names it from the moment it is created (before its
/// `OnCreate`) until it is destroyed (after its `OnDestroy`), with no code of its own. A later one of the same kind
/// takes over the name; the name stays empty once the one holding it is gone. `Base` is the component class the kind
/// would otherwise derive from.
template <class T, class Base = Component>
class Single : public Base {
public:
    static inline Ref<T> instance;

private:
    void ClaimSingle() override { instance = static_cast<T*>(this); }
    void ReleaseSingle() override {
        if (instance.Get() == static_cast<T*>(this)) instance = nullptr;
    }
};

}  // namespace engine
