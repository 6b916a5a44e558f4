/*
 * Builds a dimmed overlay with three message panels and a controller that switches between them.
 * The panels are made first, the FailScenarioPopUp is then given handles to them, and only after
 * that are the buttons wired to its methods. The overlay ends up hidden, and the caller gets its
 * root, not the controller.
 */
#include "content/screens/hud/fail_pop_up.h"

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"
#include "game/hud/views/fail_scenario_pop_up.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
constexpr float kWidth = 720;  ///< canvas units
const Vec4 kDim = Linear({0.02f, 0.02f, 0.03f, 0.6f});

// Makes a centred card with an icon over a line of text. Its height is given as 0 because the size
// fitter takes it from the content, including buttons that are added later; the icon and the line
// ask for a height only.
Object& Message(Object& parent, const char* name, const std::string& text, const char* icon) {
    Object& panel = Panel(parent, name);
    panel.Get<RectTransform>()->Pin({0.5f, 0.5f}, {kWidth, 0});
    panel.Add<ContentSizeFitter>();
    Icon(panel, icon, Type::kIcon * 1.5f, Palette::kAccent).Owner().Add<LayoutElement>().preferredSize =
        Vec2(-1, Type::kIcon * 1.8f);
    Text& line = Label(panel, text, Type::kHeading);
    line.horizontal = Text::Align::Center;
    line.Owner().Add<LayoutElement>().preferredSize = Vec2(-1, Type::kHeading * 1.6f);
    return panel;
}
}  // namespace

Object& BuildFailPopUp(Object& hud) {
    Object& root = NewObject("FailScenarioPopUp", &hud);
    root.Add<RectTransform>().Stretch();
    root.Add<Image>().color = kDim;

    Object& fail = Message(root, "FailPanel", menu::Text("fail_title"), "sentiment_dissatisfied");
    engine::Button& skip = Button(fail, menu::Text("fail_skip"), true, "play_circle");
    engine::Button& change = Button(fail, menu::Text("fail_change_car"), false, "garage");
    engine::Button& close = Button(fail, menu::Text("fail_close"), false, "close");
    // Has no button of its own, unlike the no-ad notice, so the player can't dismiss it from the
    // card.
    Object& skipped = Message(root, "SkipComplete", menu::Text("fail_skipped"), "check_circle");
    Object& noAd = Message(root, "AdNotReady", menu::Text("fail_no_ad"), "hourglass_empty");
    engine::Button& ok = Button(noAd, "OK", true);
    ok.submitOnEnter = true;

    // The controller sits beside the pop-up, not above it: it switches its own object off when enabled.
    Object& controller = NewObject("fail pop-up", &hud);
    // The handles are filled in during Add, so the component doesn't have to wait for them until
    // after the call.
    FailScenarioPopUp& popUp = controller.Add<FailScenarioPopUp>([&](FailScenarioPopUp& made) {
        made._root = root;
        made._failPopUp = fail;
        made._skipText = skipped;
        made._adNotReadyPopUp = noAd;
    });
    skip.onClick.Add(&popUp, [&popUp] { popUp.Skip(); });
    change.onClick.Add(&popUp, [&popUp] { popUp.ChangeCar(); });
    close.onClick.Add(&popUp, [&popUp] { popUp.ClosePanel(); });
    ok.onClick.Add(&popUp, [&popUp] { popUp.ClosePanel(); });
    // The fail panel itself stays active under the hidden root, so activating the root shows that
    // panel alone.
    skipped.SetActive(false);
    noAd.SetActive(false);
    root.SetActive(false);
    return root;
}

}  // namespace content
