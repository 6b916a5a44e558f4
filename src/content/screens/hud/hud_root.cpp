#include "content/screens/hud/hud_root.h"

#include <string>

#include "content/screens/hud/dashboard_panel.h"
#include "content/screens/hud/driving_hud.h"
#include "content/screens/hud/fail_pop_up.h"
#include "content/screens/hud/marker_views.h"
#include "content/screens/hud/scenario_results.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "game/hud/jeep_pitch_degrees.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/respawn_button_animation.h"
#include "game/hud/views/scenario_level_text_view.h"
#include "game/hud/views/scenario_offer_view.h"
#include "game/level/gameplay_manager.h"
#include "game/special/flying/fly_button.h"
#include "game/special/tank/turret_shot_buttton.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

constexpr float kEdge = 48;          ///< canvas units from the screen's edges, as the rest of the HUD keeps
constexpr float kTiltThickness = 5;  ///< canvas units: the pitch readout's bar

/// Where a mode's view sits and what it shows until its mode fills it in.
struct ModeView {
    Ref<Object> GameplayUiHolder::*slot;
    const char* name;
    const char* icon;  ///< empty for a view that is only a frame for its mode's content
    Vec2 anchor;       ///< the screen corner or edge it keeps to
    Vec2 size;         ///< canvas units
    Vec2 shift{0};     ///< canvas units from its place at that edge
};

/// The off-road pitch readout stands at the left edge's middle beside the dashboard, whose height it shares.
constexpr Vec2 kBesideDashboard{kDashboardSize.x + Space::kMedium, 0};

// Along the top edge's middle (captions, progress, timers), the centre (results, the wrong-way warning) and the
// full screen (the underwater tint, the markers): the corners belong to the free-driving controls.
const ModeView kModeViews[] = {
    {&GameplayUiHolder::UnderwaterView, "UnderwaterView", "", {0.5f, 0.5f}, {0, 0}},
    {&GameplayUiHolder::ScenarioLevelTextView, "ScenarioLevelTextView", "", {0.5f, 1}, {720, 150}},
    {&GameplayUiHolder::JeepPitchDegreesView,
     "JeepPitchDegreesView",
     "terrain",
     {0, 0.5f},
     {160, 160},
     kBesideDashboard},
    {&GameplayUiHolder::NeedMoreSpeedView, "NeedMoreSpeedView", "speed", {0.5f, 0.5f}, {760, 120}},
    {&GameplayUiHolder::CheckpointMarkerView, "CheckpointMarkerView", "", {0.5f, 0.5f}, {0, 0}},
    {&GameplayUiHolder::BotMarkerView, "BotMarkerView", "", {0.5f, 0.5f}, {0, 0}},
    {&GameplayUiHolder::StraightRaceProgressBar, "StraightRaceProgressBar", "", {0.5f, 1}, {720, 32}},
    {&GameplayUiHolder::InfinityIcon, "InfinityIcon", "all_inclusive", {0.5f, 1}, {96, 96}},
    {&GameplayUiHolder::HighSpeedIndicatorView, "HighSpeedIndicatorView", "bolt", {0.5f, 1}, {360, 96}},
    {&GameplayUiHolder::ReverseMovementDetectorView,
     "ReverseMovementDetectorView",
     "u_turn_left",
     {0.5f, 0.5f},
     {200, 200}},
    {&GameplayUiHolder::TimeTrackScenarioView, "TimeTrackScenarioView", "timer", {0.5f, 1}, {360, 96}},
    {&GameplayUiHolder::AutoRespawnView, "AutoRespawnView", "refresh", {0.5f, 0.5f}, {200, 200}},
    {&GameplayUiHolder::RaceWithBotScenarioSlidersView, "RaceWithBotScenarioSlidersView", "", {0.5f, 1}, {720, 80}},
    {&GameplayUiHolder::ArenaScenarioWinView, "ArenaScenarioWinView", "emoji_events", {0.5f, 0.5f}, {640, 360}},
    {&GameplayUiHolder::ArenaScenarioProgressBar, "ArenaScenarioProgressBar", "", {0.5f, 1}, {720, 32}},
    {&GameplayUiHolder::ScenarioView, "ScenarioView", "", {0.5f, 0}, {640, 200}},
};

