// The driving HUD's root on the real rig: its directory of views, the buttons it wires, the views of later modes
// that wait hidden, and the nitro button that follows the car through car changes.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/hud/markers/bot_marker.h"
#include "game/hud/markers/checkpoint_marker.h"
#include "game/hud/markers/marker_views.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/fun_staff_manager.h"
#include "game/level/cameras/camera_range.h"
#include "game/shell/menu/pause_menu.h"

using namespace engine;

namespace {

// Car indices for config::curcar. The nitro test relies on the first having no nitro and the
// second having it.
constexpr int kElectricCityCar = 13;
constexpr int kPetrolSaloon = 24;

class HudRootTest : public testing_support::CameraRange {
protected:
    // Dereferences the static instance, so it may be called only while a HUD is alive.
    static GameplayUiHolder& Root() { return *GameplayUiHolder::Instance; }
};

}  // namespace

TEST_F(HudRootTest, TheRootIsTheHudTheLevelDriverHidesAndItsButtonsAreWired) {
    ASSERT_TRUE(GameplayUiHolder::Instance);
    // The root sits on the very object the level driver holds as its gameplay canvas, so when the
    // driver hides that canvas the root's own ActiveSelf turns false, which the checks below read.
    EXPECT_EQ(&Root().Owner(), gameplayManager::instance->gameplayCanvas.Get());
    EXPECT_TRUE(Root().rectTransform);
    EXPECT_TRUE(Root().SurvivalChanceView);
    EXPECT_TRUE(Root().TimeChanger);
    EXPECT_TRUE(Root().RespawnButtonAnimation);
    EXPECT_TRUE(Root().CanvasScaler);
    EXPECT_FALSE(Root().CanvasGroup->Enabled()) << "its look is only for the interface settings' preview";

    // Raising onClick calls the wired listeners directly, with no pointer or hit test, so this
    // checks the wiring even where a button could not be tapped.
    Root()._featuresViewButton->onClick.Raise();
    EXPECT_TRUE(funStaffManager::instance->IsOpen());
    EXPECT_FALSE(Root().Owner().ActiveSelf()) << "the open panel hides the HUD";
    // The panel has to be closed before the next step, since the HUD stays inactive while it is
    // open.
    funStaffManager::instance->closeFunStaff();
    EXPECT_TRUE(Root().Owner().ActiveSelf());

    Root().ChangeCarButton->onClick.Raise();
    // The showroom reference is asserted first because the next line dereferences it.
    ASSERT_TRUE(gameplayManager::instance->carSelection);
    EXPECT_TRUE(gameplayManager::instance->carSelection->IsOpen()) << "the change-car button opens the showroom";
    gameplayManager::instance->carSelection->Close();
    Run(0.1);

    Root().MinimapView->onClick.Raise();
    EXPECT_TRUE(pauseMenu::instance->IsPaused());
    // The game is resumed here so that the timed Run below does not take place in a paused game.
    pauseMenu::instance->Resume();

    Root().Hide();
    EXPECT_FALSE(Tappable("Respawn"));
    Root().Show();
    // Show is given a tenth of a second to take effect before the button is tried again.
    Run(0.1);
    EXPECT_TRUE(Tappable("Respawn"));
}

