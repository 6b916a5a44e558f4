/*
 * Lays out and wires the views of the endless road: a builder takes a panel the HUD already holds,
 * moves it to its place, adds text, icons or bars, and hands those parts to a view component on
 * the panel. The endless sign is only moved. An empty reference in the holder leaves that one view
 * out and does not stop the others. The views at the top are stacked by sums of shared size
 * constants, so a taller clock pushes down all that hangs below it.
 */
#include "content/scenarios/endless/endless_hud.h"

#include <string>

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/math/numbers.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/bounce_attention.h"
#include "game/scenarios/endless/views/notice_views.h"
#include "game/scenarios/endless/views/straight_race_progress_bar.h"
#include "game/scenarios/endless/views/time_track_scenario_view.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

constexpr float kTop = 196;  ///< canvas units from the top edge to the clock: below the weather slider and the caption
const Vec2 kClockSize{300, 96};              ///< canvas units
const Vec2 kBarSize{760, 22};                ///< canvas units: the progress bar's track
constexpr float kBarGap = 34;                ///< canvas units between the clock and the bar
constexpr float kMark = 26;                  ///< canvas units across a bonus mark
const Vec2 kNoticeSize{620, 210};            ///< canvas units: the wrecked and wrong-way notices
const Vec2 kHighSpeedSize{560, 92};          ///< canvas units
constexpr float kHighSpeedFromBottom = 275;  ///< canvas units: above the speedometer
const Vec4 kGold = Linear({1.0f, 0.78f, 0.18f, 1});

// One point serves as both anchors and the pivot, so `at` is the offset between the same point of
// the box and of its parent. With {0.5, 1} that is the middle of the top edges and a negative y
// lowers the box; with {0.5, 0} a positive y raises it. The view must already have a
// RectTransform, as none is added here.
RectTransform& Place(Object& view, Vec2 anchor, Vec2 size, Vec2 at) {
    RectTransform& box = *view.Get<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = anchor;
    box.sizeDelta = size;
    box.anchoredPosition = at;
    return box;
}

// A pointer to member lets each builder name the reference it wants. The result is null when that
// reference holds nothing, which every caller tests before going on.
Object* View(GameplayUiHolder& hud, Ref<Object> GameplayUiHolder::*slot) { return (hud.*slot).Get(); }

/// The clock: the timer icon and the seconds left, and below the bar a "hurry up" tab that shows under 10 s.
void Clock(GameplayUiHolder& hud) {
    Object* panel = View(hud, &GameplayUiHolder::TimeTrackScenarioView);
    if (!panel) return;
    Place(*panel, {0.5f, 1}, kClockSize, {0, -kTop});
    if (Object* icon = panel->Find("Icon")) icon->Get<RectTransform>()->Pin({0, 0.5f}, Vec2(64), {Space::kMedium, 0});
    Text& seconds = Label(*panel, "00.0", Type::kTitle, Palette::kText);
    seconds.style = FontStyle::Bold;
    seconds.horizontal = Text::Align::Center;
    seconds.wrap = false;
    seconds.Box().Pin({1, 0.5f}, {190, 80}, {-Space::kMedium, 0});
    // Handed to the view below switched off, so the digits stay still until something enables it.
    BounceAttention& bounce = seconds.Owner().Add<BounceAttention>();
    bounce.SetEnabled(false);

    Object& hurry = Panel(*panel, "HurryUpPanel", false);
    // The tab is a child of the clock but has to clear the bar, so its offset runs down from the
    // clock's top edge: 96 + 34 + 22 = 152 units, then a medium space. As a child it also vanishes
    // whenever the clock panel is hidden.
    Place(hurry, {0.5f, 1}, {300, 58}, {0, -(kClockSize.y + kBarGap + kBarSize.y + Space::kMedium)});
    hurry.Get<Image>()->color = Palette::kAccent;
    hurry.Get<Image>()->raycastTarget = false;
    Text& words = Label(hurry, menu::Text("EndlessScenario/HurryUp"), Type::kBody, Palette::kOnAccent);
    words.style = FontStyle::Bold;
    words.horizontal = Text::Align::Center;
    menu::Localise(words.Owner(), "EndlessScenario/HurryUp");
    hurry.SetActive(false);

    panel->Add<TimeTrackScenarioView>([&](TimeTrackScenarioView& view) {
        view.TimeRoot = panel;
        view.HurryUpPanel = &hurry;
        view.TimeText = seconds;
        view.TimerBounceAttention = bounce;
    });
}

