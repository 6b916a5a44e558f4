#include "engine/ui/toggle.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (on && group) {
        // Switching one on switches the others of its group off, each telling its own listeners.
        std::vector<Toggle*> members;
        Object* root = &group->Owner();
        while (root->Parent() && !root->Get<Canvas>()) root = root->Parent();
        root->GetAllInChildren(members, true);
        for (Toggle* other : members)
            if (other != this && other->group == group.Get() && other->isOn_) other->Set(false, notify);
    }
    if (notify) onValueChanged(on);
}

bool Toggle::OnPointerClick(PointerEvent& event) {
    if (!IsInteractable()) return false;
    if (isOn_ && group && !group->allowSwitchOff) return true;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnUiUpdate(float seconds) {
    Selectable::OnUiUpdate(seconds);
    // The mark shows with everything under it (a switch's knob), unless it sits on the toggle itself.
    if (Graphic* shown = graphic.Get()) {
        if (&shown->Owner() == &Owner())
            shown->SetEnabled(isOn_);
        else if (shown->Owner().ActiveSelf() != isOn_)
            shown->Owner().SetActive(isOn_);
    }
}

Toggle* ToggleGroup::ActiveToggle() const {
    std::vector<Toggle*> members;
    Object* root = &Owner();
    while (root->Parent() && !root->Get<Canvas>()) root = root->Parent();
    root->GetAllInChildren(members, true);
    for (Toggle* toggle : members)
        if (toggle->group == this && toggle->IsOn()) return toggle;
    return nullptr;
}

}  // namespace engine
