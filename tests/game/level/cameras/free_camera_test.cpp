// The drone and the speed photo on the real driving rig, and the free camera's slide along what it meets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/damage/owner/deformation_test.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/audio/bus.h"
#include "game/level/cameras/camera_range.h"
#include "game/level/cameras/freelook_camera.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/slow_motion/force_time.h"
#include "game/scenarios/speed/scenario_speed_win_lose.h"
#include "game/world/labels/speed_marker.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/follow_camera.h"

using namespace engine;

namespace {

// Checks the views that take over from the chase camera, mainly through the levelCameras
// singleton. The drone and the speed photo share one free camera rig: opening either places that
// rig by the car, and closing it brings back normal time and the HUD. Because the clock, the HUD
// and the mixer are shared, tests close what they open and undo what they set. Speed markers are
// followed from the crossing to the events, hints and photo they cause. The last test needs no car
// and checks the camera's collision step against a bare wall.
class FreeCameraTest : public testing_support::CameraRange {
protected:
    static levelCameras& Views() { return *levelCameras::instance; }
    static Object& FreeRig() { return *Views().freeCam; }
    static Object& Hud() { return *Views().hud; }
};

}  // namespace

TEST_F(FreeCameraTest, TheDroneFreezesTimeOnlyWhileTheCarIsBusy) {
    struct Case {
        const char* name;
        float kmh;
        bool deforming;  ///< the damage owner reports a crash still shaping the car
        float scaleInDrone;
    };
    // The third case differs from the first only in the crash flag, so it shows that a crash alone
    // is enough to freeze a car at 0 km/h.
    const Case cases[] = {{"standing", 0, false, 1}, {"moving", 40, false, 0}, {"standing in a crash", 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(c.kmh);
        Loop::Frame(kFrame);
        // The flag is up only during openDrone. The scale is still 0 after 0.3 s with the flag
        // down again, so the choice is made at opening and then kept.
        deformationTest::instance->deformNow = c.deforming;
        Views().openDrone();
        deformationTest::instance->deformNow = false;
        Run(0.3);
        EXPECT_EQ(Time::Scale(), c.scaleInDrone);
        EXPECT_TRUE(FreeRig().ActiveSelf());
        EXPECT_FALSE(MainCamera().Get<Camera>()->Enabled());
        EXPECT_FALSE(Hud().ActiveSelf());
        // In the car's own space z points ahead and y up, so the expected spot is about 8.5 behind
        // and 2.5 above the car.
        Vec3 behind = Car().InverseTransformPoint(FreeRig().Position());
        EXPECT_NEAR(behind.z, -8.5f, 0.6f);
        EXPECT_NEAR(behind.y, 2.5f, 0.6f);
        Views().closeDrone();
        Run(0.1);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(FreeRig().ActiveSelf());
        EXPECT_TRUE(MainCamera().Get<Camera>()->Enabled());
        EXPECT_TRUE(Hud().ActiveSelf());
        // Stops the car and lets it settle, so the speed of one case does not reach the next.
        Launch(0);
        Run(0.5);
    }
}

TEST_F(FreeCameraTest, TheDroneFliesOnRealTimeWithTheKeysWhileTheCarStaysPut) {
    Launch(40);
    Loop::Frame(kFrame);
    Views().openDrone();
    // Both positions are taken after opening, when time already stands still for a car launched at
    // 40, so any later movement of the car counts as an error.
    Vec3 car = Car().Position();
    Vec3 start = FreeRig().Position();
    Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = "W"});
    Run(1);
    Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = "W"});
    Loop::Frame(kFrame);
    float flown = glm::distance(FreeRig().Position(), start);
    float speed = FreeRig().Get<FreelookCamera>()->Speed;
    // One second at Speed units per second should cover Speed units. Were the flight tied to game
    // time, the distance would be 0.
    EXPECT_NEAR(flown, speed, speed * 0.1f) << "a second of real time at full speed, with time frozen";
    EXPECT_EQ(Car().Position(), car);
    Views().closeDrone();
}

