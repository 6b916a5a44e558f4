#include "framework/input/button_click_handler.h"

#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "framework/ui/layout/rect_transform_utils.h"

namespace framework {

namespace {
/// What both handlers do to their element at creation.
void Prepare(engine::Object& element, engine::Ref<engine::RectTransform>& rectTransform, bool center_pivot) {
    rectTransform = element.Get<engine::RectTransform>();
    if (engine::Animator* animator = element.Get<engine::Animator>()) animator->unscaled = true;
    if (center_pivot && rectTransform) RectTransformUtils::CenterPivot(*rectTransform);
}
}  // namespace

void ButtonClickHandler::OnCreate() {
    button = Owner().Get<engine::Button>();
    if (button) button->onClick.Add(this, [this] { OnButtonClick(); });
    Prepare(Owner(), rectTransform, center_pivot);
}

void ToggleButton::OnCreate() {
    toggle = Owner().Get<engine::Toggle>();
    if (toggle) toggle->onValueChanged.Add(this, [this](bool on) { OnValueChanged(on); });
    Prepare(Owner(), rectTransform, center_pivot);
}

void ToggleButton::SetToggle(bool value) { toggle->SetIsOn(value); }

}  // namespace framework
