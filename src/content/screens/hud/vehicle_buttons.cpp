/*
 * Builds two buttons of one shape at the right of the HUD, differing in name, icon, caption and
 * control type. Each is a holder carrying the control and, inside it, a face with the panel, icon
 * and caption. The control is handed the face's button and icon, and only the face is switched
 * off.
 */
#include "content/screens/hud/vehicle_buttons.h"

#include <string>

#include "content/screens/hud/hud_buttons.h"
#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "game/special/flying/fly_button.h"
#include "game/special/tank/turret_shot_buttton.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

// Canvas units on the 1920 x 1080 reference: the size of the winch's button, which stands beside these.
constexpr Vec2 kButtonSize{136, 136};
constexpr float kGap = 24;
constexpr float kIconSize = 52;
constexpr float kCaptionSize = 20;
constexpr float kIconRise = 18;
constexpr float kCaptionDrop = 38;
constexpr float kBelowMiddle = 60;

/// A holder that stays switched on (its control keeps listening for car changes) and, in it, the button it shows.
template <class Control>
void VehicleControl(Object& hud, const std::string& name, const std::string& icon, const std::string& caption) {
    Object& holder = NewObject(name + " control", &hud);
    RectTransform& area = holder.Add<RectTransform>();
    area.anchorMin = area.anchorMax = area.pivot = Vec2(1, 0.5f);
    area.sizeDelta = kButtonSize;
    // The pivot is on the right edge, so the offset skips the HUD margin, one button width and the
    // gap: 136 + 24 = 160 units further in than the margin.
    area.anchoredPosition = {-(hud::kEdge + kButtonSize.x + kGap), -kBelowMiddle};
    Object& face = Panel(holder, name, false);
    face.Get<RectTransform>()->Stretch();
    engine::Button& press = face.Add<engine::Button>();
    press.targetGraphic = face.Get<Image>();
    Text& glyph = Icon(face, icon, kIconSize);
    // Icon and caption are placed from the face's centre: the icon's box reaches down to 18 - 31.2
    // = -13.2 and the caption's up to -38 + 14 = -24, so they do not overlap.
    glyph.Box().Pin({0.5f, 0.5f}, Vec2(kIconSize * 1.2f), {0, kIconRise});
    Text& label = Label(face, caption, kCaptionSize);
    label.style = FontStyle::Bold;
    label.horizontal = Text::Align::Center;
    label.Box().Pin({0.5f, 0.5f}, {kButtonSize.x, kCaptionSize * 1.4f}, {0, -kCaptionDrop});
    holder.Add<Control>([&](Control& control) {
        control.button = press;
        // The enabled and disabled colours go to the icon; the button's own target graphic is the
        // panel behind it.
        control.image = glyph;
        control.enabledColor = Palette::kAccent;
        control.disabledColor = Palette::kTextMuted;
    });
    face.SetActive(false);
}

}  // namespace

void BuildVehicleButtons(Object& hud) {
    VehicleControl<FlyButton>(hud, "Fly", "flight_takeoff", "FLY");
    VehicleControl<TurretShotButtton>(hud, "Fire", "gps_fixed", "FIRE");
}

}  // namespace content