TEST_F(FreeCameraTest, TheDronesZoomButtonsAndTheMouseWheelNarrowAndWidenItsView) {
    Views().openDrone();
    Run(0.2);
    Camera& eye = *FreeRig().Get<Camera>();
    // Presses the middle of a named button, keeps it down for the given time and releases it. A
    // missing button leaves only this lambda; the view then stays unchanged and the comparison
    // that follows fails.
    auto hold = [&](const char* name, double seconds) {
        Ui::Control control;
        ASSERT_TRUE(Ui::FindControl(name, control)) << name;
        Input::Submit({.kind = InputEvent::Kind::PointerDown, .touch = 0, .position = control.center});
        Run(seconds);
        Input::Submit({.kind = InputEvent::Kind::PointerUp, .touch = 0, .position = control.center});
        Run(0.1);
    };
    // A smaller field of view means a closer picture, so zooming in must lower this value.
    float start = eye.fieldOfView;
    hold("ZoomIn", 0.5);
    float zoomedIn = eye.fieldOfView;
    EXPECT_LT(zoomedIn, start - 5) << "half a second held narrows the view plainly";
    hold("ZoomOut", 0.5);
    EXPECT_GT(eye.fieldOfView, zoomedIn + 5);
    // The wheel is measured from wherever the buttons left the view, because zooming out need not
    // land exactly on the starting value.
    float before = eye.fieldOfView;
    Input::Submit({.kind = InputEvent::Kind::Scroll, .scroll = Vec2(0, 3)});
    Run(0.1);
    EXPECT_LT(eye.fieldOfView, before - 5) << "the wheel turned away zooms in";
    before = eye.fieldOfView;
    Input::Submit({.kind = InputEvent::Kind::Scroll, .scroll = Vec2(0, -3)});
    Run(0.1);
    EXPECT_GT(eye.fieldOfView, before + 5);
    Views().closeDrone();
}

TEST_F(FreeCameraTest, TheSpeedPhotoShowsTheSpeedHoldsTimeAndGivesEverythingBack) {
    Launch(90);
    Loop::Frame(kFrame);
    // The speed is rounded for display, so 91.6 must read as 92, while the reward appears as a
    // bare number.
    Views().ShowSpeedPanelResult(91.6f, 500);
    Run(0.2);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(Views().speedCamSpeedText->text, "92 km/h");
    EXPECT_EQ(Views().rewardCamSpeedText->text, "500");
    EXPECT_TRUE(Views().speedCamCanvas->ActiveSelf());
    // In the car's own space a positive z is ahead and a negative x is to the left.
    Vec3 beside = Car().InverseTransformPoint(FreeRig().Position());
    EXPECT_GT(beside.z, 2) << "ahead of the car";
    EXPECT_LT(beside.x, -1) << "to its left";
    Views().clickCloseSpeedCam();
    Run(0.1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Views().speedCamCanvas->ActiveSelf());
    EXPECT_TRUE(Hud().ActiveSelf());
}

TEST_F(FreeCameraTest, TheSpeedPhotosViewfinderIsAFrameWhoseLinesMeetAtItsCorners) {
    Views().ShowSpeedPanelResult(91.6f, 500);
    Run(0.2);
    // The bounds start inside out, with a huge minimum and a hugely negative maximum, so the first
    // line replaces both. After the loop they enclose all the lines.
    Rect frame{Vec2(1e9f), Vec2(-1e9f)};
    std::vector<Rect> lines;
    for (Object* child : Views().speedCamCanvas->Children())
        if (child->name == "Frame") {
            Rect line = child->Get<RectTransform>()->ScreenArea();
            lines.push_back(line);
            frame = {glm::min(frame.min, line.min), glm::max(frame.max, line.max)};
        }
    ASSERT_EQ(lines.size(), 4u);
    const Rect screen = Views().speedCamCanvas->Get<RectTransform>()->ScreenArea();
    const Vec2 margin = frame.min - screen.min, farMargin = screen.max - frame.max;
    // Equal margins would also hold for a frame lying right on the screen's edge, so being inside
    // it is checked separately.
    EXPECT_GT(margin.x, 0);
    EXPECT_NEAR(margin.x, farMargin.x, 0.5f) << "as far in from the right as from the left";
    EXPECT_NEAR(margin.y, farMargin.y, 0.5f) << "as far in from the top as from the bottom";
    for (const Rect& line : lines) {
        // The longer side gives the direction. A line running across is compared with the frame in
        // x, an upright one in y, so a line that stops short of a corner fails.
        bool across = line.Size().x > line.Size().y;
        // Each line runs the frame's whole side.
        EXPECT_NEAR(across ? line.min.x : line.min.y, across ? frame.min.x : frame.min.y, 0.5f);
        EXPECT_NEAR(across ? line.max.x : line.max.y, across ? frame.max.x : frame.max.y, 0.5f);
    }
    Views().clickCloseSpeedCam();
}

