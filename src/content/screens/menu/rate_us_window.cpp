/*
 * Builds the rating prompt as a hidden modal over the given screen and hands its parts to the
 * components that run it. The stars are made first, each with its button, icon and fade, then the
 * opening animation takes the star views, and last the view takes all of these with the OK and
 * close buttons. No click handler is added here: the presses are left to those components.
 */
#include "content/screens/menu/rate_us_window.h"

#include <string>

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "engine/scene/object.h"
#include "game/shell/rate/rate_us_star.h"
#include "game/shell/rate/rate_us_view.h"
#include "game/shell/rate/rate_us_view_animations.h"

namespace content::menu {

using namespace engine;
using namespace kit;

namespace {
constexpr float kWindowWidth = 820;  ///< canvas units
constexpr float kWindowHeight = 520;
constexpr float kStarSize = 76;  ///< canvas units, the drawn star
constexpr float kButtonWidth = 360;
}  // namespace

RateUsView& RateUsWindow(Object& screen) {
    auto [root, backdrop, window] = Modal(screen, "RateUs", {kWindowWidth, kWindowHeight}, true);
    Object& header = Row(window, "Header", Space::kTouchTarget);
    engine::Text& title = Label(header, Text("rate_title"), Type::kTitle);
    title.style = FontStyle::Bold;
    title.Owner().Add<LayoutElement>().flexible = Vec2(1, 0);
    // The label is found by its shown text, so this comes after the title is filled; the same
    // holds for the question and OK.
    Localise(header, "rate_title");
    engine::Button& close = IconButton(header, "CloseButton", "close");
    close.Owner().Get<LayoutElement>()->preferredSize = Vec2(Space::kTouchTarget);
    engine::Text& question = Label(window, Text("rate_question"), Type::kBody, Palette::kTextMuted);
    question.Owner().Add<LayoutElement>().preferredSize = Vec2(-1, Type::kBody * 2.6f);
    Localise(window, "rate_question");

    Object& stars = Row(window, "Stars", Space::kTouchTarget * 1.2f);
    stars.Get<LayoutGroup>()->childAlignment = {0.5f, 0.5f};
    // These three lists run in parallel: index 0 holds the button, icon and view of "Star1", so an
    // entry added to one belongs in the others too.
    std::vector<Ref<engine::Button>> buttons;
    std::vector<Ref<engine::Text>> icons;
    std::vector<Ref<RateUsStar>> starViews;
    for (int star = 1; star <= RateUsView::kStars; ++star) {
        engine::Button& button = IconButton(stars, "Star" + std::to_string(star), "star");
        button.Owner().Get<LayoutElement>()->preferredSize = Vec2(Space::kTouchTarget * 1.2f);
        // Clears the button's own face, so that the star glyph alone is seen.
        button.Owner().Get<Image>()->color = Vec4(0);
        engine::Text* icon = nullptr;
        for (Object* child : button.Owner().Children())
            if (engine::Text* text = child->Get<engine::Text>()) icon = text;
        icon->fontSize = kStarSize;
        // The box grows with the glyph: 76 * 1.2 gives 91.2 units a side.
        icon->Box().sizeDelta = Vec2(kStarSize * 1.2f);
        buttons.emplace_back(&button);
        icons.emplace_back(icon);
        engine::CanvasGroup& fade = button.Owner().Add<engine::CanvasGroup>();
        starViews.emplace_back(&button.Owner().Add<RateUsStar>([&](RateUsStar& made) {
            // The star view gets the icon's box rather than the button's, whose size comes from
            // the row's layout.
            made._self = icon->Box();
            made._toggle = button;
            made._canvasGroup = fade;
        }));
    }

    Object& actions = Row(window, "Actions", Space::kTouchTarget);
    actions.Get<LayoutGroup>()->childAlignment = {0.5f, 0.5f};
    engine::Button& ok = Button(actions, Text("ok"), true);
    ok.Owner().name = "RateOk";
    ok.Owner().Get<LayoutElement>()->preferredSize = {kButtonWidth, Space::kTouchTarget};
    Localise(ok.Owner(), "ok");

    engine::CanvasGroup& windowFade = window.Add<engine::CanvasGroup>();
    RateUsViewAnimations& opening = root.Add<RateUsViewAnimations>([&](RateUsViewAnimations& made) {
        made._canvasGroup = windowFade;
        made._stars = starViews;
    });
    RateUsView& view = root.Add<RateUsView>([&](RateUsView& made) {
        made._root = root;
        made._animations = opening;
        made._starViews = starViews;
        made._stars = buttons;
        made._starIcons = icons;
        made._okButton = ok;
        // The backdrop counts as a close button, so a tap beside the window acts like one on the
        // arrow.
        made._closeButtons = {Ref<engine::Button>(&close), Ref<engine::Button>(&backdrop)};
        made.onColor = Palette::kAccent;
        made.offColor = Palette::kSurfaceRaised;
    });
    // Hiding the root takes the backdrop along, so the hidden prompt does not cover the menu.
    root.SetActive(false);
    return view;
}

}  // namespace content::menu