TEST_F(HudRootTest, TheViewsOfModesThatComeLaterExistAndStayHidden) {
    // Pointers to members let one loop make the same checks on fields that have nothing in common
    // but their type. A view added for another mode needs only one more entry here.
    const Ref<Object> GameplayUiHolder::*views[] = {
        &GameplayUiHolder::UnderwaterView,
        &GameplayUiHolder::ScenarioLevelTextView,
        &GameplayUiHolder::NeedMoreSpeedView,
        &GameplayUiHolder::ReverseMovementDetectorView,
        &GameplayUiHolder::AutoRespawnView,
        &GameplayUiHolder::ArenaScenarioWinView,
        &GameplayUiHolder::ScenarioView,
        &GameplayUiHolder::TimeTrackScenarioView,
        &GameplayUiHolder::StraightRaceProgressBar,
    };
    for (const Ref<Object> GameplayUiHolder::*view : views) {
        const Ref<Object>& held = Root().*view;
        // An empty reference must stop the test here, because the trace on the next line already
        // reads the object's name.
        ASSERT_TRUE(held);
        SCOPED_TRACE(held->name);
        EXPECT_TRUE(held->IsChildOf(Root().Owner()));
        // ActiveSelf is the view's own flag, so a view that is merely hidden along with its parent
        // would not pass.
        EXPECT_FALSE(held->ActiveSelf());
    }
    // A level's result stays up when the won or lost level switches the HUD's canvas off.
    const Ref<Object>& results = Root().RaceWithBotScenatioPanelsView;
    ASSERT_TRUE(results);
    EXPECT_FALSE(results->ActiveSelf());
    // The results sit outside the root's object; as its child they would vanish with the HUD's
    // canvas. The parent therefore needs a Canvas of its own, which is checked below.
    EXPECT_FALSE(results->IsChildOf(Root().Owner()));
    ASSERT_TRUE(results->Parent());
    EXPECT_TRUE(results->Parent()->Get<engine::Canvas>());
    EXPECT_TRUE(results->Find("victory") && results->Find("defeat"));
}

TEST_F(HudRootTest, TheNitroButtonFollowsTheCarThroughEveryChange) {
    ASSERT_TRUE(Root().NitroButton);
    EXPECT_TRUE(Tappable("Nitro")) << "the saloon has nitro";
    struct Case {
        int car;
        bool nitro;
    };
    // The rig starts with the saloon, so the button goes off, on and off again. That covers both
    // directions and a repeat of the first one.
    const Case changes[] = {{kElectricCityCar, false}, {kPetrolSaloon, true}, {kElectricCityCar, false}};
    for (const Case& change : changes) {
        // The index is set before ChangeCar, so that the change brings in this car and not the one
        // before it.
        config::curcar = change.car;
        ChangeCar();
        Run(0.1);
        SCOPED_TRACE(change.car);
        EXPECT_EQ(Root().NitroButton->ActiveSelf(), change.nitro);
        // An active button could still be covered or out of reach, so being tappable is checked
        // apart from the active flag.
        EXPECT_EQ(Tappable("Nitro"), change.nitro);
    }
}

class HudRootAloneTest : public testing_support::EngineTest {
protected:
    /// A features panel and a level driver that never start: the root only takes them to wire its buttons.
    struct Dormant {
        // The object is made inactive before any component is added, which keeps both components
        // from starting. std::ref is needed because a lambda with a deduced return type would
        // otherwise return the Object by value. Members are initialised in the order of their
        // declaration, so holder must stay above the two that use it.
        Object& holder = [] {
            Object& made = NewObject("dormant");
            made.SetActive(false);
            return std::ref(made);
        }();
        funStaffManager& features = holder.Add<funStaffManager>();
        gameplayManager& level = holder.Add<gameplayManager>();
    };
};

TEST_F(HudRootAloneTest, AHudWithoutModeControlsWiresWhatItHasAndNamesWhatItLacks) {
    Dormant parts;
    Object& hud = NewObject("hud");
    // Only two buttons are set, and no error may be logged: the root's other fields, such as
    // NitroButton or _featuresViewButton, may stay empty.
    GameplayUiHolder& root = hud.Add<GameplayUiHolder>();
    root.ChangeCarButton = NewObject("change", &hud).Add<Button>();
    root.MinimapView = NewObject("minimap", &hud).Add<Button>();
    root.Initialize(parts.features, parts.level);
    EXPECT_TRUE(testing_support::ErrorLines().empty());

    Object& bare = NewObject("bare hud");
    GameplayUiHolder& second = bare.Add<GameplayUiHolder>();
    // The errors have to be announced before the call that logs them. This HUD has neither the
    // change-car button nor the minimap button, and two errors are expected.
    testing_support::ExpectErrors(2);
    second.Initialize(parts.features, parts.level);
}