Object& BuildModeView(Object& hud, const ModeView& view) {
    bool fullScreen = view.size == Vec2(0);
    Object& panel = Panel(hud, view.name, false);
    RectTransform& box = *panel.Get<RectTransform>();
    if (fullScreen) {
        box.Stretch();
    } else {
        box.anchorMin = box.anchorMax = box.pivot = view.anchor;
        box.sizeDelta = view.size;
        // Edges keep the HUD's margin; the centre stays the centre.
        box.anchoredPosition = Vec2{view.anchor.x == 0   ? kEdge
                                    : view.anchor.x == 1 ? -kEdge
                                                         : 0,
                                    view.anchor.y == 0   ? kEdge
                                    : view.anchor.y == 1 ? -kEdge
                                                         : 0} +
                               view.shift;
    }
    panel.Get<Image>()->raycastTarget = false;
    if (std::string(view.icon).size() > 0) Icon(panel, view.icon, Type::kIcon, Palette::kAccent);
    panel.SetActive(false);
    return panel;
}

/// The off-road pitch readout in its view: the terrain icon at the top, a bar through the middle that tilts as the
/// car does, and the pitch in degrees below it.
void BuildPitchReadout(Object& view) {
    if (Object* icon = view.Find("Icon"))
        icon->Get<RectTransform>()->Pin({0.5f, 1}, Vec2(Type::kIcon * 1.2f), {0, -Space::kSmall});
    jeepPitchDegrees& readout = view.Add<jeepPitchDegrees>();
    Object& bar = NewObject("Tilt", &view);
    bar.Add<RectTransform>().Stretch();
    PolyLine& line = bar.Add<PolyLine>();
    line.thickness = kTiltThickness;
    line.color = Palette::kAccent;
    readout.tilt = line;
    Text& degrees = Label(view, jeepPitchDegrees::DegreesText(0), Type::kBody);
    degrees.horizontal = Text::Align::Center;
    degrees.Box().Pin({0.5f, 0}, {view.Get<RectTransform>()->sizeDelta.x, Type::kBody * 1.3f}, {0, Space::kSmall});
    readout.textDegrees = degrees;
}

/// The notice of a speed camera passed too slowly: its icon at the left, the words beside it.
void BuildNeedMoreSpeed(Object& view) {
    if (Object* icon = view.Find("Icon"))
        icon->Get<RectTransform>()->Pin({0, 0.5f}, Vec2(Type::kIcon * 1.2f), {Space::kLarge + Type::kIcon * 0.6f, 0});
    Text& words = Label(view, menu::Text("need_more_speed"), Type::kHeading);
    words.Box().Stretch({Space::kLarge * 2 + Type::kIcon, 0, Space::kMedium, 0});
    menu::Localise(words.Owner(), "need_more_speed");
}

/// The level caption: two lines, the level and its phrase, that fly down from above the screen's top edge to their
/// place below it and back.
void BuildLevelCaption(Object& hud, Object& view) {
    RectTransform& box = *view.Get<RectTransform>();
    Object& landing = NewObject("ScenarioLevelTextTarget", &hud);
    RectTransform& target = landing.Add<RectTransform>();
    target.anchorMin = target.anchorMax = target.pivot = box.pivot;
    target.sizeDelta = box.sizeDelta;
    target.anchoredPosition = box.anchoredPosition;
    box.anchoredPosition.y = box.sizeDelta.y + kEdge;  // out of sight until it flies in
    ScenarioLevelTextView& caption = view.Add<ScenarioLevelTextView>();
    Text& words = Label(view, "", Type::kHeading);
    words.horizontal = Text::Align::Center;
    words.Box().Stretch();
    caption._textRoot = &view;
    caption._text = words;
    caption._target = target;
}

