// The menus' panel switching, the back key's button names and fallbacks, and the loading overlay's fades.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "content/screens/menu/exit_game_popup_template.h"
#include "engine/audio/audio_bus.h"
#include "engine/render/renderer.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/os/app_events.h"
#include "engine/os/browser.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "framework/scenes/ads_interop.h"
#include "game/hud/ui/loading_screen.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/menu/back_button_service.h"
#include "game/shell/menu/exit_game_popup.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/menu/pause_menu.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/settings_data.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(BackButtonNames, MatchOnTheLettersOfTheNameAlone) {
    struct Case {
        const char* name;
        bool back;
    };
    // Underscores, spaces, digits and brackets are dropped before comparing, so "Back_Button (1)"
    // becomes the plain name. The whole remainder has to match: "BackButtons" fails on one extra
    // letter, and "Back2Menu" is not rescued by its first four.
    const Case cases[] = {
        {"BackButton", true}, {"Back_Button (1)", true}, {"CloseButton", true}, {"ResumeButton", true}, {"close", true},
        {"Back2Menu", false}, {"Respawn", false},        {"", false},           {"BackButtons", false}};
    for (const Case& c : cases) EXPECT_EQ(BackButtonService::IsBackButtonName(c.name), c.back) << c.name;
}

TEST(SettingsManagerGuards, SavedNumbersOutsideTheirTablesReadAsDefaults) {
    struct Case {
        // Empty stands for a save in which no preset was ever stored, which must read the same as
        // one with a preset out of range.
        std::optional<int> preset;
        float volume;
        int wantedPreset;
        float wantedVolume;
    };
    // Volumes are clamped, so 1.5 reads as 1 and -2 as 0, while NaN has no nearest end and reads
    // as full volume. A stored 0 is a valid choice in both columns and must not be mistaken for a
    // missing one.
    const Case cases[] = {{std::nullopt, 1, 1, 1}, {0, 0.25f, 0, 0.25f}, {2, 0, 2, 0},
                          {3, 1.5f, 1, 1},         {-1, -2, 1, 0},       {99, std::nanf(""), 1, 1}};
    for (const Case& c : cases) {
        SettingsData settings;
        if (c.preset) settings.graphicPreset.SetValue(*c.preset);
        settings.globalVolume = c.volume;
        EXPECT_EQ(SettingsManager::GraphicPreset(settings), c.wantedPreset);
        EXPECT_EQ(SettingsManager::Volume(settings), c.wantedVolume);
    }
}

TEST(SettingsManagerGuards, EachPresetChangesWhatTheRendererSpendsAndTheVolumeTheMix) {
    SettingsData settings;
    SettingsManager::SetGraphicPreset(settings, 0);
    EXPECT_FALSE(Renderer::Quality().shadows);
    EXPECT_LT(Renderer::Quality().renderScale, 1);
    SettingsManager::SetGraphicPreset(settings, 2);
    EXPECT_TRUE(Renderer::Quality().shadows);
    EXPECT_EQ(Renderer::Quality().renderScale, 1);
    EXPECT_GT(Renderer::Quality().shadowResolution, RenderQuality{}.shadowResolution);
    // The slider spans 80 dB: 0.3 of it is -56 dB, all of it the mix as made.
    SettingsManager::SetVolume(settings, 0.3f);
    // The slider gives -80 + 0.3 x 80 = -56 dB, and 10 to the power -56/20 is a gain of about
    // 0.0016. The tolerance is tight because the expected gain itself is so small.
    EXPECT_NEAR(AudioBus::Master().gain, std::pow(10.0f, -56.0f / 20), 1e-6f);
    SettingsManager::SetVolume(settings, 1);
    EXPECT_EQ(AudioBus::Master().gain, 1);
    EXPECT_EQ(settings.graphicPreset.Value(), 2);
    // This test has no fixture to clean up after it, so the renderer's quality and the master
    // gain, both shared, are put back by hand.
    Renderer::Quality() = RenderQuality{};
    AudioBus::Master().gain = 1;
}