TEST_F(HudRootAloneTest, OnlyTheLiveRootClearsTheInstanceWhenItGoes) {
    Object& first = NewObject("first");
    GameplayUiHolder& live = first.Add<GameplayUiHolder>();
    Object& second = NewObject("second");
    second.Add<GameplayUiHolder>();
    EXPECT_NE(GameplayUiHolder::Instance.Get(), &live) << "the newest HUD is the live one";
    // The raw pointer is kept so that the check after the first HUD is gone can tell that the
    // instance is unchanged, not just that it is set.
    GameplayUiHolder* newest = GameplayUiHolder::Instance.Get();
    Destroy(first);
    // Destroy is followed by a frame so that the object is really gone, and its clean-up done,
    // before the instance is read.
    Loop::Frame(0.01);
    EXPECT_EQ(GameplayUiHolder::Instance.Get(), newest);
    Destroy(second);
    Loop::Frame(0.01);
    EXPECT_FALSE(GameplayUiHolder::Instance);
}

TEST_F(HudRootTest, TheMarkerViewsMarkWhatTheRaceGivesThemAndFollowTheCarThroughAChange) {
    BotMarkerView* bots = Root().BotMarkerView->Get<BotMarkerView>();
    CheckpointMarkerView* checkpoint = Root().CheckpointMarkerView->Get<CheckpointMarkerView>();
    ASSERT_NE(bots, nullptr);
    ASSERT_NE(checkpoint, nullptr);
    ASSERT_TRUE(bots->_marker);
    ASSERT_TRUE(checkpoint->_marker);
    Object& opponent = NewObject("opponent");
    // Sixty units straight ahead of the car gives the 60 metres that both read-outs are checked
    // against.
    opponent.SetPosition(Car().Position() + Car().Forward() * 60.0f);
    bots->Initialize({&opponent}, nullptr);  // the driver is only known once the car changes
    bots->Show();
    // The target is handed over before Show, because a checkpoint marker without a target hides
    // itself again.
    checkpoint->UpdateMarker(&opponent);
    checkpoint->Show();
    Run(0.2);
    Text& botDistance = *bots->_marker->distanceText;
    EXPECT_EQ(botDistance.text, "") << "no driver yet";
    // The checkpoint's read-out puts two spaces before the unit, the bot's only one.
    EXPECT_EQ(checkpoint->_marker->distanceText->text, "60  m");

    ChangeCar();
    Run(0.2);
    // The opponent list given before the change still holds; only the driver is filled in, and the
    // distance appears without a second Initialize.
    EXPECT_EQ(botDistance.text, "60 m") << "the new car is the driver";
    EXPECT_TRUE(checkpoint->_marker->markerRoot->Owner().ActiveSelf());
}

TEST_F(HudRootTest, ABotPointerHeldAtTheLeftEdgeStandsClearOfTheDashboard) {
    BotMarkerView* bots = Root().BotMarkerView->Get<BotMarkerView>();
    ASSERT_NE(bots, nullptr);
    Object* dashboard = Root().Owner().Find("Dashboard");
    ASSERT_NE(dashboard, nullptr);
    // Off the screen's left edge at the dashboard's height: the pointer waits at the left edge, beside the dashboard.
    const Rect panel = dashboard->Get<RectTransform>()->ScreenArea();
    Camera* view = gameplayManager::PlayerView();
    ASSERT_NE(view, nullptr);
    Vec3 origin, direction;
    // A fifth of the screen's width to the left of its edge: on a screen 1000 wide starting at 0
    // that is x = -200. The height is that of the dashboard's centre.
    view->ScreenRay({-0.2f * Root().rectTransform->ScreenArea().Size().x, panel.Center().y}, origin, direction);
    Object& opponent = NewObject("opponent");
    // Any point on this ray projects to the chosen screen point, so the opponent is off screen yet
    // in front of the camera, at a known height.
    opponent.SetPosition(origin + direction * 50.0f);
    bots->Initialize({&opponent}, &Car());
    bots->Show();
    Run(0.2);
    RectTransform& pointer = *bots->_marker->pointer;
    const Rect plate = pointer.ScreenArea();
    const Rect metres = bots->_marker->distanceText->Owner().Get<RectTransform>()->ScreenArea();
    const Rect screen = Root().rectTransform->ScreenArea();
    EXPECT_LT(plate.min.x, screen.min.x + screen.Size().x * 0.3f) << "the pointer is held at the left edge";
    // Two spans overlap when each begins before the other ends. These two checks make sure the
    // pointer really is level with the dashboard; otherwise standing clear of it would prove
    // nothing.
    EXPECT_GT(plate.max.y, panel.min.y) << "at the dashboard's height";
    EXPECT_LT(plate.min.y, panel.max.y) << "at the dashboard's height";
    // The read-out is measured apart from the pointer because its rectangle may reach beyond the
    // pointer's own.
    for (const Rect& part : {plate, metres})
        EXPECT_GE(part.min.x, panel.max.x) << "covers the dashboard from " << part.min.x << " to " << panel.max.x;
}

