#include "content/screens/showroom/car_messages.h"

#include <string>

#include "content/screens/hud/hud_buttons.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/layout.h"
#include "game/damage/airbags/airbags.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/reset_button.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
constexpr int kWheels = 4;
constexpr float kShownSeconds = 3;
constexpr float kMessageWidth = 640;
/// Canvas units below the screen's top edge: a notice, centred on the strip's top, stands under the band of the
/// co-driver's cards.
constexpr float kStripTop = hud::kPaceNoteTop + hud::kPaceNoteHeight + Space::kSmall + Space::kTouchTarget / 2;

/// A short notice at the top of the HUD: an icon and a line of text, gone after a few seconds.
void Notice(Object& root, const char* name, const char* icon, const char* text) {
    root.name = name;
    root.Add<RectTransform>().Pin({0.5f, 1}, {kMessageWidth, Space::kTouchTarget});
    Object& panel = Panel(root, "Panel", false);
    panel.Get<RectTransform>()->Stretch();
    Text& mark = Icon(panel, icon, Type::kIcon, Palette::kAccent);
    mark.Box().Pin({0, 0.5f}, Vec2(Type::kIcon * 1.2f), {Space::kMedium + Type::kIcon * 0.6f, 0});
    Text& label = Label(panel, menu::Text(text), Type::kBody);
    label.style = FontStyle::Bold;
    label.Box().Stretch({Space::kMedium * 2 + Type::kIcon * 1.2f, 0, Space::kMedium, 0});
    Destroy(root, kShownSeconds);
}

}  // namespace

void RegisterCarMessages() {
    for (int wheel = 0; wheel < kWheels; ++wheel)
        Resources::RegisterTemplate(bodyMesh::kFlatTyreMessage + std::to_string(wheel),
                                    [](Object& root) { Notice(root, "FlatTyreMessage", "tire_repair", "flat_tyre"); });
    Resources::RegisterTemplate(airbags::kMessage, [](Object& root) {
        Notice(root, "AirbagsMessage", "airline_seat_recline_normal", "airbags_out");
    });
    Resources::RegisterTemplate(indicatorDamage::kEngineDeadMessage,
                                [](Object& root) { Notice(root, "EngineDeadMessage", "warning", "engine_dead"); });
    Resources::RegisterTemplate(resetButton::kFellOutMessage,
                                [](Object& root) { Notice(root, "FellOutMessage", "place", "fell_out"); });
}

void BuildCarMessages(Object& hud) {
    Object& strip = NewObject("Messages", &hud);
    RectTransform& box = strip.Add<RectTransform>();
    box.Pin({0.5f, 1}, {kMessageWidth, Space::kTouchTarget}, {0, -kStripTop});
    box.pivot = {0.5f, 1};
    // Notices that come together stand one under the other, the first at the top.
    LayoutGroup& column = strip.Add<LayoutGroup>();
    column.axis = LayoutGroup::Axis::Vertical;
    column.spacing = Space::kSmall;
    column.childAlignment = {0.5f, 1};
    column.controlWidth = column.controlHeight = false;
    bodyMesh::messageParent = strip;
}

}  // namespace content
