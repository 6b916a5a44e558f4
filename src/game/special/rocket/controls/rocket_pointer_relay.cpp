/*
 * Forwards presses and releases from its own object's button to the bound control, and ignores
 * them until Bind has supplied one.
 */
#include "game/special/rocket/controls/rocket_pointer_relay.h"

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"

void RocketPointerRelay::OnCreate() {
    if (engine::Button* button = Owner().Get<engine::Button>()) {
        Listen(*button, button->onPress, [this] { PointerDown(); });
        Listen(*button, button->onRelease, [this] { PointerUp(); });
    }
}

// Both arguments must name the same control: the first is called, the second shows whether it
// still exists.
void RocketPointerRelay::Bind(IRocketPointerTarget* target, engine::Component* targetComponent) {
    _target = target;
    _targetComponent = targetComponent;
}

void RocketPointerRelay::PointerDown() {
    engine::Component* target = _targetComponent.Get();
    // A control on this very object hears its button itself.
    if (!_target || !target || &target->Owner() == &Owner()) return;
    _target->OnRocketPointerDown();
}

void RocketPointerRelay::PointerUp() {
    engine::Component* target = _targetComponent.Get();
    // Same test as for the press, so a control on this object does not handle a release twice.
    if (!_target || !target || &target->Owner() == &Owner()) return;
    _target->OnRocketPointerUp();
}
