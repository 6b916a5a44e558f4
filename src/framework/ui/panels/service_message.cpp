#include "framework/ui/panels/service_message.h"

#include <stdexcept>

#include "engine/scene/object.h"
#include "framework/core/service_container.h"

namespace framework {

void ServiceMessage::OnCreate() {
    AgentObject<ServiceMessage>::OnCreate();
    if (Destroying() || is_empty_prefab || !message) return;
    Owner().SetActive(false);  // the line shows only when asked to
}

ServiceMessage& ServiceMessage::Show(const std::string& text, float duration) {
    if (!CheckAgent(kTemplatePath)) {
        ServiceMessage& standIn = Instance() ? *Instance() : ServiceContainer::AddComponent<ServiceMessage>();
        standIn.is_empty_prefab = true;
        return standIn;
    }
    ServiceMessage& shown = *Instance();
    if (shown.is_empty_prefab) return shown;
    shown.Owner().SetActive(true);
    shown.SetMessage(text);
    // A timer left from an earlier text would hide this one too soon.
    shown.Cancel(kHideTimer);
    if (duration > 0) shown.HideAfter(duration);
    return shown;
}

void ServiceMessage::Hide(float delay) {
    ServiceMessage* shown = Instance();
    if (!shown || shown->is_empty_prefab) return;
    shown->Cancel(kHideTimer);
    if (delay > 0)
        shown->HideAfter(delay);
    else
        shown->Owner().SetActive(false);
}

void ServiceMessage::HideAfter(float delay) {
    After(std::string(kHideTimer), delay, [this] { Owner().SetActive(false); });
}

ServiceMessage& ServiceMessage::SetMessage(const std::string& text) {
    if (!is_empty_prefab && message) message->text = text;
    return *this;
}

engine::Vec2 ServiceMessage::PlacePoint(int anchor) {
    if (anchor < 0 || anchor >= kPlaces) throw std::out_of_range("a message place is 0 to 8");
    constexpr int kColumns = 3;
    constexpr float kStep = 0.5f;
    // Place 5 is column 2, row 1, giving (1, 0.5): the middle of the right edge.
    return {kStep * static_cast<float>(anchor % kColumns), 1 - kStep * static_cast<float>(anchor / kColumns)};
}

ServiceMessage& ServiceMessage::SetPosition(int anchor) {
    if (is_empty_prefab || !message) return *this;
    engine::Vec2 point = PlacePoint(anchor);
    engine::RectTransform& box = message->Box();
    // Pivot and anchors share the point, so place 8 puts the box's lower right corner on its
    // parent's.
    box.pivot = box.anchorMin = box.anchorMax = point;
    return *this;
}

ServiceMessage& ServiceMessage::SetAlligment(int anchor) {
    if (is_empty_prefab || !message) return *this;
    engine::Vec2 point = PlacePoint(anchor);
    auto align = [](float fraction) {
        // The fractions are exactly 0, 0.5 or 1, so comparing floats for equality holds.
        return fraction == 0 ? engine::Text::Align::Start
                             : (fraction == 1 ? engine::Text::Align::End : engine::Text::Align::Center);
    };
    message->horizontal = align(point.x);
    message->vertical = align(1 - point.y);  // the text's Start is its top
    return *this;
}

}  // namespace framework
