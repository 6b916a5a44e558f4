#include "content/screens/menu/exit_game_popup_template.h"

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/shell/menu/exit_game_popup.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
constexpr int kOverEverything = 100;  ///< canvas sorting order above menus and the HUD
constexpr Vec2 kPanelSize{760, 330};  ///< canvas units
const Vec4 kDim = Linear({0, 0, 0, 0.6f});
/// Nearly opaque: the question stands clear of the panels under it.
const Vec4 kSolidPanel = Linear({0.07f, 0.075f, 0.095f, 0.97f});

void BuildPopup(Object& root) {
    root.name = ExitGamePopup::kResourcePath;
    AsScreen(root, kOverEverything);
    ExitGamePopup& popup = root.Add<ExitGamePopup>();

    Object& dim = NewObject("Dim", &root);
    dim.Add<RectTransform>().Stretch();
    dim.Add<Image>().color = kDim;
    popup._fadeButton = dim.Add<engine::Button>();  // a tap beside the question answers "no"

    Object& panel = Panel(root, "Question");
    panel.Get<RectTransform>()->Pin({0.5f, 0.5f}, kPanelSize);
    panel.Get<Image>()->color = kSolidPanel;
    Text& question = Label(panel, menu::Text("quit_question"), Type::kHeading);
    question.style = FontStyle::Bold;
    question.horizontal = Text::Align::Center;
    question.Owner().Add<LayoutElement>().preferredSize = Vec2(-1, Space::kTouchTarget);
    Object& answers = Row(panel, "Answers");
    engine::Button& stay = menu::MenuButton(answers, "CancelButton", menu::Text("no"), "close");
    engine::Button& leave = menu::MenuButton(answers, "QuitButton", menu::Text("yes"), "logout", true);
    leave.submitOnEnter = true;  // "Leave the game?" is answered yes by Enter
    popup._noButton = stay;
    popup._yesButton = leave;
    root.SetActive(false);
}
}  // namespace

void RegisterExitGamePopup() { Resources::RegisterTemplate(ExitGamePopup::kResourcePath, BuildPopup); }

}  // namespace content
