/*
 * Keeps press and hover flags from pointer events and turns them into one tint on each update. A
 * control that is not interactable refuses presses and clicks by returning false. PointerEvents
 * keeps no state: it raises the matching event and reports it handled whether or not anyone
 * listens.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && Ui::GroupsInteractable(Owner()); }

bool Selectable::OnPointerDown(PointerEvent& event) {
    if (!IsInteractable()) return false;
    pressed_ = true;
    onPress();
    return true;
}

bool Selectable::OnPointerUp(PointerEvent& event) {
    bool was = pressed_;
    // Cleared before the event, so a handler that reads Pressed() sees the control already
    // released. A release without an accepted press raises nothing.
    pressed_ = false;
    if (was) onRelease();
    return true;
}

void Selectable::OnPointerEnter(PointerEvent& event) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEvent& event) { hovered_ = false; }

void Selectable::OnDisable() {
    bool was = pressed_;
    hovered_ = pressed_ = false;
    if (was) onRelease();  // a hidden button lets go of its finger
    shownTint_ = normalTint;
    if (Graphic* graphic = targetGraphic.Get()) graphic->tint = normalTint;
}

void Selectable::OnUiUpdate(float seconds) {
    bool focused = ShowsFocus() && Ui::Selected() == &Owner();
    // The first matching state wins, so disabled hides a press, and a press hides focus and hover.
    Vec4 wanted = !IsInteractable() ? disabledTint
                  : pressed_        ? pressedTint
                  : focused         ? focusedTint
                  : hovered_        ? highlightedTint
                                    : normalTint;
    // Each update covers a share of what is left: 0.016 s with a fade of 0.08 s moves a fifth of
    // the way, and the cap at 1 keeps a long frame from overshooting.
    float step = fadeSeconds > 0 ? std::min(1.0f, seconds / fadeSeconds) : 1.0f;
    shownTint_ += (wanted - shownTint_) * step;
    if (Graphic* graphic = targetGraphic.Get()) graphic->tint = shownTint_;
}

bool Button::OnPointerClick(PointerEvent& event) {
    if (!IsInteractable()) return false;
    onClick();
    return true;
}

bool PointerEvents::OnPointerDown(PointerEvent& event) {
    onDown(event);
    return true;
}
bool PointerEvents::OnPointerUp(PointerEvent& event) {
    onUp(event);
    return true;
}
bool PointerEvents::OnPointerClick(PointerEvent& event) {
    onClick(event);
    return true;
}
bool PointerEvents::OnBeginDrag(PointerEvent& event) {
    onBeginDrag(event);
    return true;
}
bool PointerEvents::OnDrag(PointerEvent& event) {
    onDrag(event);
    return true;
}
bool PointerEvents::OnEndDrag(PointerEvent& event) {
    onEndDrag(event);
    return true;
}

}  // namespace engine
