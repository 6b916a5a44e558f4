/*
 * Makes an icon button, hangs it from the screen's top right corner and gives it the HUD's panel
 * colour.
 */
#include "content/screens/hud/side_button.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"

namespace content {

namespace {
constexpr float kEdge = 48;  ///< canvas units from the right edge, as the HUD keeps
}  // namespace

engine::Button& SideButton(engine::Object& hud, const std::string& name, const std::string& icon, float fromTop) {
    engine::Button& button = kit::IconButton(hud, name, icon);
    engine::RectTransform& box = *button.Owner().Get<engine::RectTransform>();
    // Anchor and pivot share the corner, so both offsets are negative: a fromTop of 168 puts the
    // button's top edge 168 units down.
    box.anchorMin = box.anchorMax = box.pivot = engine::Vec2(1, 1);
    box.anchoredPosition = {-kEdge, -fromTop};
    button.Owner().Get<engine::Image>()->color = kit::Palette::kPanel;
    return button;
}

}  // namespace content