// Gives each test a fresh engine with the UI installed, and builders for the two kinds of menu.
// Both builders record their panels in panels_, so that Shown() can report on whichever menu the
// test made.
class MenuShellTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        Ui::Install();
    }
    void TearDown() override {
        Input::Reset();
        // Pausing and the overlay test stop the game's clock, which is shared, so it is set
        // running again before the engine is taken down.
        TimeManager::SetTimeScale(1);
        EngineTest::TearDown();
    }
    /// A main menu with a start panel, a map panel and one map's start panel.
    menuController& MainMenu() {
        Object& root = NewObject("menu");
        for (auto type : {MenuPanelType::Menu, MenuPanelType::Freeroam, MenuPanelType::Utah})
            panels_.push_back({NewObject(MenuPanelTypeName(type), &root), type});
        menuController& menu = root.Add<menuController>([](menuController& made) { made.ingameMenu = true; });
        // The list is assigned after Add() has returned. The frame that follows lets the menu
        // start with its panels known, and the first of them is open when MainMenu() returns.
        menu._menuPanelsContainers = panels_;
        Frames(1, kFrame);
        return menu;
    }
    /// A driving scene's pause menu with these panels, the first its start page.
    pauseMenu& PauseMenu(std::initializer_list<MenuPanelType> types, Object* hud) {
        Object& screen = NewObject("pause menu");
        for (MenuPanelType type : types) panels_.push_back({NewObject(MenuPanelTypeName(type), &screen), type});
        menuController& menu = screen.Add<menuController>();
        menu._menuPanelsContainers = panels_;
        return NewObject("pause").Add<pauseMenu>([&](pauseMenu& made) {
            made.menuRoot = screen;
            made.hud = hud;
            made.panels = menu;
        });
    }
    // Reads each panel's own switch in the order the panels were added, not whether its parents
    // are on, so the answer is the same while the whole screen is hidden.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const MenuPanelsContainer& entry : panels_) shown.push_back(entry.panel->ActiveSelf());
        return shown;
    }
    std::vector<MenuPanelsContainer> panels_;
};

TEST_F(MenuShellTest, AMenuShowsOnePanelAtATimeAndAnnouncesEachOpening) {
    menuController& menu = MainMenu();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    std::vector<MenuPanelType> announced;
    // The event belongs to the class and not to one menu, so this listener has to be removed
    // before the test ends and its local list goes away. Added after MainMenu(), it does not hear
    // the opening of the start panel.
    menuController::OnChangeMenuPanel.Add(this, [&](MenuPanelType type) { announced.push_back(type); });
    menu.MenuPanelsBase_OnClick(MenuPanelType::Freeroam);
    menu.MenuPanelsBase_OnClick(MenuPanelType::Utah);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::Utah);
    // A panel this menu does not have: everything closes and nothing is announced.
    menu.MenuPanelsBase_OnClick(MenuPanelType::Michigan);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(announced, (std::vector<MenuPanelType>{MenuPanelType::Freeroam, MenuPanelType::Utah}));
    menuController::OnChangeMenuPanel.RemoveAll(this);
}

TEST_F(MenuShellTest, EachSocialLinkOpensItsOwnAddressAndAnUnsetOneOpensNothing) {
    menuController& menu = MainMenu();
    menu.youtubeURL = "https://video.example/crumple";
    menu.discordURL = "https://chat.example/crumple";
    menu.telegramURL = "https://messages.example/crumple";
    std::vector<std::string> opened;
    // Stands in for the real browser, so that the test records addresses instead of opening pages.
    // Returning true reports the address as opened.
    Browser::SetOpener([&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    menu.openTelegram();
    menu.openYoutube();
    menu.openDiscord();
    // The opener is not called for an empty address, so the list keeps three entries, in the order
    // of the presses and not of the assignments above.
    menu.openINST();  // no address for this one
    // The opener holds a reference to the local list and has to go before the list does.
    Browser::SetOpener({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://messages.example/crumple", "https://video.example/crumple",
                                                "https://chat.example/crumple"}));
}

TEST_F(MenuShellTest, BackFromAMainMenuPanelReturnsToTheMenuThenAsksToQuit) {
    menuController& menu = MainMenu();
    BackButtonService& service = NewObject("shell").Add<BackButtonService>();
    menu.MenuPanelsBase_OnClick(MenuPanelType::Utah);
    // The first press only leaves the map's panel. With the start panel showing there is nowhere
    // further back, so the next press asks about quitting.
    service.HandleBack();
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::Menu);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // Registered before the second press, because the service makes its popup from the template at
    // this path and the popup is then found under the same name.
    Resources::RegisterTemplate(ExitGamePopup::kResourcePath, [](Object& root) { root.Add<ExitGamePopup>(); });
    service.HandleBack();
    ExitGamePopup* popup = FindByName(ExitGamePopup::kResourcePath)->Get<ExitGamePopup>();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::Menu);
    // With the question open, back answers it with a no. The menu behind stays on its start panel
    // throughout.
    service.HandleBack();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::Menu);
}

