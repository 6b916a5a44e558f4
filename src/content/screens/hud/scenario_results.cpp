#include "content/screens/hud/scenario_results.h"

#include <string>

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

constexpr int kOverHud = 20;          ///< sorting order: above the HUD, below the pause menu's screens
constexpr float kBandHeight = 300;    ///< canvas units
constexpr float kBandAt = 0.42f;      ///< of the screen's height, from the bottom: the band's middle
constexpr float kHeadlineSize = 110;  ///< canvas units
const Vec4 kVictoryBand = Linear({0.06f, 0.05f, 0.03f, 0.82f});
const Vec4 kDefeatBand = Linear({0.09f, 0.03f, 0.03f, 0.82f});
const Vec4 kGold = Linear({1.0f, 0.78f, 0.18f, 1});

/// A band across the whole width: an icon on each side of the headline, a line under it, thin bright edges.
Object& Banner(Object& frame, const char* name, const char* headlineKey, const char* detailKey, const char* icon,
               Vec4 band, Vec4 accent) {
    Object& root = NewObject(name, &frame);
    RectTransform& box = root.Add<RectTransform>();
    // A little below the middle: the top of the screen keeps a level's own results (a table of times).
    box.anchorMin = {0, kBandAt};
    box.anchorMax = {1, kBandAt};
    box.sizeDelta = {0, kBandHeight};
    Image& face = root.Add<Image>();
    face.color = band;
    face.raycastTarget = false;
    for (float edge : {0.0f, 1.0f}) {
        Object& line = NewObject("Edge", &root);
        RectTransform& lineBox = line.Add<RectTransform>();
        lineBox.anchorMin = {0, edge};
        lineBox.anchorMax = {1, edge};
        lineBox.sizeDelta = {0, 6};
        Image& stripe = line.Add<Image>();
        stripe.color = accent;
        stripe.raycastTarget = false;
    }
    Text& headline = Label(root, menu::Text(headlineKey), kHeadlineSize, accent);
    headline.style = FontStyle::Bold;
    headline.horizontal = Text::Align::Center;
    headline.Box().Stretch({0, Space::kLarge, 0, kBandHeight * 0.36f});
    menu::Localise(headline.Owner(), headlineKey);
    Text& detail = Label(root, menu::Text(detailKey), Type::kHeading, Palette::kText);
    detail.horizontal = Text::Align::Center;
    detail.Box().Stretch({0, kBandHeight * 0.64f, 0, Space::kLarge});
    menu::Localise(detail.Owner(), detailKey);
    for (float side : {-1.0f, 1.0f})
        Icon(root, icon, kHeadlineSize, accent).Box().Pin({0.5f, 0.5f}, Vec2(kHeadlineSize * 1.2f), {side * 520, 30});
    root.SetActive(false);
    return root;
}

}  // namespace

Object& BuildScenarioResults() {
    Object& screen = Screen("Scenario Results", kOverHud);
    Object& frame = NewObject("RaceWithBotScenatioPanelsView", &screen);
    frame.Add<RectTransform>().Stretch();
    Banner(frame, "victory", "scenario_victory", "scenario_level_won", "emoji_events", kVictoryBand, kGold);
    Banner(frame, "defeat", "scenario_defeat", "scenario_defeat_detail", "sentiment_dissatisfied", kDefeatBand,
           Palette::kDanger);
    frame.SetActive(false);
    return frame;
}

}  // namespace content
