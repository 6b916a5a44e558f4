/*
 * Builds a hidden HUD panel with a grid of read-only bars, one column per wheel and one row per
 * quantity, and an entry among the features that shows and hides it. The grid is laid out once,
 * and each bar is stored in the wheelsState component on the panel; the layout code sets no
 * reading beyond the starting zero. The entry's two callbacks share one reference to the panel:
 * one flips its active flag, the other reads it back.
 */
#include "content/screens/hud/wheels_panel.h"

#include <array>

#include "content/screens/hud/hud_buttons.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/views/fun_staff_manager.h"
#include "game/hud/views/wheels_state.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

// Canvas units on the 1920 x 1080 reference.
constexpr Vec2 kPanelSize{420, 250};
constexpr float kBelowTop = 470;  ///< from the top edge: under the minimap
constexpr float kRowLabel = 56;   ///< the icons' column
constexpr float kHeader = 44;     ///< the wheels' names' row
constexpr float kBarHeight = 14;
constexpr float kBarGap = 12;  ///< between two wheels' bars
constexpr float kIconSize = 30;
constexpr std::array<const char*, wheelsState::kWheels> kWheelNames = {"FL", "FR", "RL", "RR"};
// The order must match the rows array in BuildWheelsPanel: torque, side slip, slip along, load.
// The icons are placed in a loop of their own, so nothing else ties them to the bars.
constexpr std::array<const char*, 4> kRowIcons = {"bolt", "swap_horiz", "swap_vert", "fitness_center"};

/// A bar that shows a value from 0 to 1 and takes no touch.
engine::Slider& Bar(Object& panel, Vec2 at, Vec2 size) {
    Object& track = NewObject("Bar", &panel);
    RectTransform& box = track.Add<RectTransform>();
    box.Pin({0, 1}, size, at);
    // With the pivot in the top left corner, the position given to Pin is that corner, not the
    // bar's middle.
    box.pivot = Vec2(0, 1);
    Image& face = track.Add<Image>();
    face.color = Palette::kSurfaceRaised;
    face.raycastTarget = false;
    Object& fill = NewObject("Fill", &track);
    fill.Add<RectTransform>().Stretch();
    Image& fillFace = fill.Add<Image>();
    fillFace.color = Palette::kAccent;
    fillFace.raycastTarget = false;
    engine::Slider& slider = track.Add<engine::Slider>();
    slider.fill = *fill.Get<RectTransform>();
    slider.interactable = false;
    slider.SetValueWithoutNotify(0);
    return slider;
}

}  // namespace

void BuildWheelsPanel(Object& hud, funStaffManager& features) {
    Object& panel = Panel(hud, "WheelsState", false);
    RectTransform& box = *panel.Get<RectTransform>();
    box.Pin({0, 1}, kPanelSize, {hud::kEdge, -kBelowTop});
    box.pivot = Vec2(0, 1);
    panel.Get<Image>()->raycastTarget = false;
    wheelsState& state = panel.Add<wheelsState>();
    const float columns = kPanelSize.x - kRowLabel - Space::kMedium;
    // Four bars have three gaps, so 3 * 12 = 36 units come off before the width is split.
    const float barWidth = (columns - kBarGap * (wheelsState::kWheels - 1)) / wheelsState::kWheels;
    const float rowHeight = (kPanelSize.y - kHeader - Space::kSmall) / static_cast<float>(kRowIcons.size());
    for (size_t wheel = 0; wheel < wheelsState::kWheels; ++wheel) {
        float x = kRowLabel + static_cast<float>(wheel) * (barWidth + kBarGap);
        Text& name = Label(panel, kWheelNames[wheel], Type::kCaption, Palette::kTextMuted);
        name.horizontal = Text::Align::Center;
        // This box is placed by its middle, hence the halves; y is negative because the panel lies
        // below its top edge.
        name.Box().Pin({0, 1}, {barWidth, kHeader}, {x + barWidth / 2, -kHeader / 2});
        std::array<std::array<Ref<engine::Slider>, wheelsState::kWheels>*, 4> rows = {
            &state.torqueSlider, &state.latslipSlider, &state.lngslipSlider, &state.loadSlider};
        for (size_t row = 0; row < rows.size(); ++row) {
            float y = kHeader + static_cast<float>(row) * rowHeight + (rowHeight - kBarHeight) / 2;
            (*rows[row])[wheel] = Bar(panel, {x, -y}, {barWidth, kBarHeight});
        }
    }
    for (size_t row = 0; row < kRowIcons.size(); ++row) {
        // The same height as the middle of the row's bars: (rowHeight - 14) / 2 + 14 / 2 =
        // rowHeight / 2.
        float y = kHeader + (static_cast<float>(row) + 0.5f) * rowHeight;
        Icon(panel, kRowIcons[row], kIconSize, Palette::kTextMuted)
            .Box()
            .Pin({0, 1}, Vec2(kIconSize), {kRowLabel / 2, -y});
    }
    panel.SetActive(false);
    // The callbacks run after this function has returned, so they ask the Ref anew at each call:
    // if it gives null, a click does nothing and isOn reports false.
    Ref<Object> shown = &panel;
    features.AddButton({.name = "WheelsState",
                        .icon = "tire_repair",
                        .textKey = "feature_wheels",
                        .onClick =
                            [shown] {
                                if (Object* view = shown.Get()) view->SetActive(!view->ActiveSelf());
                            },
                        .isOn =
                            [shown] {
                                const Object* view = shown.Get();
                                return view && view->ActiveSelf();
                            }});
}

}  // namespace content