TEST_F(MenuShellTest, AQuitQuestionLeftOpenIsPutAwayByTheNextSceneLoad) {
    MainMenu();
    BackButtonService& service = NewObject("shell").Add<BackButtonService>();
    Resources::RegisterTemplate(ExitGamePopup::kResourcePath, [](Object& root) { root.Add<ExitGamePopup>(); });
    service.HandleBack();
    ExitGamePopup* popup = FindByName(ExitGamePopup::kResourcePath)->Get<ExitGamePopup>();
    ASSERT_TRUE(popup->IsOpen());
    Scenes::Register("next screen", [](Scene&) {});
    // An additive load leaves the menu, the service and the popup alive, so the popup has to close
    // itself. A replacing load would destroy it, and the pointer below with it.
    Scenes::Load("next screen", LoadMode::Additive);
    Frames(2, kFrame);
    EXPECT_FALSE(popup->IsOpen());
    // Checked through the pointer taken earlier, which shows that the closed popup is opened again
    // and not replaced by a second one.
    service.HandleBack();
    EXPECT_TRUE(popup->IsOpen()) << "the same question is asked again on the next back";
}

TEST_F(MenuShellTest, BackDoesNothingWhileAMapIsStartingOrAFullscreenAdShows) {
    menuController& menu = MainMenu();
    BackButtonService& service = NewObject("shell").Add<BackButtonService>();
    Object& starting = NewObject("Starting");
    // A new object is active, and an active loadingUI is what tells the service that a map is on
    // its way.
    menu.loadingUI = starting;
    menu.MenuPanelsBase_OnClick(MenuPanelType::Utah);
    service.HandleBack();
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::Utah) << "the map the player picked is on its way";
    // The first obstacle is removed before the second is set up, so the next refusal can be put
    // down to the advertisement alone.
    starting.SetActive(false);
    framework::AdsInterop::isFullscreenAdVisible(true);
    service.HandleBack();
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::Utah) << "the ad's card holds the screen";
    // The flag is shared by the whole process. Left on, it would keep back from working in later
    // tests as well.
    framework::AdsInterop::isFullscreenAdVisible(false);
    service.HandleBack();
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::Menu);
}

/// A screen-filling canvas of `order` holding a back button of `name` at its middle, `depth` objects down.
Button& BackButtonOn(const std::string& canvasName, int order, const std::string& name, int depth = 1) {
    Object& screen = NewObject(canvasName);
    screen.Add<RectTransform>();
    screen.Add<Canvas>().sortingOrder = order;
    Object* parent = &screen;
    // The count starts at 1 because the button is a level itself: depth 1 puts it straight under
    // the canvas, and depth 3 puts two stretched holders between them.
    for (int level = 1; level < depth; ++level) {
        parent = &NewObject("holder", parent);
        parent->Add<RectTransform>().Stretch();
    }
    Object& object = NewObject(name, parent);
    // Each button sits at the middle of its screen with the same size, so buttons made by this
    // helper overlap and which one is on top really matters.
    object.Add<RectTransform>().Pin({0.5f, 0.5f}, {200, 100});
    object.Add<Image>();
    return object.Add<Button>();
}

