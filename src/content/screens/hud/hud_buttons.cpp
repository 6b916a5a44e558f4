#include "content/screens/hud/hud_buttons.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"

namespace content::hud {

engine::Button& TopRightButton(engine::Object& hud, const std::string& name, const std::string& icon, int slot) {
    engine::Button& button = kit::IconButton(hud, name, icon);
    engine::RectTransform& box = *button.Owner().Get<engine::RectTransform>();
    float step = kit::Space::kTouchTarget + kit::Space::kMedium;
    box.Pin({1, 1}, engine::Vec2(kit::Space::kTouchTarget), {-kEdge - step * static_cast<float>(slot), -kEdge});
    box.pivot = engine::Vec2(1, 1);
    button.Owner().Get<engine::Image>()->color = kit::Palette::kPanel;
    return button;
}

}  // namespace content::hud
