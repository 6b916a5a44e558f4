#include "content/screens/showroom/car_messages.h"

#include <string>

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/car_state/body_mesh.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
constexpr int kWheels = 4;
constexpr float kShownSeconds = 3;
constexpr float kMessageWidth = 520;
constexpr float kStripTop = 48;  ///< canvas units below the screen's top edge, level with the HUD's corners
}  // namespace

void RegisterCarMessages() {
    for (int wheel = 0; wheel < kWheels; ++wheel)
        Resources::RegisterTemplate(bodyMesh::kFlatTyreMessage + std::to_string(wheel), [](Object& root) {
            root.name = "FlatTyreMessage";
            root.Add<RectTransform>().Pin({0.5f, 1}, {kMessageWidth, Space::kTouchTarget});
            Object& panel = Panel(root, "Panel", false);
            panel.Get<RectTransform>()->Stretch();
            Text& icon = Icon(panel, "tire_repair", Type::kIcon, Palette::kAccent);
            icon.Box().Pin({0, 0.5f}, Vec2(Type::kIcon * 1.2f), {Space::kMedium + Type::kIcon * 0.6f, 0});
            Text& text = Label(panel, menu::Text("flat_tyre"), Type::kBody);
            text.style = FontStyle::Bold;
            text.Box().Stretch({Space::kMedium * 2 + Type::kIcon * 1.2f, 0, Space::kMedium, 0});
            Destroy(root, kShownSeconds);
        });
}

void BuildCarMessages(Object& hud) {
    Object& strip = NewObject("Messages", &hud);
    RectTransform& box = strip.Add<RectTransform>();
    box.Pin({0.5f, 1}, {kMessageWidth, Space::kTouchTarget}, {0, -kStripTop});
    box.pivot = {0.5f, 1};
    bodyMesh::messageParent = strip;
}

}  // namespace content