TEST_F(MenuShellTest, BackPressesTheTopmostShownBackButtonAndNothingWhenTheOnlyOneIsCovered) {
    BackButtonService& service = NewObject("shell").Add<BackButtonService>();
    int low = 0, high = 0, deep = 0, marked = 0;
    BackButtonOn("low", 0, "BackButton").onClick.Add(this, [&] { ++low; });
    Button& top = BackButtonOn("high", 10, "CloseButton");
    top.onClick.Add(this, [&] { ++high; });
    service.HandleBack();
    EXPECT_EQ(high, 1) << "the higher canvas wins";
    EXPECT_EQ(low, 0);

    // Hides the whole upper canvas through the button's parent, which takes its button out of the
    // running without touching the button itself.
    top.Owner().Parent()->SetActive(false);
    BackButtonOn("low too", 0, "Back_Button (1)", 3).onClick.Add(this, [&] { ++deep; });
    service.HandleBack();
    EXPECT_EQ(deep, 1) << "on one sorting order the deeper one wins";

    // A faint or tap-through group hides its button; a marked object of any name counts.
    for (const char* name : {"low", "low too"}) FindByName(name)->Add<CanvasGroup>().alpha = 0.04f;
    Button& renamed = BackButtonOn("marked", 5, "Dismiss");
    // "Dismiss" is not a name the service knows, so the button can be chosen only for this
    // component.
    renamed.Owner().Add<BackButtonTarget>();
    renamed.onClick.Add(this, [&] { ++marked; });
    service.HandleBack();
    EXPECT_EQ(marked, 1);
    // The two faint buttons were pressed once each, before they were hidden, or not at all. The
    // sum staying at 1 shows that the last press reached neither.
    EXPECT_EQ(low + deep, 1);

    // A dialogue over the only back button: the key does nothing at all rather than reach behind it.
    Object& dialogue = NewObject("dialogue");
    dialogue.Add<RectTransform>();
    // Order 50 lies above the marked button's 5, and the card fills the screen, so the button is
    // still shown but a tap could not reach it.
    dialogue.Add<Canvas>().sortingOrder = 50;
    Object& card = NewObject("card", &dialogue);
    card.Add<RectTransform>().Stretch();
    card.Add<Image>();
    std::vector<std::string> lines;
    // Attached just before the press, so the last line collected is the service's reason for doing
    // nothing.
    testing_support::AlsoListen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    service.HandleBack();
    EXPECT_EQ(marked, 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[BackButton] Ignored: a back button is visible but covered.");
}

TEST_F(MenuShellTest, TheQuitQuestionClosesOnNoOnItsCloseButtonAndOnATapBesideIt) {
    Object& popupObject = NewObject(ExitGamePopup::kResourcePath);
    Button& yes = NewObject("QuitButton", &popupObject).Add<Button>();
    Button& no = NewObject("CancelButton", &popupObject).Add<Button>();
    Button& close = NewObject("CloseButton", &popupObject).Add<Button>();
    Button& beside = NewObject("Dim", &popupObject).Add<Button>();
    ExitGamePopup& popup = popupObject.Add<ExitGamePopup>([&](ExitGamePopup& made) {
        made._yesButton = yes;
        made._noButton = no;
        made._closeButton = close;
        made._fadeButton = beside;
    });
    for (Button* answer : {&no, &close, &beside}) {
        // Each answer closes the popup, so it is opened anew on every pass. Otherwise the second
        // and third buttons would pass on a popup that was already closed.
        popup.Show();
        answer->onClick();
        EXPECT_FALSE(popup.IsOpen()) << answer->Owner().name;
    }
    EXPECT_TRUE(AppEvents::Running());
    popup.Show();
    yes.onClick();
    EXPECT_FALSE(AppEvents::Running()) << "yes leaves the game";
    // Quitting only clears a shared flag here, and it has to be set again or the next test would
    // find the game already ending.
    AppEvents::Reset();
}

TEST_F(MenuShellTest, EnterOnEitherKeyAnswersTheQuitQuestionWithItsHighlightedYes) {
    // Uses the game's real popup content, unlike the bare template of the back key tests, because
    // the highlighted button under test is part of that content.
    content::RegisterExitGamePopup();
    ExitGamePopup& popup = *Instantiate(ExitGamePopup::kResourcePath)->Get<ExitGamePopup>();
    for (const char* key : {"Return", "Keypad Enter"}) {
        SCOPED_TRACE(key);
        // Each pass begins with the popup closed and proves that the key does nothing then, before
        // trying the same key on the open popup.
        popup.Hide();
        Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = key});
        Frames(1, kFrame);
        EXPECT_TRUE(AppEvents::Running()) << "a closed question hears no keys";
        popup.Show();
        Frames(1, kFrame);
        Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = key});
        Frames(1, kFrame);
        EXPECT_FALSE(AppEvents::Running());
        AppEvents::Reset();
        // Released before the next pass, so that the key does not stay held while the other one is
        // tried.
        Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = key});
        Frames(1, kFrame);
    }
}

