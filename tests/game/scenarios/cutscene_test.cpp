/*
 * Flies small hand-built camera rigs and checks when a flight plays, what it switches off
 * meanwhile and how it ends. The fixture builds a path, a cart on it, a tracker that turns the
 * cart's position into waypoint and end events, and a camera carried by the cart. Tests start the
 * rig's routine on a separate object, step frames or seconds, then read the HUD, cameras, saved
 * progress and session flag. The end of a flight is announced through a static event, which tests
 * either count or raise themselves in place of a real flight.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/behaviours/scenario_ai_car_behaviour.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/cameras/camera_change.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/cutscene/camera_fov_changer.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/cutscene/dolly_point_tracker.h"
#include "game/scenarios/cutscene/enable_on_complete_path.h"
#include "game/scenarios/entry/scenario_entry_point.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/session_data_manager.h"
#include "game/shell/save/player_progress.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "packages/dolly/dolly_cart.h"
#include "packages/dolly/smooth_path.h"
#include "packages/dolly/virtual_camera.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/follow_camera.h"
#include "scenario_level_rig.h"

using namespace engine;

namespace {

// Adds camera rigs to the scenario level of the base fixture. A rig is due when the run's scenario
// is in its list and its level number is the run's, so tests pass level 1 for a flight that should
// play and 2 for one that should not.
class CutsceneTest : public testing_support::ScenarioLevelTest {
protected:
    /// A rig flying a path of `waypoints` waypoints, at `level`, for this run's scenario.
    CutsceneScenarioCamera& Rig(int waypoints, int level) {
        Object& rig = NewObject("cutscene");
        Object& track = NewObject("track", &rig);
        dolly::SmoothPath& path = track.Add<dolly::SmoothPath>();
        for (int i = 0; i < waypoints; ++i) path.waypoints.push_back({0, 5, 10.0f * i});
        Object& trolley = NewObject("cart", &rig);
        dolly::DollyCart& cart = trolley.Add<dolly::DollyCart>([&](dolly::DollyCart& made) { made.path = path; });
        DollyPointTracker& tracker = rig.Add<DollyPointTracker>([&](DollyPointTracker& made) {
            made.dollyCart = cart;
            made.path = path;
        });
        // The camera hangs under the cart, so moving the cart moves the view. It is also the rig's
        // `_root`, a different object from the rig's owner, so the two are switched and checked
        // separately.
        Object& eye = NewObject("eye", &trolley);
        eye.Add<Camera>();
        dolly::VirtualCamera& view = eye.Add<dolly::VirtualCamera>();
        return rig.Add<CutsceneScenarioCamera>([&](CutsceneScenarioCamera& made) {
            made._dollyPointTracker = tracker;
            made._virtualCamera = view;
            made._root = eye;
            made._levelNumber = level;
            made._scenarioDatas = {scenario};
        });
    }
    static dolly::DollyCart& Cart(CutsceneCamera& rig) { return *rig._dollyPointTracker->dollyCart; }
    /// Starts the rig as a level's entry point does, with its routine on another object.
    void Start(CutsceneScenarioCamera& rig) {
        starter = &NewObject("starter").Add<ScenarioEntryPoint>();
        starter->StartRoutine(rig.Initialize());
    }

    // Null until Start runs; a further Start replaces it with a new entry point.
    ScenarioEntryPoint* starter = nullptr;
};

}  // namespace

TEST_F(CutsceneTest, TheTrackerReportsEveryWaypointPassedInOrderOnce) {
    CutsceneScenarioCamera& rig = Rig(5, 1);
    DollyPointTracker& tracker = *rig._dollyPointTracker;
    tracker.CalculateNormalizedWaypointPositions();
    // Five waypoints make four equal stretches, so the steps are quarters. Quarters are exact in
    // binary, which lets the floats be compared without a tolerance.
    EXPECT_EQ(tracker.waypointNormalizedPositions, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    std::vector<int> passed;
    int ends = 0;
    tracker.OnChangeWaypoint.Add(this, [&](int i) { passed.push_back(i); });
    tracker.OnCompletePath.Add(this, [&] { ++ends; });
    // One jump to the middle passes several waypoints in a single frame. Waypoints 0, 1 and 2 (at
    // 0, 0.25 and 0.5) must all be reported, including the one exactly at the cart's position.
    Cart(rig).SetPosition(0.5f);
    Loop::Frame(kFrame);
    EXPECT_EQ(passed, (std::vector<int>{0, 1, 2}));
    Cart(rig).SetPosition(1);
    Loop::Frame(kFrame);
    // The cart stays at the end for a second frame, which must repeat neither waypoint 4 nor the
    // end event.
    Loop::Frame(kFrame);
    EXPECT_EQ(passed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ends, 1);
}

TEST_F(CutsceneTest, AFlightHidesTheHudAndTheCameraAndASkipEndsItWithoutThePause) {
    Camera& player = NewObject("player camera").Add<Camera>();
    // The rig is not given the player's camera; the test registers it only as the level's main
    // camera, and the flight must switch it off and on again from there.
    NewObject("cameras").Add<levelCameras>([&](levelCameras& made) { made.mainCamera = player; });
    CutsceneScenarioCamera& rig = Rig(3, 1);
    int completed = 0;
    CutsceneCamera::OnCompletePathStatic.Add(this, [&] { ++completed; });
    Start(rig);
    Loop::Frame(kFrame);
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_FALSE(player.Enabled());
    EXPECT_TRUE(rig._root->ActiveSelf());
    rig.Skip();
    Loop::Frame(kFrame);
    EXPECT_EQ(completed, 1) << "no pause after a skip";
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_TRUE(player.Enabled());
    EXPECT_FALSE(rig.Owner().ActiveSelf());
    const auto& seen = GameContext::Instance->PlayerProgress().ScenarioCutsceneShowedDatas;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back().Level_name, "Canal");
    EXPECT_EQ(seen.back().Level_number, 1);
    CutsceneCamera::OnCompletePathStatic.RemoveAll(this);
}

// The flight of a level's first frame starts before the car's controller has: it holds the car by its body.
TEST_F(CutsceneTest, AFlightThatBeginsWithTheLevelHoldsACarWhoseControllerHasNotStartedYet) {
    CutsceneScenarioCamera& rig = Rig(3, 1);
    Object& fresh = *engine::Instantiate("gameplay/car" + std::to_string(kTestCar));
    gameplayManager::instance->loadedcar = fresh;
    gameplayManager::instance->car = fresh.Get<drive::CarController>();
    // A moving body makes the hold visible: the speed must be zero as soon as Start returns,
    // before a frame has run and so before the controller can help.
    fresh.Get<RigidBody>()->SetVelocity({0, 0, 5});
    Start(rig);
    EXPECT_EQ(fresh.Get<RigidBody>()->Velocity(), Vec3(0));
    Loop::Frame(kFrame);
    EXPECT_TRUE(rig._root->ActiveSelf());
}

TEST_F(CutsceneTest, AFlightWaitsItsPauseAtThePathsEnd) {
    CutsceneScenarioCamera& rig = Rig(2, 1);
    int completed = 0;
    // The event is static and outlives the test, while the handler writes to a local variable. It
    // is therefore removed under the same key, `this`, before the test returns.
    CutsceneCamera::OnCompletePathStatic.Add(this, [&] { ++completed; });
    Start(rig);
    Cart(rig).speed = 2;  // the whole path in half a second
    // Half a second of flight and a second of pause end at about 1.5 s. The checks fall on either
    // side of that, at 1.2 s and 1.7 s.
    Wait(1.2);
    EXPECT_EQ(completed, 0) << "a second on the last frame";
    Wait(0.5);
    EXPECT_EQ(completed, 1);
    CutsceneCamera::OnCompletePathStatic.RemoveAll(this);
}

TEST_F(CutsceneTest, ARigThatIsNotDueSwitchesOffAndOnePassedOverReleasesTheLevel) {
    // One row per reason not to fly. Only the run's own flag counts as a finished flight, raising
    // the event once; a rig for another level or one already seen just goes quiet with no event.
    struct Case {
        const char* what;
        int level;
        bool showOnce, seenBefore, flagOff;
        int completions;
        bool flagAfter;
    };
    const Case cases[] = {
        {"another level's flight", 2, false, false, false, 0, true},
        {"seen once already", 1, true, true, false, 0, true},
        {"the run says no cutscene", 1, false, false, true, 1, true},
    };
    for (const Case& c : cases) {
        // Progress and session data outlive a pass of the loop, so both are reset before each row
        // sets up its own state.
        auto& seen = GameContext::Instance->PlayerProgress().ScenarioCutsceneShowedDatas;
        seen.clear();
        if (c.seenBefore) seen.push_back({1, "Canal"});
        SessionDataManager::ClearAllData();
        if (c.flagOff) SessionDataManager::SetBool("ShowCutscene", false);
        CutsceneScenarioCamera& rig = Rig(3, c.level);
        rig._showOnce = c.showOnce;
        int completed = 0;
        CutsceneCamera::OnCompletePathStatic.Add(this, [&] { ++completed; });
        Start(rig);
        Loop::Frame(kFrame);
        Loop::Frame(kFrame);
        CutsceneCamera::OnCompletePathStatic.RemoveAll(this);
        EXPECT_FALSE(rig.Owner().ActiveSelf()) << c.what;
        EXPECT_EQ(completed, c.completions) << c.what;
        // The default of true means a missing flag also reads as true. The first two rows never
        // set it; the third set it to false, so reading true shows that the false was used up by
        // the skipped flight.
        EXPECT_EQ(SessionDataManager::GetBool("ShowCutscene", true), c.flagAfter) << c.what;
        EXPECT_TRUE(hud->ActiveSelf()) << c.what;
    }
}

TEST_F(CutsceneTest, TheEntryPointPlaysTheLastFlightOfItsLevelAndSwitchesOffTheOthers) {
    CutsceneScenarioCamera& other = Rig(2, 2);
    CutsceneScenarioCamera& first = Rig(2, 1);
    CutsceneScenarioCamera& second = Rig(2, 1);
    ScenarioEntryPoint& entry = NewObject("entry").Add<ScenarioEntryPoint>();
    // Both `first` and `second` match level 1, so the list order decides: the later match wins.
    // Only the rig for level 2 is switched off.
    entry._cutsceneScenarioCameras = {&other, &first, &second};
    entry._scenarioDatas = {scenario};
    const ScenarioArgs& args = *GameContext::Instance->SessionData.ScenarioArgs;
    EXPECT_EQ(entry.GetCutsceneScenarioCamera(args), &second);
    EXPECT_FALSE(other.Owner().ActiveSelf());
    EXPECT_TRUE(first.Owner().ActiveSelf()) << "an earlier choice stays as it is";
    // With no scenarios the entry point can match nothing, so it returns null and switches off
    // even the rigs made for this level.
    entry._scenarioDatas.clear();
    first.Owner().SetActive(true);
    EXPECT_EQ(entry.GetCutsceneScenarioCamera(args), nullptr);
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_FALSE(second.Owner().ActiveSelf());
}

TEST_F(CutsceneTest, AnObjectWaitingForTheFlightComesOnWhenItEnds) {
    Object& bridge = NewObject("bridge");
    bridge.SetActive(false);
    // The waiter sits on an object of its own that is on, since the bridge itself starts switched
    // off.
    NewObject("waiter").Add<EnableOnCompletePath>([&](EnableOnCompletePath& made) { made._objToEnable = bridge; });
    // A frame passes before the event so that the waiter is running, and the bridge must still be
    // off after it.
    Loop::Frame(kFrame);
    EXPECT_FALSE(bridge.ActiveSelf());
    CutsceneCamera::OnCompletePathStatic.Raise();
    EXPECT_TRUE(bridge.ActiveSelf());
}

TEST_F(CutsceneTest, AFieldOfViewZoneWidensTheChaseViewForItsTimeAndAButtonPressHoldsIt) {
    drive::FollowCamera& chase = NewObject("chase").Add<drive::FollowCamera>();
    chase.settings.fieldOfView = 60;
    chase.settings.speedFieldOfView = 10;
    Object& zone = NewObject("wide view");
    zone.SetPosition({0, 0, 100});
    // The zone is centred on its object, so it covers z 90 to 110: a car at z 100 is inside and
    // one at 0 is outside.
    zone.Add<BoxCollider>([](BoxCollider& box) {
        box.SetSize({20, 20, 20});
        box.SetTrigger(true);
    });
    CameraFOVChanger& changer =
        zone.Add<CameraFOVChanger>([&](CameraFOVChanger& made) { made._vehicleCamera = chase; });
    Object& car = Car();
    car.SetPosition({0, 0, 100});
    Wait(0.3);
    EXPECT_EQ(changer.State(), CameraFOVChanger::FOVState::TransitionToTarget);
    Wait(0.4);  // half a second of ramp at speed 2
    EXPECT_EQ(changer.State(), CameraFOVChanger::FOVState::WaitingAtTarget);
    EXPECT_FLOAT_EQ(chase.settings.fieldOfView, 120);
    // The first setting has gone from 60 to 120, so a sum of 150 means the speed part has gone
    // from 10 to 30.
    EXPECT_FLOAT_EQ(chase.settings.fieldOfView + chase.settings.speedFieldOfView, 150);
    // The ramp up, the wide view and the ramp back take 6 s together. By now 6.3 s have passed,
    // leaving 0.3 s for the physics to notice the car.
    Wait(5.6);  // five seconds wide and half a second back
    EXPECT_EQ(changer.State(), CameraFOVChanger::FOVState::Idle);
    EXPECT_FLOAT_EQ(chase.settings.fieldOfView, 60);

    // The car has been in the zone all along and the view still went back to idle, so a new ramp
    // needs the car to leave and enter again.
    car.SetPosition({0, 0, 0});
    Wait(0.2);
    car.SetPosition({0, 0, 100});
    Wait(0.3);
    // Stops the test here if no ramp is under way, since a held value would then prove nothing.
    ASSERT_EQ(changer.State(), CameraFOVChanger::FOVState::TransitionToTarget);
    cameraChange::change();
    float held = chase.settings.fieldOfView;
    // A second is longer than the rest of the ramp, so a change that was not stopped would show up
    // as a different value.
    Wait(1);
    EXPECT_EQ(changer.State(), CameraFOVChanger::FOVState::Idle);
    EXPECT_FLOAT_EQ(chase.settings.fieldOfView, held);
}

TEST_F(CutsceneTest, AScriptedBotWaitsForTheIntroAndSetsOffWhenItEnds) {
    struct Case {
        bool introDue;
        bool drivingAtStart;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        // The flag is what tells the bot whether an intro is coming: true must keep its behaviour
        // off until the event, false must let it drive at once. Raising the event afterwards
        // leaves both cases driving.
        SessionDataManager::SetBool("ShowCutscene", c.introDue);
        Object& bot = NewObject("scripted bot");
        bot.SetPosition({20, 0.5f, 0});
        AssembleBotCar(bot);
        bot.Add<HealthController>();
        bot.Add<BotManager>();
        ScenarioAICarBehaviour& behaviour = bot.Add<ScenarioAICarBehaviour>();
        bot.Add<ScenarioCutsceneCar>();
        Loop::Frame(kFrame);
        Loop::Frame(kFrame);
        EXPECT_EQ(behaviour.Enabled(), c.drivingAtStart) << "intro due: " << c.introDue;
        CutsceneCamera::OnCompletePathStatic.Raise();
        EXPECT_TRUE(behaviour.Enabled());
        // The bot goes before the next pass, which puts another one at the same spot and raises
        // the same event.
        Destroy(bot);
        Loop::Frame(kFrame);
    }
}
