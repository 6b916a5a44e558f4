/*
 * Builds the daily reward's window as a tree of objects under a modal root, then hands the parts
 * that change to one SevenDayRewardWindow on that root. The code here fixes places, texts and
 * icons; it does not decide which look of a cell or which action shows, and leaves that to the
 * components it fills in. SevenDayRewardView hangs the window on a screen the caller already has.
 * RegisterSevenDayRewardWindow instead registers a builder under the reward service's resource
 * path, and that builder makes a screen first and then calls the same view function.
 */
#include "content/screens/menu/seven_day_reward_view.h"

#include <string>

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/shell/reward/seven_day_reward_rules.h"
#include "game/shell/reward/seven_day_reward_window.h"

namespace content::menu {

using namespace engine;
using namespace kit;

namespace {
constexpr float kWindowWidth = 1240;  ///< canvas units
constexpr float kWindowHeight = 600;
constexpr int kGaps = SevenDayRewardRules::kTotalDays - 1;
// The cells and the gaps between them fill the row exactly, so this must match the width given to
// "Days" and a row spacing of Space::kMedium.
constexpr float kCellWidth =
    (kWindowWidth - 2 * Space::kLarge - kGaps * Space::kMedium) / SevenDayRewardRules::kTotalDays;
constexpr float kCellHeight = 190;
constexpr float kCellIcon = 64;
constexpr float kBarHeight = 12;
constexpr float kButtonWidth = 420;
const Vec4 kClaimedFace = Linear({1.0f, 0.48f, 0.1f, 0.22f});

/// One of a cell's three looks: a face colour and an icon.
Object& Look(Object& cell, const char* name, Vec4 face, const char* icon, Vec4 iconColour) {
    Object& look = NewObject(name, &cell);
    look.Add<RectTransform>().Stretch();
    Image& image = look.Add<Image>();
    image.texture = RoundedTexture();
    image.type = Image::Type::Sliced;
    image.border = Vec4(Space::kCorner);
    image.color = face;
    image.raycastTarget = false;
    // The icon sits below the cell's centre, since positive y is up, and its box is 1.2 times the
    // icon: 76.8 units for 64.
    Icon(look, icon, kCellIcon, iconColour).Box().Pin({0.5f, 0.5f}, Vec2(kCellIcon * 1.2f), {0, -Space::kMedium});
    return look;
}

// Stacks three full-size looks in one cell and gives them to a ProgressCell. All three are left
// active here, so the cell shows properly once that component has picked one. The caption belongs
// to the cell rather than to a look, so hiding a look does not hide it.
ProgressCell& Cell(Object& row, int day) {
    Object& cell = NewObject("Day" + std::to_string(day), &row);
    cell.Add<RectTransform>();
    cell.Add<LayoutElement>().preferredSize = {kCellWidth, kCellHeight};
    bool tank = day == SevenDayRewardRules::kTotalDays;
    const char* prize = tank ? "military_tech" : "redeem";
    Object& ready = Look(cell, "Ready", Palette::kAccent, prize, Palette::kOnAccent);
    Object& claimed = Look(cell, "Claimed", kClaimedFace, "check_circle", Palette::kAccent);
    // The seventh cell's prize stands out before it is reached.
    Object& waiting = Look(cell, "Waiting", tank ? Palette::kAccentSoft : Palette::kSurface, prize,
                           tank ? Palette::kText : Palette::kTextMuted);
    engine::Text& caption = Label(cell, "", Type::kCaption, Palette::kText);
    caption.style = FontStyle::Bold;
    // Before "::" C++ name lookup skips functions, so Text::Align reaches the engine's class
    // although a plain Text(...) calls this namespace's function.
    caption.horizontal = Text::Align::Center;
    caption.Box().Stretch({Space::kSmall, kCellHeight - Type::kCaption * 2.2f, Space::kSmall, Space::kSmall});
    return cell.Add<ProgressCell>([&](ProgressCell& made) {
        made._readyForClaim = ready;
        made._claimed = claimed;
        made._notReadyForClaim = waiting;
        made._dayText = caption;
    });
}

Object& Centred(Object& parent, const char* name, Vec2 size, Vec2 offset) {
    Object& element = NewObject(name, &parent);
    element.Add<RectTransform>().Pin({0.5f, 0.5f}, size, offset);
    return element;
}
}  // namespace

SevenDayRewardWindow& SevenDayRewardView(Object& screen) {
    auto [root, backdrop, window] = Modal(screen, "DailyReward", {kWindowWidth, kWindowHeight}, false);
    Object& header = Centred(window, "Header", {kWindowWidth - 2 * Space::kLarge, Space::kTouchTarget},
                             {0, kWindowHeight * 0.5f - Space::kLarge - Space::kTouchTarget * 0.5f});
    engine::Text& title = Label(header, Text("daily_reward"), Type::kTitle);
    title.style = FontStyle::Bold;
    // The right inset is as wide as the close button, which keeps a long title from running under
    // it.
    title.Box().Stretch({0, 0, Space::kTouchTarget, 0});
    Localise(header, "daily_reward");
    engine::Button& close = IconButton(header, "CloseButton", "close");
    close.Owner().Get<RectTransform>()->Pin({1, 0.5f}, Vec2(Space::kTouchTarget), {-Space::kTouchTarget * 0.5f, 0});

    Object& days = Row(window, "Days", kCellHeight);
    // Raised by Space::kLarge from the middle to leave room for the bar and the hint beneath.
    days.Get<RectTransform>()->Pin({0.5f, 0.5f}, {kWindowWidth - 2 * Space::kLarge, kCellHeight}, {0, Space::kLarge});
    std::vector<Ref<ProgressCell>> cells;
    // Days count from 1 but the list from 0: day 1 is cells[0] and the last day is
    // cells[kTotalDays - 1].
    for (int day = 1; day <= SevenDayRewardRules::kTotalDays; ++day) cells.emplace_back(&Cell(days, day));

    // The row's lower edge is at kLarge - 95, and the bar's centre lies kMedium below it. The
    // hint's centre follows another kLarge down, so changing kCellHeight moves both.
    Object& track = Centred(window, "Track", {kWindowWidth - 2 * Space::kLarge, kBarHeight},
                            {0, Space::kLarge - kCellHeight * 0.5f - Space::kMedium});
    Image& bar = ProgressBar(track);

    Object& hint = Centred(window, "Hint", {kWindowWidth - 2 * Space::kLarge, Type::kBody * 1.6f},
                           {0, -kCellHeight * 0.5f - Space::kMedium});
    engine::Text& hintText = Label(hint, Text("reward_hint"), Type::kBody, Palette::kTextMuted);
    hintText.horizontal = Text::Align::Center;
    hintText.Box().Stretch();
    Localise(hint, "reward_hint");

    // Mirrors the header: the actions' lower edge ends kLarge above the window's bottom edge.
    Vec2 actionAt{0, -kWindowHeight * 0.5f + Space::kLarge + Space::kTouchTarget * 0.5f};
    Object& actions = Centred(window, "Actions", {kButtonWidth, Space::kTouchTarget}, actionAt);
    engine::Button& claim = Button(actions, Text("reward_claim"), true, "redeem");
    claim.Owner().name = "Claim";
    Localise(claim.Owner(), "reward_claim");
    engine::Button& skip = Button(actions, Text("reward_skip"), false, "smart_display");
    skip.Owner().name = "SkipDay";
    Localise(skip.Owner(), "reward_skip");
    // Claim, skip and the timer all fill the same rectangle, so no more than one of them may be
    // active at a time.
    for (engine::Button* button : {&claim, &skip}) button->Owner().Get<RectTransform>()->Stretch();
    Object& timer = NewObject("Timer", &actions);
    timer.Add<RectTransform>().Stretch();
    Icon(timer, "schedule", Type::kIcon, Palette::kTextMuted).Box().Pin({0, 0.5f}, Vec2(Type::kIcon), {Type::kIcon, 0});
    // What the countdown counts down to, between the clock and the time left.
    engine::Text& until = Label(timer, Text("reward_next_skip"), Type::kBody, Palette::kTextMuted);
    until.Owner().name = "Until";
    // The clock's centre is one icon width in, so it spans 0.5 to 1.5 widths; starting the text at
    // 2 leaves half a width between them.
    until.Box().Stretch({Type::kIcon * 2, 0, 0, 0});
    // The key goes on the caption's own object, because the timer holds a second text, the time
    // left, which has no key.
    Localise(until.Owner(), "reward_next_skip");
    engine::Text& cooldown = Label(timer, "", Type::kHeading, Palette::kTextMuted);
    cooldown.horizontal = Text::Align::End;
    cooldown.Box().Stretch({0, 0, Type::kIcon, 0});

    // A child of the root rather than of the window, so its place does not depend on the window's
    // contents.
    Object& noAd = Panel(root, "NoAd");
    noAd.Get<RectTransform>()->Pin({0.5f, 0.5f}, {kButtonWidth * 1.6f, Space::kTouchTarget * 3.2f});
    Label(noAd, Text("reward_no_ad"), Type::kBody).horizontal = Text::Align::Center;
    Localise(noAd, "reward_no_ad");
    engine::Button& noAdOk = Button(noAd, Text("ok"), true);
    noAdOk.Owner().name = "NoAdOk";
    Localise(noAdOk.Owner(), "ok");
    // Hidden by its own flag as well as the root's, so that showing the window does not bring up
    // this notice.
    noAd.SetActive(false);

    // Added last because it takes references to parts that must already exist. The backdrop counts
    // as a close button, so a tap beside the window closes it too.
    SevenDayRewardWindow& view = root.Add<SevenDayRewardWindow>([&](SevenDayRewardWindow& made) {
        made._root = root;
        made._closeButtons = {Ref<engine::Button>(&close), Ref<engine::Button>(&backdrop)};
        made._cells = cells;
        made._bar = bar;
        made._claimButton = claim;
        made._skipDayButton = skip;
        // A plain object with no Button on it, unlike the claim and skip entries above.
        made._timerButton = timer;
        made._cooldownText = cooldown;
        made._noAdWindow = noAd;
        made._noAdCloseButton = noAdOk;
        // The pattern fields take text keys, not texts already looked up.
        made.dayPatternKey = "reward_day";
        made._hintText = hintText;
        made.claimedPatternKey = "reward_claimed";
    });
    root.SetActive(false);
    return view;
}

namespace {
constexpr int kOverScreens = 90;  ///< canvas sorting order: above menus and the HUD, below the quit question

// Drops the returned window, so whoever loads the resource has to find the component in the tree
// under this root.
void BuildLoadedWindow(Object& root) {
    root.name = SevenDayRewardService::WINDOW_RESOURCE_PATH;
    SevenDayRewardView(AsScreen(root, kOverScreens));
}
}  // namespace

// Builds nothing yet. It has to run before the resource is loaded by this path.
void RegisterSevenDayRewardWindow() {
    Resources::RegisterTemplate(SevenDayRewardService::WINDOW_RESOURCE_PATH, BuildLoadedWindow);
}

}  // namespace content::menu
