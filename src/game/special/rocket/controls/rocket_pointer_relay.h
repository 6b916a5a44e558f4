#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

/// What takes a rocket button's press and release from a button elsewhere.
class IRocketPointerTarget {
public:
    virtual void OnRocketPointerDown() = 0;
    virtual void OnRocketPointerUp() = 0;

protected:
    ~IRocketPointerTarget() = default;
};

/// Passes the press and release of the button on its own object to a control that sits on another object.
class RocketPointerRelay : public engine::Component {
public:
    void Bind(IRocketPointerTarget* target, engine::Component* targetComponent);
    void PointerDown();
    void PointerUp();

private:
    void OnCreate() override;

    IRocketPointerTarget* _target = nullptr;
    engine::Ref<engine::Component> _targetComponent;  ///< the target as a component, so a gone one is never called
};