/// The way to the finish: a track that fills behind the car icon, a flag at its end, and the template of the bonus
/// marks, hidden.
void ProgressBar(GameplayUiHolder& hud) {
    Object* panel = View(hud, &GameplayUiHolder::StraightRaceProgressBar);
    if (!panel) return;
    // The bar's top edge lies 196 + 96 + 34 = 326 units below the screen's top, its bottom edge at
    // 348.
    Place(*panel, {0.5f, 1}, kBarSize, {0, -(kTop + kClockSize.y + kBarGap)});
    panel->Get<Image>()->color = Palette::kPanel;
    Object& track = NewObject("Track", panel);
    track.Add<RectTransform>().Stretch(Vec4(4));
    // The namespace is spelled out because a plain ProgressBar would find this very function,
    // which hides the kit's.
    Image& fill = kit::ProgressBar(track, Palette::kSurfaceRaised, Palette::kAccent);

    // Under the car icon, which is drawn after them.
    Object& marks = NewObject("Marks", panel);
    marks.Add<RectTransform>().Stretch();
    static const engine::Template markTemplate{"scenarios/endless/bonus mark", [](Object& mark) {
                                                   mark.Add<RectTransform>().Pin({0.5f, 0.5f}, Vec2(kMark));
                                                   Image& dot = mark.Add<Image>();
                                                   dot.texture = RoundedTexture();
                                                   dot.raycastTarget = false;
                                                   Icon(mark, "more_time", kMark * 0.7f, Palette::kOnAccent);
                                                   mark.Add<TimeBonusView>([&](TimeBonusView& view) {
                                                       view._image = dot;
                                                       view._default = Linear({0.35f, 0.85f, 1.0f, 1});
                                                       view._collected = Linear({0.45f, 0.47f, 0.52f, 0.7f});
                                                   });
                                               }};
    // The bar receives this model's TimeBonusView below, so the model must exist before the bar's
    // component is added. Left active, it would show as a mark of its own.
    Object& model = Instantiate(markTemplate, &marks);
    model.SetActive(false);

    Text& flag = Icon(*panel, "sports_score", 48, Palette::kText);
    // A positive offset from the right edge puts the flag past the end of the track; the clock's
    // digits use a negative one to stay inside their panel.
    flag.Box().Pin({1, 0.5f}, Vec2(56), {44, 0});
    Text& car = Icon(*panel, "directions_car", 46, kGold);
    // Zero is the middle of the bar, so a 760 wide bar gives the car icon a way from -380 to 380.
    // Both ends follow kBarSize.
    const float half = kBarSize.x / 2;
    panel->Add<StraightRaceProgressBar>([&](StraightRaceProgressBar& bar) {
        bar._car = car.Box();
        bar._carMinPosition = {-half, 0};
        bar._carMaxPosition = {half, 0};
        bar._filler = fill;
        bar._timeBonusView = model.Get<TimeBonusView>();
    });
}

void EndlessSign(GameplayUiHolder& hud) {
    if (Object* sign = View(hud, &GameplayUiHolder::InfinityIcon))
        Place(*sign, {0.5f, 1}, Vec2(56), {0, -(kTop + kClockSize.y + Space::kSmall)});  // in the bar's row
}

/// A notice with its icon above one line.
template <class NoticeView>
void Notice(GameplayUiHolder& hud, Ref<Object> GameplayUiHolder::*slot, Vec2 anchor, Vec2 size, Vec2 at,
            const char* glyph, Vec4 iconColour) {
    Object* panel = View(hud, slot);
    if (!panel) return;
    Place(*panel, anchor, size, at);
    Text* icon = nullptr;
    // The icon is optional in two steps: with no "Icon" child the notice gets only its line, and
    // an icon without a Text is placed but keeps its own look.
    if (Object* found = panel->Find("Icon")) {
        icon = found->Get<Text>();
        found->Get<RectTransform>()->Pin({0.5f, 1}, Vec2(88), {0, -Space::kMedium});
    }
    if (icon) {
        icon->text = glyph;
        icon->fontSize = 80;
        icon->color = iconColour;
    }
    Text& line = Label(*panel, "", Type::kHeading, Palette::kText);
    line.horizontal = Text::Align::Center;
    line.style = FontStyle::Bold;
    // The margin of 100 leaves room for the icon, which is 88 high and hangs from the top edge.
    line.Box().Stretch({Space::kMedium, Space::kMedium, Space::kMedium, 100});
    panel->Add<NoticeView>([&](NoticeView& view) { view._text = line; });
}

/// The high-speed notice: the bolt and the speed it is about on the left, the line on the right.
void HighSpeedNotice(GameplayUiHolder& hud, float kmh) {
    Object* panel = View(hud, &GameplayUiHolder::HighSpeedIndicatorView);
    if (!panel) return;
    Place(*panel, {0.5f, 0}, kHighSpeedSize, {0, kHighSpeedFromBottom});
    if (Object* icon = panel->Find("Icon")) icon->Get<RectTransform>()->Pin({0, 0.5f}, Vec2(64), {Space::kMedium, 0});
    // For 180 the caption reads "180+ " and then the unit's text.
    Text& speed = Label(*panel, FormatFixed(kmh, 0) + "+ " + menu::Text("SpeedUnitKmh"), Type::kCaption, kGold);
    speed.wrap = false;
    speed.Box().Pin({0, 0.5f}, {150, 40}, {88, 0});
    Text& line = Label(*panel, "", Type::kBody, Palette::kText);
    line.horizontal = Text::Align::Center;
    line.wrap = false;
    // The caption starts at 88 and is 150 wide, so it ends at 238; the line's left margin of 240
    // begins just after it. Widen one and the other has to move.
    line.Box().Stretch({240, Space::kSmall, Space::kMedium, Space::kSmall});
    panel->Add<HighSpeedIndicatorView>([&](HighSpeedIndicatorView& view) { view._text = line; });
}

}  // namespace

void FillEndlessHud(GameplayUiHolder& hud, float highSpeedKmh) {
    // The steps do not depend on each other's order, but each adds new children and components
    // without looking for earlier ones, so a second call on the same HUD would double them.
    Clock(hud);
    ProgressBar(hud);
    EndlessSign(hud);
    // The wrecked and wrong-way notices take the same place and size near the middle of the
    // screen, and differ by glyph and colour.
    Notice<AutoRespawnView>(hud, &GameplayUiHolder::AutoRespawnView, {0.5f, 0.5f}, kNoticeSize, {0, -20}, "build",
                            Palette::kDanger);
    Notice<ReverseMovementDetectorView>(hud, &GameplayUiHolder::ReverseMovementDetectorView, {0.5f, 0.5f}, kNoticeSize,
                                        {0, -20}, "warning", Palette::kAccent);
    HighSpeedNotice(hud, highSpeedKmh);
}

}  // namespace content
