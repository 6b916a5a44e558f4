#include "game/hud/ui/iphone_ui.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace {
/// Marks in the model names of the phones with a notch or an island.
constexpr std::string_view kNotchedGenerations[] = {"X", "11", "12", "13", "14", "15", "16", "17", "18", "19"};

/// `control` where `place` is: a UI element by its rectangle, anything else by its local position.
void MoveTo(engine::Object& control, const engine::Object& place) {
    engine::RectTransform* box = control.Get<engine::RectTransform>();
    const engine::RectTransform* target = place.Get<engine::RectTransform>();
    if (box && target) {
        box->anchorMin = target->anchorMin;
        box->anchorMax = target->anchorMax;
        box->pivot = target->pivot;
        box->anchoredPosition = target->anchoredPosition;
        return;
    }
    control.SetLocalPosition(place.LocalPosition());
}
}  // namespace

bool iphoneUI::HasIsland(std::string_view model) {
    if (model.find("iPhone") == std::string_view::npos) return false;
    return std::any_of(std::begin(kNotchedGenerations), std::end(kNotchedGenerations),
                       [model](std::string_view mark) { return model.find(mark) != std::string_view::npos; });
}

void iphoneUI::OnCreate() {
    haveIsland = forceTest || HasIsland(engine::Device::Model());
    if (!haveIsland) return;
    for (size_t i = 0; i < controlsUI.size() && i < controlsUIPosIsland.size(); ++i)
        if (engine::Object* control = controlsUI[i].Get())
            if (const engine::Object* place = controlsUIPosIsland[i].Get()) MoveTo(*control, *place);
}