TEST_F(HudRootTest, ABotPointerHeldAtAnyEdgeCoversNoneOfTheHudsControlsNorTheSpeed) {
    BotMarkerView* bots = Root().BotMarkerView->Get<BotMarkerView>();
    ASSERT_NE(bots, nullptr);
    Camera* view = gameplayManager::PlayerView();
    ASSERT_NE(view, nullptr);
    Object& opponent = NewObject("opponent");
    bots->Initialize({&opponent}, &Car());
    bots->Show();
    struct Case {
        const char* where;
        Vec2 onScreen;  ///< of the screen's size, from its bottom left corner: beyond 0..1 is off the screen
    };
    for (const Case& c :
         {Case{"right, high", {1.3f, 0.85f}}, Case{"right, middle", {1.3f, 0.5f}},
          Case{"top right corner", {1.3f, 1.3f}}, Case{"top, right", {0.85f, 1.3f}}, Case{"top, middle", {0.5f, 1.3f}},
          Case{"top left corner", {-0.3f, 1.3f}}, Case{"bottom right corner", {1.3f, -0.3f}},
          Case{"bottom, middle", {0.5f, -0.3f}}, Case{"bottom left corner", {-0.3f, -0.3f}}}) {
        const Rect screen = Root().rectTransform->ScreenArea();
        Vec3 origin, direction;
        // Turns the fraction into pixels: on a 1000 x 500 screen starting at (0, 0), {1.3, 0.85}
        // becomes (1300, 425), which is past the right edge and high up.
        view->ScreenRay(screen.min + c.onScreen * screen.Size(), origin, direction);
        opponent.SetPosition(origin + direction * 50.0f);
        Run(0.2);
        const Rect plate = bots->_marker->pointer->ScreenArea();
        const Rect metres = bots->_marker->distanceText->Owner().Get<RectTransform>()->ScreenArea();
        std::vector<Object*> covered;
        // Gathers the buttons and other selectables under the root, so a control added to the HUD
        // later is covered by this test without a change here.
        for (Selectable* control : Root().Owner().GetAllInChildren<Selectable>()) covered.push_back(&control->Owner());
        Object* cluster = Root().Owner().Find("Cluster");  // the speed, read at a glance
        ASSERT_NE(cluster, nullptr);
        covered.push_back(cluster);
        for (Object* control : covered) {
            const Rect pressed = control->Get<RectTransform>()->ScreenArea();
            for (const Rect& part : {plate, metres}) {
                // Rectangles overlap only where the shared part has both width and height. Two
                // that merely touch share a width or height of 0 and pass.
                const Vec2 shared = part.Intersect(pressed).Size();
                EXPECT_TRUE(shared.x <= 0 || shared.y <= 0)
                    << c.where << ": the pointer covers " << control->name << " by " << shared.x << " x " << shared.y;
            }
        }
    }
}
