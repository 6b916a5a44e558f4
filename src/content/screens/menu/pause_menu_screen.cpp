#include "content/screens/menu/pause_menu_screen.h"

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "content/screens/menu/rate_us_window.h"
#include "content/screens/menu/settings_panels.h"
#include "content/screens/menu/seven_day_reward_view.h"
#include "engine/scene/object.h"
#include "framework/ui/pause/pause_panel.h"
#include "game/level/reset_button.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/menu/pause_menu.h"
#include "game/shell/rate/rate_us_service.h"
#include "game/shell/rate/rate_us_view.h"
#include "game/shell/reward/seven_day_reward_service.h"
#include "game/shell/reward/seven_day_reward_window.h"
#include "game/shell/save/player_progress_service.h"
#include "game/shell/settings/driving_settings.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
constexpr int kOverHud = 50;  ///< canvas sorting order
constexpr float kEdge = 48;   ///< the HUD's distance from the screen's edges, canvas units
constexpr float kPanelWidth = 640;
const Vec4 kDim = Linear({0.02f, 0.02f, 0.03f, 0.55f});

void BuildPauseButton(Object& hud, pauseMenu& pause) {
    engine::Button& button = IconButton(hud, "Pause", "pause");
    RectTransform& box = *button.Owner().Get<RectTransform>();
    // Left of the respawn button in the top right corner.
    box.Pin({1, 1}, Vec2(Space::kTouchTarget), {-kEdge - Space::kTouchTarget - Space::kMedium, -kEdge});
    box.pivot = Vec2(1, 1);
    button.Owner().Get<Image>()->color = Palette::kPanel;
    button.onClick.Add(&pause, [&pause] { pause.Pause(); });
}

Object& BuildPanel(Object& screen, pauseMenu& pause, menuController& menu, bool withSettings) {
    int rows = withSettings ? 4 : 3;
    Object& panel = Panel(screen, "Menu");
    float height = 2 * Space::kLarge + Space::kTouchTarget + rows * (Space::kTouchTarget + Space::kMedium);
    panel.Get<RectTransform>()->Pin({0.5f, 0.5f}, {kPanelWidth, height});
    Text& title = Label(panel, menu::Text("paused"), Type::kHeading);
    title.style = FontStyle::Bold;
    title.horizontal = Text::Align::Center;
    title.Owner().Add<LayoutElement>().preferredSize = Vec2(-1, Space::kTouchTarget);
    menu::Localise(panel, "paused");

    engine::Button& resume = menu::MenuButton(panel, "ResumeButton", menu::Text("resume"), "play_arrow", true);
    menu::Localise(resume.Owner(), "resume");
    resume.onClick.Add(&pause, [&pause] { pause.Resume(); });
    engine::Button& respawn = menu::MenuButton(panel, "RespawnButton", menu::Text("respawn"), "refresh");
    menu::Localise(respawn.Owner(), "respawn");
    respawn.onClick.Add(&pause, [&pause] {
        pause.Resume();
        if (resetButton* hub = resetButton::instance.Get())
            hub->reset(resetButton::InterstitialSource::respawn_click, false);
    });
    if (withSettings) {
        engine::Button& settings = menu::MenuButton(panel, "Settings", menu::Text("settings"), "settings");
        menu::Localise(settings.Owner(), "settings");
        settings.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::GraphicsSettings); });
    }
    engine::Button& leave = menu::MenuButton(panel, "MainMenu", menu::Text("main_menu"), "home");
    menu::Localise(leave.Owner(), "main_menu");
    leave.onClick.Add(&pause, [&pause] { pause.QuitToMainMenu(); });
    return panel;
}
}  // namespace

void BuildPauseMenu(Object& hud) {
    // The screen stays up; the framework's pause panel on it opens the body over the dim backdrop at every pause,
    // and a tap on the backdrop resumes. The back key is the back-button service's, which taps "Resume".
    Object& screen = Screen("Pause Menu", kOverHud);
    Object& dim = NewObject("Dim", &screen);
    dim.Add<RectTransform>().Stretch();
    dim.Add<Image>().color = kDim;  // the paused world stays in view
    dim.Add<CanvasGroup>();         // the backdrop fades with the menu
    Object& body = NewObject("Body", &screen);
    body.Add<RectTransform>().Stretch();
    body.Add<CanvasGroup>();  // the panel's opening scale shows as its alpha
    screen.Add<framework::PausePanel>([&](framework::PausePanel& made) {
        made.pannel = body;
        made.blocker = dim;
        made.show_on_esc = false;
    });

    menuController& menu = screen.Add<menuController>();
    Object& pauseObject = NewObject("pause");
    pauseMenu& pause = pauseObject.Add<pauseMenu>([&](pauseMenu& made) {
        made.hud = hud;
        made.panels = menu;
    });
    // The settings are the save game's: without the game's context (a test scene) there are none to offer.
    bool haveSettings = GameContext::Instance && GameContext::Instance->PlayerProgressService;
    menu._menuPanelsContainers.push_back({BuildPanel(body, pause, menu, haveSettings), MenuPanelType::Menu});
    if (haveSettings) menu::AddSettingsPanels(body, menu, {.camera = true, .centred = true});
    BuildPauseButton(hud, pause);
    // Beside the pause rather than on the HUD, which hides while paused: the pause menu's changes show at once.
    pauseObject.Add<DrivingSettings>([&](DrivingSettings& made) { made.hudCanvas = hud.Get<Canvas>(); });
    if (GameContext::Instance && GameContext::Instance->RateUsService)
        GameContext::Instance->RateUsService->UseView(&menu::RateUsWindow(screen));
    // The day's reward may greet a pause, over the pause menu.
    if (GameContext::Instance && GameContext::Instance->SevenDayRewardService)
        GameContext::Instance->SevenDayRewardService->UseWindow(&menu::SevenDayRewardView(screen));
}

}  // namespace content