/// The scenario offer card at the bottom's middle, over the speed cluster: the scenario's icon and name, and a button
/// that starts it.
void BuildOfferCard(Object& view) {
    view.Get<RectTransform>()->anchoredPosition.y = hud::kClusterTop + Space::kMedium;
    Object& icon = NewObject("Icon", &view);
    icon.Add<RectTransform>().Pin({0, 0.5f}, Vec2(136), {Space::kMedium, 0});
    Image& picture = icon.Add<Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    Text& name = Label(view, "", Type::kHeading);
    name.Box().Pin({0, 1}, {400, Type::kHeading * 1.4f}, {136 + Space::kMedium * 2, -Space::kMedium});
    engine::Button& start = Button(view, menu::Text("scenario_start"), true, "play_arrow");
    start.Owner().Get<RectTransform>()->Pin({1, 0}, {300, Space::kTouchTarget}, {-Space::kMedium, Space::kMedium});
    view.Add<gameplay_ui::ScenarioView>([&](gameplay_ui::ScenarioView& card) {
        card._startButton = start;
        card._scenarioName = name;
        card._scenarioImage = picture;
    });
}

template <typename T>
Ref<T> Part(Object& hud, const char* name) {
    Object* found = hud.Find(name);
    return found ? found->Get<T>() : nullptr;
}

Ref<Object> PartObject(Object& hud, const char* name) { return hud.Find(name); }

}  // namespace

void CompleteHudRoot(Object& hud, funStaffManager& features, gameplayManager& level) {
    GameplayUiHolder* root = hud.Get<GameplayUiHolder>();
    if (!root) root = &hud.Add<GameplayUiHolder>();
    root->_featuresViewButton = Part<engine::Button>(hud, "Features");
    root->ChangeCarButton = Part<engine::Button>(hud, "Showroom");
    root->MinimapView = Part<engine::Button>(hud, "MinimapView");
    root->SurvivalChanceView = PartObject(hud, "Survival");
    root->TimeChanger = PartObject(hud, "TimeChanger");
    root->NitroButton = PartObject(hud, "Nitro");
    root->RespawnButtonAnimation = Part<::RespawnButtonAnimation>(hud, "Respawn");
    root->CanvasScaler = hud.Get<Canvas>();
    root->MainCanvas = hud.Get<Canvas>();
    root->CanvasGroup =
        hud.Get<engine::CanvasGroup>() ? hud.Get<engine::CanvasGroup>() : &hud.Add<engine::CanvasGroup>();
    root->CanvasGroup->SetEnabled(false);  // its look applies only while the interface settings preview the HUD
    Object& messages = NewObject("MsgParent", &hud);
    messages.Add<RectTransform>().Stretch();
    root->MsgParent = &messages;
    for (const ModeView& view : kModeViews) root->*view.slot = BuildModeView(hud, view);
    BuildPitchReadout(*root->JeepPitchDegreesView);
    BuildNeedMoreSpeed(*root->NeedMoreSpeedView);
    BuildLevelCaption(hud, *root->ScenarioLevelTextView);
    BuildOfferCard(*root->ScenarioView);
    BuildBotMarkerView(*root->BotMarkerView);
    BuildCheckpointMarkerView(*root->CheckpointMarkerView);
    root->FailScenarioPopUp = BuildFailPopUp(hud);
    // On a canvas of its own: a won or lost level switches the HUD's canvas off and leaves its result up.
    root->RaceWithBotScenatioPanelsView = BuildScenarioResults();
    level.nitroBTN = root->NitroButton;
    root->flyButton = hud.GetInChildren<FlyButton>(true);
    root->turretShotButton = hud.GetInChildren<TurretShotButtton>(true);
    root->Initialize(features, level);
}

}  // namespace content
