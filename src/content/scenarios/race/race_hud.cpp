#include "content/scenarios/race/race_hud.h"

#include <string>

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/scenarios/race/race_with_bot_views.h"

namespace content::race {

using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace kit;

namespace {

constexpr float kBarWidth = 520;     ///< canvas units
constexpr float kBarHeight = 18;     ///< canvas units
constexpr float kRowHeight = 56;     ///< canvas units
constexpr float kBelowTopRow = 170;  ///< canvas units from the top edge: under the HUD's top row
const Vec4 kRival = Palette::kDanger;

/// One clock: an icon and a bar that empties as the clock runs down.
engine::Slider& Clock(Object& view, const char* name, const char* icon, Vec4 colour, float row) {
    Object& line = engine::NewObject(name, &view);
    RectTransform& box = line.Add<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = {0.5f, 1};
    box.sizeDelta = {kBarWidth + Type::kIcon + Space::kMedium, kRowHeight};
    box.anchoredPosition = {0, -Space::kSmall - row * kRowHeight};
    engine::Text& mark = Icon(line, icon, Type::kIcon * 0.8f, colour);
    mark.Box().Pin({0, 0.5f}, Vec2(Type::kIcon), {0, 0});
    Object& track = engine::NewObject("Track", &line);
    RectTransform& trackBox = track.Add<RectTransform>();
    trackBox.Pin({1, 0.5f}, {kBarWidth, kBarHeight}, {0, 0});
    engine::Image& trackFace = track.Add<engine::Image>();
    trackFace.color = Palette::kSurfaceRaised;
    trackFace.raycastTarget = false;
    Object& fill = engine::NewObject("Fill", &track);
    fill.Add<RectTransform>().sizeDelta = Vec2(0);
    engine::Image& fillFace = fill.Add<engine::Image>();
    fillFace.color = colour;
    fillFace.raycastTarget = false;
    engine::Slider& slider = track.Add<engine::Slider>();
    slider.fill = *fill.Get<RectTransform>();
    slider.interactable = false;
    slider.SetValueWithoutNotify(1);
    return slider;
}

}  // namespace

void BuildRaceViews(Object& hud) {
    GameplayUiHolder* root = hud.Get<GameplayUiHolder>();
    if (!root) return;
    if (Object* view = root->RaceWithBotScenarioSlidersView.Get()) {
        RectTransform& box = *view->Get<RectTransform>();
        box.sizeDelta = {kBarWidth + Type::kIcon + Space::kLarge * 2, 2 * kRowHeight + 2 * Space::kSmall};
        box.anchoredPosition.y = -kBelowTopRow;  // clear of the weather slider and the top row of buttons
        // Under the level caption, which flies in over them at the start.
        if (Object* caption = root->ScenarioLevelTextView.Get()) view->SetSiblingIndex(caption->SiblingIndex());
        view->Add<RaceWithBotScenarioSlidersView>([&](RaceWithBotScenarioSlidersView& sliders) {
            sliders.sliderPlayer = Clock(*view, "Player", "person", Palette::kAccent, 0);
            sliders.sliderBot = Clock(*view, "Rival", "smart_toy", kRival, 1);
        });
    }
    // The results' banners are the scenario kit's; the race switches them itself.
    if (Object* frame = root->RaceWithBotScenatioPanelsView.Get())
        frame->Add<RaceWithBotScenatioPanelsView>([&](RaceWithBotScenatioPanelsView& panels) {
            panels.victory = frame->Find("victory");
            panels.defeat = frame->Find("defeat");
        });
}

}  // namespace content::race
