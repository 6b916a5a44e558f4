/*
 * Adds the siren button to the HUD's top left row and connects its click to a sirenButton
 * component on the same object, which holds the button's image and its on and off colours.
 */
#include "content/screens/hud/siren_toggle.h"

#include "content/screens/hud/hud_buttons.h"
#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "game/level/car_state/siren_button.h"

namespace content {

using namespace engine;

void BuildSirenToggle(Object& hud) {
    engine::Button& toggle = kit::IconButton(hud, "Siren", "local_police");
    RectTransform& box = *toggle.Owner().Get<RectTransform>();
    // In the top left row, after the showroom's entry: the right-hand column belongs to the views and the winch.
    float left = hud::kEdge;
    // The showroom button has to exist before this runs, or the siren takes the row's first place.
    // Its x plus its width gives its right edge: at 48 and 100 wide, the siren starts at 148 plus
    // the gap.
    if (Object* showroom = hud.Find("Showroom")) {
        const RectTransform& beside = *showroom->Get<RectTransform>();
        left = beside.anchoredPosition.x + beside.sizeDelta.x + kit::Space::kMedium;
    }
    box.Pin({0, 1}, Vec2(kit::Space::kTouchTarget), {left, -hud::kEdge});
    box.pivot = Vec2(0, 1);
    Image& face = *toggle.Owner().Get<Image>();
    face.color = kit::Palette::kPanel;
    sirenButton& button = toggle.Owner().Add<sirenButton>([&](sirenButton& made) {
        made.sirenImg = face;
        made.colorOn = kit::Palette::kAccent;
        made.colorOff = kit::Palette::kPanel;
    });
    toggle.onClick.Add(&button, &sirenButton::click);
}

}  // namespace content
