/*
 * Builds the arena's canvas in code and wires it to the match: two counters and a clock at the
 * top, a countdown near the middle and a result panel over everything. BuildArenaHud creates the
 * widgets, gives the countdown and the result to an ArenaControllerView, and returns the counters,
 * clock and result for the caller to drive. The clock text, countdown and result start switched
 * off, and nothing here switches them on. Texts in the result stay empty until its view fills
 * them.
 */
#include "content/arena/arena_hud.h"

#include <string>

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/pause/hide_while_paused.h"
#include "game/arena/hud/arena_controller_view.h"
#include "game/arena/hud/arena_win_panel_view.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/records/damage_calculator.h"

namespace content {

namespace {

using namespace engine;
using namespace kit;

constexpr int kSortingOrder =
    42;  ///< over the driving HUD and the camera overlays, under the features panel and pause menu
constexpr float kCounterWidth = 440;   ///< canvas units: clear of the game-speed slider that slow motion opens
constexpr float kCounterHeight = 64;   ///< canvas units, a line
constexpr float kTop = 176;            ///< canvas units from the screen's top
constexpr float kClockHeight = 84;     ///< canvas units
constexpr float kCountdownSize = 260;  ///< canvas units, the number's height
constexpr Vec2 kResultSize{880, 760};  ///< canvas units
constexpr float kResultLine = 64;      ///< canvas units

/// A dark rounded strip of text pinned at the top centre, `down` lines below the first.
Text& Counter(Object& screen, const std::string& name, float down, float size) {
    // The vertical offset is negative because the strip hangs from the top edge: the first sits at
    // -176, and a larger `down` puts a strip lower.
    Object& strip = NewObject(name, &screen);
    strip.Add<RectTransform>().Pin({0.5f, 1}, {kCounterWidth, kCounterHeight}, {0, -kTop - down});
    Image& face = strip.Add<Image>();
    face.texture = RoundedTexture();
    // Sliced with a border of one corner's size, so the corners keep their shape while the middle
    // stretches to the strip's width.
    face.type = Image::Type::Sliced;
    face.border = Vec4(Space::kCorner);
    face.color = Palette::kPanel;
    // The strip is for reading only, so touches pass through to what lies beneath.
    face.raycastTarget = false;
    Text& text = Label(strip, "", size);
    text.style = FontStyle::Bold;
    text.horizontal = Text::Align::Center;
    text.Box().Stretch({Space::kMedium, 0, Space::kMedium, 0});
    return text;
}

// Holds references to texts owned by the row, so a ResultLine is just a way to pass both on and
// may go out of scope.
struct ResultLine {
    Text& name;
    Text& value;
};

// The name takes the free width and the value a fixed 220 units, so that values line up at the
// right in each row. `accent` picks out this match's figures from the records and the total.
ResultLine Line(Object& panel, const std::string& name, bool accent = false) {
    Object& row = Row(panel, name, kResultLine);
    Text& label = Label(row, "", Type::kBody, Palette::kTextMuted);
    label.Owner().Add<LayoutElement>().flexible = Vec2(1, 0);
    Text& value = Label(row, "", Type::kHeading, accent ? Palette::kAccent : Palette::kText);
    value.style = FontStyle::Bold;
    value.horizontal = Text::Align::End;
    value.Owner().Add<LayoutElement>().preferredSize = Vec2(220, kResultLine);
    return {label, value};
}

// The root spans the screen to dim it and carries the view, with the panel centred inside, so one
// switch on the root shows or hides dimming and panel together.
ArenaWinPanelView& ResultPanel(Object& screen, ArenaController& arena, DamageCalculator& tally) {
    Object& root = NewObject("Arena Result", &screen);
    root.Add<RectTransform>().Stretch();
    Image& dim = root.Add<Image>();
    dim.color = Linear({0, 0, 0, 0.55f});
    Object& panel = Panel(root, "Result Panel");
    panel.Get<RectTransform>()->Pin({0.5f, 0.5f}, kResultSize);
    panel.Get<Image>()->color.w = 1;  // the counters behind it stay out of sight
    Text& mode = Label(panel, "", Type::kTitle, Palette::kAccent);
    mode.style = FontStyle::Bold;
    mode.horizontal = Text::Align::Center;
    mode.Owner().Add<LayoutElement>().preferredSize = Vec2(0, 96);
    ResultLine destroyed = Line(panel, "Destroyed", true);
    ResultLine destroyedMax = Line(panel, "Record destroyed");
    ResultLine damage = Line(panel, "Damage", true);
    ResultLine damageMax = Line(panel, "Record damage");
    ResultLine total = Line(panel, "Total destroyed");
    Object& buttons = Row(panel, "Result Buttons", Space::kTouchTarget);
    // Both engine and kit have a Button and both namespaces are opened above, so the type and the
    // function have to be qualified.
    engine::Button& again = kit::Button(buttons, menu::Text("arena_restart"), false, "replay");
    again.Owner().name = "ArenaRestart";
    // The label is already set from the same key; this ties the button to the key as well, so the
    // two have to match.
    menu::Localise(again.Owner(), "arena_restart");
    engine::Button& leave = kit::Button(buttons, menu::Text("arena_continue"), true, "home");
    leave.Owner().name = "ArenaContinue";
    menu::Localise(leave.Owner(), "arena_continue");
    // Added after the rows and buttons, since it is given references to them.
    ArenaWinPanelView& view = root.Add<ArenaWinPanelView>([&](ArenaWinPanelView& made) {
        made._continueButton = leave;
        made._restartButton = again;
        made._arenaMode = mode;
        made._destroyedText = destroyed.name;
        made._destroyedCurrent = destroyed.value;
        made._destroyedMaxText = destroyedMax.name;
        made._destroyedMax = destroyedMax.value;
        made._damageCurrentText = damage.name;
        made._damageCurrent = damage.value;
        made._damageMaxText = damageMax.name;
        made._damageMax = damageMax.value;
        made._destroyedInTotalText = total.name;
        made._destroyedInTotal = total.value;
        made._damageCalculator = tally;
        made._arenaController = arena;
    });
    // Switched off last, once the panel is complete and its view connected.
    root.SetActive(false);
    return view;
}

}  // namespace

ArenaHud BuildArenaHud(ArenaController& arena, DamageCalculator& tally) {
    Object& screen = Screen("Arena HUD", kSortingOrder);
    screen.Add<framework::HideWhilePaused>();  // the counters would read through the pause menu's panel
    Text& killed = Counter(screen, "Arena Kills", 0, Type::kBody);
    // One counter's height and a gap below the first. The clock further down repeats this step
    // twice, so a change of spacing has to be made in both places.
    Text& damage = Counter(screen, "Arena Damage", kCounterHeight + Space::kSmall, Type::kCaption);
    // Until the tally takes over at the end of the first frame.
    killed.text = menu::Text("ArenaMenu/Destroyed") + " - 0";
    damage.text = menu::Text("Arena/WinPanel/DamageDone") + " - 0.0";
    // The clock shows from the end of a time match's countdown: the match switches it on.
    Object& clockArea = NewObject("Arena Clock", &screen);
    clockArea.Add<RectTransform>().Pin({0.5f, 1}, {kCounterWidth, kClockHeight},
                                       {0, -kTop - 2 * (kCounterHeight + Space::kSmall)});
    Text& clock = Label(clockArea, "", kClockHeight, Palette::kAccent);
    clock.style = FontStyle::Bold;
    clock.horizontal = Text::Align::Center;
    clock.Box().Stretch();
    clock.Owner().name = "Arena Clock Text";
    // Only the text is switched off, not its area, so whoever holds the returned clock can show it
    // by its own owner.
    clock.Owner().SetActive(false);

    // Anchored at 0.58 of the height, a little above the middle, and twice as wide as it is tall
    // to leave room for the digits.
    Object& countdown = NewObject("Arena Countdown", &screen);
    countdown.Add<RectTransform>().Pin({0.5f, 0.58f}, {kCountdownSize * 2, kCountdownSize});
    Text& number = Label(countdown, "3", kCountdownSize, Palette::kAccent);
    number.style = FontStyle::Bold;
    number.horizontal = Text::Align::Center;
    number.Box().Stretch();
    // Here the whole panel is switched off, which is why the view below is given the panel as well
    // as its number.
    countdown.SetActive(false);

    ArenaWinPanelView& result = ResultPanel(screen, arena, tally);
    // Sits on the screen object, which stays active when the panels under it are off; on one of
    // those panels it would be switched off with it.
    screen.Add<ArenaControllerView>([&](ArenaControllerView& view) {
        view._arena = arena;
        view._winPanel = result;
        view._countdownPanel = countdown;
        view._countdownText = number;
    });
    // Filled by position: kills, damage, clock, result. The first two are both texts, so swapping
    // them would still compile and show each figure in the other's place.
    return {killed, damage, clock, result};
}

}  // namespace content
