#include "content/screens/hud/x_ray_button.h"

#include <array>
#include <memory>
#include <string>

#include "content/screens/hud/side_button.h"
#include "content/screens/kit/kit.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/world/fuel_capacity_ui.h"
#include "game/hud/world/wheel_pressure_ui.h"
#include "game/level/gadgets/x_ray_view.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
// Canvas units on the 1920 x 1080 reference.
constexpr float kFromTop = 392;  ///< under the flow view's button
/// A cool cyan glow, strong enough to read through a red body in daylight.
constexpr Vec4 kGlow{0.25f, 0.85f, 1, 0.6f};
constexpr float kEdgePower = 2.5f;
constexpr Vec2 kFuelLabelSize{300, 56};
constexpr Vec2 kPressureLabelSize{140, 40};

/// A small dark panel pinned at the HUD's middle that a world label moves about; taps pass through it.
Object& FloatingPanel(Object& holder, const char* name, Vec2 size, Text*& text, const char* shown) {
    Object& panel = Panel(holder, name, false);
    panel.Get<RectTransform>()->Pin({0.5f, 0.5f}, size);
    if (Image* backing = panel.Get<Image>()) backing->raycastTarget = false;  // taps pass to the world under it
    text = &Label(panel, shown, Type::kCaption);
    text->horizontal = Text::Align::Center;
    return panel;
}

/// The fuel tank's label: a small dark panel over the HUD that follows the tank on the screen. The whole of it
/// switches itself off until the x-ray view shows it.
Object& FuelLabel(Object& hud) {
    Object& holder = NewObject("FuelCapacity", &hud);
    holder.Add<RectTransform>().Stretch();
    Text* text = nullptr;
    Object& panel = FloatingPanel(holder, "FuelCapacityLabel", kFuelLabelSize, text, " CAPACITY: ");
    holder.Add<fuelCapacityUI>([&](fuelCapacityUI& label) {
        label.ui = panel.Get<RectTransform>();
        label.textCapacity = text;
    });
    return holder;
}

/// The tyres' pressures, one label beside each wheel, shown with the x-ray view like the fuel label.
Object& PressureLabels(Object& hud) {
    Object& holder = NewObject("TyrePressure", &hud);
    holder.Add<RectTransform>().Stretch();
    std::array<Ref<RectTransform>, wheelPressureUI::kWheels> boxes;
    std::array<Ref<Text>, wheelPressureUI::kWheels> texts;
    for (size_t i = 0; i < wheelPressureUI::kWheels; ++i) {
        Text* text = nullptr;
        Object& panel =
            FloatingPanel(holder, ("TyrePressureLabel" + std::to_string(i)).c_str(), kPressureLabelSize, text, " PSI");
        boxes[i] = panel.Get<RectTransform>();
        texts[i] = text;
    }
    holder.Add<wheelPressureUI>([&](wheelPressureUI& labels) {
        labels.ui = boxes;
        labels.textPressure = texts;
    });
    return holder;
}

}  // namespace

void BuildXRay(Object& hud) {
    auto glow = std::make_shared<Material>("xray");
    glow->name = "x-ray";
    glow->blend = Material::Blend::Additive;
    glow->depthWrite = false;
    glow->alwaysOnTop = true;
    glow->cull = Material::Cull::None;
    glow->SetColor("_Color", kGlow);
    glow->SetFloat("_EdgePower", kEdgePower);
    glow->SetFloat("_EndDistance", 0);
    engine::Button& toggle = SideButton(hud, "XRay", "visibility", kFromTop);
    xRayView& view = NewObject("x-ray view").Add<xRayView>([&](xRayView& made) {
        made.material = glow;
        made.img = toggle.Owner().Get<Image>();
        made.on = Palette::kAccent;
        made.off = toggle.Owner().Get<Image>()->color;
    });
    toggle.onClick.Add(&view, &xRayView::Toggle);
    view.shownWith.emplace_back(&FuelLabel(hud));
    view.shownWith.emplace_back(&PressureLabels(hud));
}

}  // namespace content