// A scenario's speed check pays nothing: its photo has no reward line, and the next paid photo has it back.
TEST_F(FreeCameraTest, APhotoThatPaysNothingShowsNoRewardLine) {
    Launch(90);
    Loop::Frame(kFrame);
    // The order matters: 500 after 0 shows that the hidden line comes back, and the last 0 that it
    // is hidden again after a paid photo.
    for (float reward : {0.0f, 500.0f, 0.0f}) {
        SCOPED_TRACE(reward);
        Views().ShowSpeedPanelResult(91.6f, reward);
        Loop::Frame(kFrame);
        // Asks about the whole chain of parents, so it does not matter whether the text's own
        // object or one above it is switched off.
        EXPECT_EQ(Views().rewardCamSpeedText->Owner().ActiveInHierarchy(), reward > 0);
        Views().clickCloseSpeedCam();
        Loop::Frame(kFrame);
    }
}

// A keyboard driver is holding the gas when the camera flashes: the photo must still show the car, so the held key
// moves the free camera only once it has been let go and pressed again.
TEST_F(FreeCameraTest, TheGasHeldThroughThePhotoLeavesTheCameraOnTheCar) {
    Launch(90);
    // The key goes down before the photo opens and gets a frame to register, so the photo finds it
    // already held.
    Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = "W"});
    Loop::Frame(kFrame);
    Views().ShowSpeedPanelResult(91.6f, 0);
    Loop::Frame(kFrame);
    // Taken one frame after the photo opens, so the move that places the rig is not counted as
    // flying.
    Vec3 placed = FreeRig().Position();
    Run(1);
    EXPECT_LT(glm::distance(FreeRig().Position(), placed), 0.01f) << "the held gas flew the camera away";
    Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = "W"});
    // This frame lets the release be seen on its own. With both events in one frame, the key could
    // look as if it had never been let go.
    Loop::Frame(kFrame);
    Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = "W"});
    Run(0.5);
    Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = "W"});
    Loop::Frame(kFrame);
    EXPECT_GT(glm::distance(FreeRig().Position(), placed), 1) << "a fresh press flies it";
    Views().clickCloseSpeedCam();
    Run(0.1);
}

TEST_F(FreeCameraTest, TheLevelDriverTellsTheChaseCameraWhatTheCarDoesOnlyAtFullSpeedTime) {
    drive::CarController& controller = *Car().Get<drive::CarController>();
    drive::FollowCamera& chase = *gameplayManager::instance->cam;
    // The test writes the pedals itself while this is set, and clears it at the end to hand the
    // controls back.
    controller.externalInput = true;
    controller.input.throttle = 1;
    controller.input.brake = 0;
    Run(0.5);
    EXPECT_TRUE(chase.Flags().gas);
    // This flag runs opposite to the pedal: a brake input of 0 sets it and an input of 1 clears
    // it.
    EXPECT_TRUE(chase.Flags().brake) << "brakes released";
    EXPECT_FALSE(chase.Flags().nitro);
    EXPECT_FALSE(chase.Flags().airborneAddition);
    controller.input.throttle = 0;
    controller.input.brake = 1;
    Loop::Frame(kFrame);
    EXPECT_FALSE(chase.Flags().gas);
    EXPECT_FALSE(chase.Flags().brake);
    // At half speed the pedal is released but the flag must keep its last value, false. Only the
    // first frame after the scale returns to 1 may set it.
    Time::SetScale(0.5f);
    controller.input.brake = 0;
    Loop::Frame(kFrame);
    EXPECT_FALSE(chase.Flags().brake) << "slow motion leaves the flags as they were";
    Time::SetScale(1);
    Loop::Frame(kFrame);
    EXPECT_TRUE(chase.Flags().brake);
    controller.externalInput = false;
}

