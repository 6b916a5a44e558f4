/*
 * Turns pointer events into a press that ends once: held_ is cleared before Released() runs,
 * whether the finger lifts or the control is disabled, so whichever comes second finds nothing to
 * release.
 */
#include "game/level/controls/finger_control.h"

bool fingerControl::OnPointerDown(engine::PointerEvent& event) {
    if (!Selectable::OnPointerDown(event)) return false;
    held_ = true;
    Pressed(event.position);
    return true;
}

bool fingerControl::OnDrag(engine::PointerEvent& event) {
    if (held_) Moved(event.position);
    return true;
}

bool fingerControl::OnPointerUp(engine::PointerEvent& event) {
    Selectable::OnPointerUp(event);
    if (!held_) return true;
    held_ = false;
    Released();
    return true;
}

void fingerControl::OnDisable() {
    Selectable::OnDisable();
    if (!held_) return;
    held_ = false;
    Released();
}