TEST_F(MenuShellTest, EveryPauseOpensOnItsFirstPanelAndOnlyTheControlsPageShowsTheHud) {
    Object& hud = NewObject("hud");
    pauseMenu& pause =
        PauseMenu({MenuPanelType::Menu, MenuPanelType::InterfaceSettings, MenuPanelType::CameraSettings}, &hud);
    menuController& menu = *pause.panels;
    Object& screen = *pause.menuRoot;
    // The screen starts hidden, as it is while driving, so that seeing it active below is the work
    // of Pause().
    screen.SetActive(false);
    Frames(1, kFrame);
    const std::vector<bool> firstPanel{true, false, false};
    pause.Pause();
    Frames(1, kFrame);
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_FALSE(hud.ActiveSelf());
    EXPECT_EQ(Shown(), firstPanel);
    // The HUD follows the open panel and not just the pause: hidden on the first page, shown on
    // this one and hidden again on the camera's.
    menu.MenuPanelsBase_OnClick(MenuPanelType::InterfaceSettings);
    EXPECT_TRUE(hud.ActiveSelf()) << "the HUD's size is judged on the HUD";
    menu.MenuPanelsBase_OnClick(MenuPanelType::CameraSettings);
    EXPECT_FALSE(hud.ActiveSelf()) << "the camera is judged on the world";
    pause.Resume();
    Frames(1, kFrame);
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_TRUE(hud.ActiveSelf());
    // The last visit ended on the camera page. Pausing again must start over on the first panel,
    // both in what is shown and in the selected type.
    pause.Pause();
    Frames(1, kFrame);
    EXPECT_EQ(Shown(), firstPanel);
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::Menu);
    pause.Resume();
}

TEST_F(MenuShellTest, TheCameraPageLetsThePausedGameRunAndLeavingItStopsTheClockAgain) {
    pauseMenu& pause =
        PauseMenu({MenuPanelType::Menu, MenuPanelType::GraphicsSettings, MenuPanelType::CameraSettings}, nullptr);
    menuController& menu = *pause.panels;
    Object& screen = *pause.menuRoot;
    Frames(1, kFrame);
    pause.Pause();
    Frames(1, kFrame);
    EXPECT_EQ(Time::Scale(), 0);
    menu.MenuPanelsBase_OnClick(MenuPanelType::CameraSettings);
    // Half a second of frames, so that a clock started for an instant and stopped again by the
    // pause would be caught.
    Frames(30, kFrame);
    EXPECT_EQ(Time::Scale(), 1) << "the camera is tried on the moving car";
    // Being paused and having a stopped clock are separate states: on this page the pause holds
    // and its screen stays up while the scale is 1.
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_TRUE(screen.ActiveSelf());
    menu.MenuPanelsBase_OnClick(MenuPanelType::GraphicsSettings);
    Frames(2, kFrame);
    EXPECT_EQ(Time::Scale(), 0);
    menu.MenuPanelsBase_OnClick(MenuPanelType::CameraSettings);
    // Resumes with the clock already running. The pause must not restore the stopped clock it had
    // on the graphics page just before.
    pause.Resume();
    Frames(2, kFrame);
    EXPECT_EQ(Time::Scale(), 1) << "a resume from the camera page leaves the game running";
    pause.Pause();
    Frames(2, kFrame);
    EXPECT_EQ(Time::Scale(), 0) << "each pause starts stopped, on its first panel";
    pause.Resume();
}

TEST_F(MenuShellTest, TheLoadingOverlayFadesInRealTimeWhileTheGameIsPaused) {
    Object& root = NewObject("loading");
    CanvasGroup& group = root.Add<CanvasGroup>();
    LoadingScreen& screen = root.Add<LoadingScreen>([&](LoadingScreen& made) { made.group = group; });
    screen.SetCovered(false);
    EXPECT_FALSE(LoadingScreen::IsShown());
    // With the game's clock at 0, a fade driven by scaled time would never move, so any progress
    // below comes from real time.
    TimeManager::SetTimeScale(0);
    int coveredAtFrame = -1;
    // The callback notes the frame in which the cover is complete, worked out from unscaled time,
    // and -1 means it has not been called. The division is rounded because sums of 1/60 are not
    // exact.
    screen.FadeIn(0.5f, true, [&] { coveredAtFrame = static_cast<int>(std::lround(Time::Unscaled() / kFrame)); });
    EXPECT_TRUE(LoadingScreen::IsShown());
    // Half a second is 30 frames, so after 15 the alpha is about 0.5 and the callback must still
    // be waiting.
    Frames(15, kFrame);
    EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
    EXPECT_EQ(coveredAtFrame, -1);
    // Brings the total to 31 frames, one more than the fade needs, so that rounding in the summed
    // frame times cannot leave it unfinished.
    Frames(16, kFrame);
    EXPECT_TRUE(screen.Covered());
    EXPECT_NEAR(coveredAtFrame, 30, 1);
    screen.FadeOut(0.25f);
    // The fade out needs 15 frames for its 0.25 s, and 20 leave a margin. The alpha must then be
    // exactly 0, not merely close to it.
    Frames(20, kFrame);
    EXPECT_FALSE(LoadingScreen::IsShown());
    EXPECT_EQ(group.alpha, 0);
}

}  // namespace