TEST_F(FreeCameraTest, TheSpeedPhotoMutesOnlyTheMainBus) {
    Bus& mixer = *Bus::instance;
    const float pitchless = mixer.busNoPitchVolume;
    Views().ShowSpeedPanelResult(91.6f, 500);
    // No frame runs between the call and this check, so the volume has to change within the call
    // itself. The same holds for the return on closing.
    EXPECT_EQ(mixer.busVolume, Bus::MuteDecibels);
    EXPECT_EQ(mixer.busNoPitchVolume, pitchless) << "the sounds that keep their pitch go on";
    Views().clickCloseSpeedCam();
    EXPECT_EQ(mixer.busVolume, mixer.volumeSaved);
}

TEST_F(FreeCameraTest, ASpeedMarkerIsJudgedByItsKindItsLevelAndWhetherTheCarIsFaster) {
    struct Case {
        const char* name;
        bool rules;  ///< the marker belongs to a speed test
        int level;   ///< the level it belongs to; the run plays level 0
        bool start, finish, cam;
        int needKmh;  ///< the car passes at about 60
        bool broken, photo, reached, notReached, needMoreSpeed;
        std::vector<std::string> events;
    };
    // The marker is told 60 each time. A need of 40 breaks it and counts as reached; a need of 90
    // leaves it whole and brings up the hint. The finish breaks and takes its photo although 60 is
    // below 90 and its camera flag is off. The start only announces that the check has begun. A
    // marker of level 1 still breaks during level 0, but reports nothing, and so does a gate
    // without rules.
    const Case cases[] = {
        {"plain, faster, with the camera", true, 0, false, false, true, 40, true, true, true, false, false, {"cross"}},
        {"plain, faster, no camera", true, 0, false, false, false, 40, true, false, true, false, false, {"cross"}},
        {"plain, slower", true, 0, false, false, true, 90, false, false, false, true, true, {"cross"}},
        {"another level's", true, 1, false, false, true, 40, true, false, false, false, false, {}},
        {"start", true, 0, true, false, false, 40, true, false, false, false, false, {"check true"}},
        {"finish", true, 0, false, true, false, 90, true, true, true, false, false, {"check false", "cross"}},
        {"a free-roam gate", false, 0, false, false, false, 40, true, false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(60);
        Loop::Frame(kFrame);
        Object& gate = NewObject("speed gate");
        Object& reached = NewObject("reached", &gate);
        Object& notReached = NewObject("not reached", &gate);
        Object& pane = NewObject("pane", &gate);
        speedMarker& marker = gate.Add<speedMarker>([&](speedMarker& m) {
            m.speed = c.needKmh;
            m.startCheckYourSpeed = c.start;
            m.finishCheckYourSpeed = c.finish;
            m.visual = pane;
        });
        // Without this component the marker is a free-roam gate. Its two result objects are then
        // connected to nothing, so they are not checked further down.
        if (c.rules)
            gate.Add<ScenarioSpeedWinLose>([&](ScenarioSpeedWinLose& r) {
                r._index = c.level;
                r._cam = c.cam;
                r._reachSpeed = reached;
                r._notRaeachSpeed = notReached;
            });
        Object& hint = *GameplayUiHolder::Instance->NeedMoreSpeedView;
        // The hint belongs to the shared HUD, so it is hidden before each case. Otherwise the one
        // shown for the slower car would still be up in the case after it.
        hint.SetActive(false);
        std::vector<std::string> events;
        // These events are static and outlive the loop pass, while the handlers refer to its local
        // list. The gate serves as the key by which they are removed again.
        gameplayManager::OnCheckYourSpeed.Add(&gate,
                                              [&](bool on) { events.push_back(on ? "check true" : "check false"); });
        gameplayManager::OnCrossSpeedMarker.Add(&gate, [&] { events.push_back("cross"); });
        Loop::Frame(kFrame);  // the marker arms itself
        // The speed is passed in directly, so the verdict rests on exactly 60 and not on what the
        // launched car has kept of its speed.
        marker.Cross(60);
        EXPECT_EQ(marker.Broken(), c.broken);
        EXPECT_EQ(Views().SpeedCamOpen(), c.photo);
        if (c.photo) {
            EXPECT_FALSE(pane.ActiveSelf()) << "the photo hides the gate";
        }
        // Compares the order as well as the content: at the finish the check has to end before the
        // crossing is reported.
        EXPECT_EQ(events, c.events);
        if (c.rules) {
            EXPECT_EQ(reached.ActiveSelf(), c.reached);
            EXPECT_EQ(notReached.ActiveSelf(), c.notReached);
        }
        EXPECT_EQ(hint.ActiveSelf(), c.needMoreSpeed);
        // Must come before the gate is destroyed and the list goes out of scope, or a later case
        // would call handlers that write to a dead list.
        gameplayManager::OnCheckYourSpeed.RemoveAll(&gate);
        gameplayManager::OnCrossSpeedMarker.RemoveAll(&gate);
        // Called in every case, including those where no photo was taken.
        Views().clickCloseSpeedCam();
        Destroy(gate);
        Run(0.1);
    }
}

TEST_F(FreeCameraTest, TheCleanPictureSwitchFadesTheControlsButKeepsThemTappable) {
    Views().openDrone();
    Views().alphaDroneChange();
    // Faded means nearly but not exactly zero: too faint to see, yet still different from an alpha
    // of 0.
    EXPECT_GT(Views().droneGroup->alpha, 0);
    EXPECT_LT(Views().droneGroup->alpha, 0.001f);
    EXPECT_TRUE(Views().gameTitle->ActiveSelf());
    Views().alphaDroneChange();
    EXPECT_EQ(Views().droneGroup->alpha, 1);
    EXPECT_FALSE(Views().gameTitle->ActiveSelf());
    Views().closeDrone();
}

// Needs only the engine, because the slide is worked out from colliders and involves neither a car
// nor a level.
class SlideMoveTest : public testing_support::EngineTest {};

TEST_F(SlideMoveTest, AFreeCameraStopsShortOfAWallAndSlidesAlongIt) {
    // A wall whose face is the plane z = 5.
    Object& wall = NewObject("wall");
    // The box is 2 deep and centred on z = 6, which puts its near face at 6 - 1 = 5. At 40 wide,
    // it has no edge within reach of the sideways step below.
    wall.SetPosition({0, 0, 6});
    wall.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({40, 40, 2}); });
    Loop::Frame(1.0 / 60);
    constexpr float kRadius = 1;
    Vec3 straight = SlideMove({0, 0, 0}, {0, 0, 10}, kRadius, Physics::kAllLayers);
    // The centre stops one radius and a gap of 0.01 before the face, at 5 - 1 - 0.01 = 3.99. The
    // tolerance is smaller than the gap, so leaving the gap out would fail.
    EXPECT_NEAR(straight.z, 5 - kRadius - 0.01f, 1e-3f);
    // The straight path meets the wall near z = 3.99, where x is only about 1.2. The remaining 1.8
    // or so of sideways movement must still be made along the face to end at x = 3.
    Vec3 slanted = SlideMove({0, 0, 0}, {3, 0, 10}, kRadius, Physics::kAllLayers);
    EXPECT_NEAR(slanted.z, 5 - kRadius, 0.02f);
    EXPECT_NEAR(slanted.x, 3, 0.02f) << "the rest of the step goes along the wall";
    // A step of only 0.0005 is dropped altogether, and the starting point comes back exactly.
    EXPECT_EQ(SlideMove({1, 2, 3}, {1, 2, 3.0005f}, kRadius, Physics::kAllLayers), Vec3(1, 2, 3));
}
