/*
 * Makes one card template for each call the co-driver can give, and the screen for pace notes.
 * `PaceNoteCards` walks the call numbers, registers a template under a path made from the call's
 * name unless one is there already, and returns the templates in call order. When a template is
 * built, `BuildCard` asks `FaceOf` for the icon and the short text and lays them out on a panel
 * that starts invisible.
 */
#include "content/screens/hud/pace_note_cards.h"

#include <string>

#include "content/screens/hud/hud_buttons.h"
#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/views/pace_note_card.h"
#include "game/level/driver/co_driver_point.h"

namespace content {

using namespace engine;
using namespace kit;
using Call = coDriverPoint::typeAction;

namespace {

// Canvas units on the 1920 x 1080 reference.
constexpr Vec2 kCardSize{250, hud::kPaceNoteHeight};
// 170 + 120 / 2 = 230, so the card fills the band from 170 to 290 units below the top edge.
constexpr float kBelowTop = hud::kPaceNoteTop + hud::kPaceNoteHeight / 2;  ///< from the top edge to the card's middle
constexpr float kCardIcon = 84;
constexpr int kCardsOrder = 5;  ///< over the HUD's own canvas, under the features panel and the pause

/// What a card shows: an icon and a few characters beside it.
struct Face {
    const char* icon;
    std::string text;
};

// Maps a call to its face. Left and right calls of a pair share a case, and the helpers compare
// the call with the pair's left member to choose the icon's direction.
Face FaceOf(Call call) {
    auto side = [](Call left, Call c, const char* leftIcon, const char* rightIcon) {
        return c == left ? leftIcon : rightIcon;
    };
    // The lower the number, the sharper the icon: 1 and 2 are sharp, 3 and 4 plain, 5 and 6
    // slight. `into` puts a double chevron before the number, so `intoThreeLeft` shows `turn_left`
    // with "»3". `left` must be the left call of the same pair, or every call would come out as a
    // right turn.
    auto grade = [&](Call left, Call c, int n, bool into) {
        const char* turn = n <= 2   ? side(left, c, "turn_sharp_left", "turn_sharp_right")
                           : n <= 4 ? side(left, c, "turn_left", "turn_right")
                                    : side(left, c, "turn_slight_left", "turn_slight_right");
        return Face{turn, (into ? "\u00bb" : "") + std::to_string(n)};
    };
    switch (call) {
        case Call::oneLeft:
        case Call::oneRight:
            return grade(Call::oneLeft, call, 1, false);
        case Call::twoLeft:
        case Call::twoRight:
            return grade(Call::twoLeft, call, 2, false);
        case Call::threeLeft:
        case Call::threeRight:
            return grade(Call::threeLeft, call, 3, false);
        case Call::fourLeft:
        case Call::fourRight:
            return grade(Call::fourLeft, call, 4, false);
        case Call::fiveLeft:
        case Call::fiveRight:
            return grade(Call::fiveLeft, call, 5, false);
        case Call::sixLeft:
        case Call::sixRight:
            return grade(Call::sixLeft, call, 6, false);
        case Call::intoOneLeft:
        case Call::intoOneRight:
            return grade(Call::intoOneLeft, call, 1, true);
        case Call::intoTwoLeft:
        case Call::intoTwoRight:
            return grade(Call::intoTwoLeft, call, 2, true);
        case Call::intoThreeLeft:
        case Call::intoThreeRight:
            return grade(Call::intoThreeLeft, call, 3, true);
        case Call::intoFourLeft:
        case Call::intoFourRight:
            return grade(Call::intoFourLeft, call, 4, true);
        case Call::intoFiveLeft:
        case Call::intoFiveRight:
            return grade(Call::intoFiveLeft, call, 5, true);
        case Call::intoSixLeft:
        case Call::intoSixRight:
            return grade(Call::intoSixLeft, call, 6, true);
        // Shares the slight icon with grades 5 and 6; only the text "6+" tells them apart.
        case Call::flatLeft:
        case Call::flatRight:
            return {side(Call::flatLeft, call, "turn_slight_left", "turn_slight_right"), "6+"};
        case Call::squareLeft:
        case Call::squareRight:
            return {side(Call::squareLeft, call, "turn_sharp_left", "turn_sharp_right"), "90"};
        case Call::hairpinLeft:
        case Call::hairpinRight:
            return {side(Call::hairpinLeft, call, "u_turn_left", "u_turn_right"), ""};
        // Both directions give the same face, so the card does not show which side comes first.
        case Call::chicanLeft:
        case Call::chicanRight:
            return {"swap_calls", ""};
        case Call::caution:
            return {"warning", "!!"};
        case Call::narrows:
            return {"unfold_less", ""};
        case Call::jump:
            return {"flight_takeoff", ""};
        case Call::bigJump:
            return {"flight_takeoff", "!!"};
        case Call::finish:
            return {"sports_score", ""};
        case Call::toWaterSplash:
            return {"waves", ""};
        case Call::five:
            return {"timer", "5"};
        case Call::four:
            return {"timer", "4"};
        case Call::three:
            return {"timer", "3"};
        case Call::two:
            return {"timer", "2"};
        case Call::one:
            return {"timer", "1"};
        case Call::go:
            return {"play_arrow", ""};
    }
    // Reached only by a number that matches no case, since the switch has no default. Leaving the
    // default out lets a compiler warn when a new call has no face.
    return {"warning", ""};
}

// The key a card is both registered and looked up under. Call names must differ, or two calls
// would share the first one's card.
std::string CardPath(int call) { return "hud/pace note/" + std::string(coDriverPoint::CallName(call)); }

void BuildCard(Object& root, Call call) {
    root.name = "PaceNote " + std::string(coDriverPoint::CallName(static_cast<int>(call)));
    root.Add<RectTransform>().Pin({0.5f, 1}, kCardSize, {0, -kBelowTop});
    Object& card = Panel(root, "Card", false);
    card.Get<RectTransform>()->Stretch();
    // The card starts transparent, and its group is handed to the `paceNoteCard` below. It takes
    // no touches, so it never blocks the controls beneath it.
    CanvasGroup& fade = root.Add<CanvasGroup>([](CanvasGroup& group) {
        group.alpha = 0;
        group.blocksRaycasts = false;
    });
    root.Add<paceNoteCard>([&](paceNoteCard& made) { made.group = fade; });
    Face face = FaceOf(call);
    bool worded = !face.text.empty();
    // With text, the icon moves left to make room: its middle is at -250 x 0.22 = -55, so it ends
    // at -55 + 42 = -13. The label is 125 wide around +50 and starts at -12.5, right beside it.
    // Without text the icon stays in the middle.
    float iconX = worded ? -kCardSize.x * 0.22f : 0;
    Icon(card, face.icon, kCardIcon, Palette::kAccent).Box().Pin({0.5f, 0.5f}, Vec2(kCardIcon), {iconX, 0});
    if (worded) {
        Text& label = Label(card, face.text, Type::kTitle);
        label.style = FontStyle::Bold;
        label.horizontal = Text::Align::Center;
        label.Box().Pin({0.5f, 0.5f}, {kCardSize.x * 0.5f, kCardSize.y}, {kCardSize.x * 0.2f, 0});
    }
}

}  // namespace

std::vector<const Template*> PaceNoteCards() {
    std::vector<const Template*> cards;
    // Relies on the calls being numbered from 0 without gaps. The index in the returned list is
    // then the call's number.
    for (int call = 0; call < coDriverPoint::kCallCount; ++call) {
        std::string path = CardPath(call);
        // Skips paths already registered, so calling this again returns the same templates. The
        // builder captures `call` by value because it can run after the loop has moved on.
        if (!Resources::FindTemplate(path))
            Resources::RegisterTemplate(path, [call](Object& root) { BuildCard(root, static_cast<Call>(call)); });
        cards.push_back(Resources::FindTemplate(path));
    }
    return cards;
}

Object& PaceNoteScreen() { return Screen("PaceNotes", kCardsOrder); }

}  // namespace content
