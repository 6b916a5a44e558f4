#include "framework/input/pointer_click_handler.h"

#include "engine/scene/object.h"

namespace framework {

void PointerClickBase::OnCreate() { selectable = Owner().Get<engine::Selectable>(); }

bool PointerClickBase::OnPointerDown(engine::PointerEvent&) {
    // A control that can be pressed takes the press itself, to look pressed; the click still comes here first.
    return !selectable || !selectable->IsInteractable();
}

bool PointerClickBase::OnPointerClick(engine::PointerEvent& event) {
    if (!selectable || selectable->IsInteractable()) Click(event);
    return true;
}

PointerClickHandler& PointerClickHandler::OnClick(std::function<void(const engine::PointerEvent&)> action) {
    // Each action gets a key of its own, so that two added ones are both held.
    click.Add(this, reinterpret_cast<const void*>(static_cast<intptr_t>(++added_)), std::move(action));
    return *this;
}

void PointerClickHandler::Click(const engine::PointerEvent& event) {
    if (click) click.Invoke(event);
}

}  // namespace framework
