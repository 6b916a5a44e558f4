// The recorder front, the record windows and the pose recorders around the car recorder.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "engine/ui/slider.h"
#include "game/level/replay/camera_recorder.h"
#include "game/level/replay/car_recorder.h"
#include "game/level/replay/gameplay_recorder.h"
#include "game/level/replay/player_run_recorder.h"
#include "game/level/replay/record_rigidbody.h"
#include "game/level/replay/record_shelf.h"
#include "game/level/replay/recorder_btn.h"
#include "game/level/replay/run_recorder.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/follow_camera.h"
#include "replay_rig.h"

using namespace engine;

namespace {

// Adds the player's record window and a pair of cameras to the shared scene, each made only when a
// test asks for it.
class ReplayWindowsTest : public replay_test::ReplayTest {
protected:
    playerRunRecorder& Window() {
        // Made on the first call and reused afterwards, so a test that never calls this runs
        // without a player's window.
        if (!window_) {
            window_ = NewObject("record window").Add<playerRunRecorder>();
            Loop::Frame(kFrame);
        }
        return *window_;
    }
    /// A driving camera under `holder`, and a cinematic camera in its rig, both known to the front.
    void Cameras(Object* holder) {
        Object& eye = NewObject("main camera", holder);
        eye.Add<Camera>();
        front_->vehicleCam = eye.Add<drive::FollowCamera>();
        Object& rig = NewObject("cinematic rig");
        Object& pivot = NewObject("pivot", &rig);
        Camera& cinematic = NewObject("cinematic", &pivot).Add<Camera>();
        // The starting state is the driving view: its camera is on and the cinematic one is off.
        cinematic.SetEnabled(false);
        front_->cinematicCamComp = cinematic;
        Loop::Frame(kFrame);
    }
    Object& DrivingCamera() { return front_->vehicleCam->Owner(); }
    /// Where `object` stands along x after each of `steps` physics steps, one to a frame.
    static std::vector<float> XAfterEachStep(const Object& object, int steps) {
        // A frame exactly as long as the physics step gives one step a frame, so each entry in the
        // result belongs to one step.
        constexpr float kStep = 0.02f;
        Time::SetPhysicsStep(kStep);
        std::vector<float> seen;
        for (int step = 0; step < steps; ++step) {
            Loop::Frame(kStep);
            seen.push_back(object.Position().x);
        }
        return seen;
    }

    Ref<playerRunRecorder> window_;
};

}  // namespace

TEST(Stopwatch, ShowsMinutesSecondsAndMilliseconds) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // 65.25 splits into 1 minute, 5 seconds and 250 milliseconds. The last part is padded to two
    // digits only, so 31 milliseconds show as 31 and none as 00. Both fractions are exact in
    // binary, which keeps rounding out of the expected text. Negative and NaN times show as zero.
    const Case cases[] = {
        {65.25f, "01:05:250"}, {5.03125f, "00:05:31"}, {0, "00:00:00"}, {-3, "00:00:00"}, {NAN, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(StopwatchText(c.seconds), c.expected) << c.seconds;
}

TEST_F(ReplayWindowsTest, AfterACarChangeTheNewCarGetsARecorderAndARecordingThatDiedFreesTheRespawnButton) {
    // A Ref, not a pointer, so that it reads as empty once the car and its recorder are destroyed.
    Ref<CarRecorder> first = Car().Get<CarRecorder>();
    front_->startRecord();
    EXPECT_FALSE(hub_->IsInteractive());
    ChangeCar();
    // Gives the front a frame with the new car in place, in which it can pick up that car and let
    // go of the dead recording.
    Loop::Frame(kFrame);
    EXPECT_FALSE(first);
    ASSERT_NE(Car().Get<CarRecorder>(), nullptr);
    EXPECT_EQ(front_->recorder.Get(), Car().Get<CarRecorder>());
    EXPECT_EQ(front_->car.Get(), Car().Get<drive::CarController>());
    // The recording locked the button and its recorder died before any stop, so the front itself
    // has to unlock it.
    EXPECT_TRUE(hub_->IsInteractive());
    EXPECT_FALSE(front_->nowRecord);
}

TEST_F(ReplayWindowsTest, ShowingTheCinematicCameraTwiceStillReturnsTheDrivingCameraToItsParent) {
    Object& holder = NewObject("camera holder");
    Cameras(&holder);
    front_->hideVehicleCam();
    // By now the driving camera hangs under the cinematic one. If this second call noted the
    // parent again, the way back to the holder would be lost.
    front_->hideVehicleCam();
    EXPECT_EQ(DrivingCamera().Parent(), &front_->cinematicCamComp->Owner());
    EXPECT_FALSE(DrivingCamera().Get<Camera>()->Enabled());
    EXPECT_TRUE(front_->cinematicCamComp->Enabled());
    front_->showVehicleCam();
    EXPECT_EQ(DrivingCamera().Parent(), &holder);
    EXPECT_TRUE(DrivingCamera().Get<Camera>()->Enabled());
    EXPECT_TRUE(front_->vehicleCam->Enabled());
    EXPECT_FALSE(front_->cinematicCamComp->Enabled());
}

TEST_F(ReplayWindowsTest, ReturningWithoutAShowLeavesTheCamerasWhereTheyAre) {
    Object& holder = NewObject("camera holder");
    Cameras(&holder);
    // No hide came before, so there is no noted parent to go back to and the call must change
    // nothing.
    front_->showVehicleCam();
    EXPECT_EQ(DrivingCamera().Parent(), &holder);
    EXPECT_TRUE(DrivingCamera().Get<Camera>()->Enabled());
    EXPECT_FALSE(front_->cinematicCamComp->Enabled());
}

TEST_F(ReplayWindowsTest, ClosingThePlayersWindowWhileRecordingKeepsTheTakeAndFreesTheRespawnButton) {
    Window().startRecord();
    EXPECT_FALSE(hub_->IsInteractive());
    Wait(0.5);
    Window().closeRecordWindow();
    EXPECT_TRUE(hub_->IsInteractive());
    ASSERT_EQ(recordShelf::Count(), 1);
    // One sample a frame: half a second at 60 frames a second makes 30.
    EXPECT_EQ(recordShelf::Records().front().inputs.size(), 30u);
    EXPECT_FALSE(front_->nowRecord);
    EXPECT_EQ(Time::Scale(), 1);
    // The respawn button and the fall-out check work again.
    Car().SetPosition({0, -100, 0});
    Loop::Frame(kFrame);
    // From -100 the car can be above -1 after a single frame only if the fall-out check has
    // respawned it.
    EXPECT_GT(Car().Position().y, -1);
}

TEST_F(ReplayWindowsTest, StoppingPutsTheCarBackAtItsStartWithTimeStoppedUntilPlayIsPressed) {
    Car().SetPosition({3, 0, 4});
    Window().startRecord();
    // Set after the recording starts, so the motion belongs to the take. The body has no gravity
    // and should coast from z = 4 to about 14 in the second that follows.
    Car().Get<RigidBody>()->SetVelocity({0, 0, 10});
    Wait(1);
    EXPECT_GT(Car().Position().z, 10);
    Window().stopRecord();
    Loop::Frame(kFrame);
    EXPECT_EQ(Car().Position(), Vec3(3, 0, 4));
    EXPECT_EQ(Time::Scale(), 0);
    // Wait counts frames, not game time, so these 30 frames run even at scale 0 and show that the
    // car stays where it is.
    Wait(0.5);
    EXPECT_EQ(Car().Position(), Vec3(3, 0, 4));
    Window().playRecord();
    EXPECT_EQ(Time::Scale(), 1);
    Wait(0.5);
    // Half a second at speed 10 covers 5 from the start at z = 4. The margin of 0.3 is a little
    // under two frames of travel.
    EXPECT_NEAR(Car().Position().z, 4 + 5, 0.3f);
}

TEST_F(ReplayWindowsTest, StoppingAndReplayingEachRepairTheCarWhereTheTakeBegan) {
    int repairs = 0;
    // Counts the hub's repair event, which a stop and a replay should each raise once.
    resetButton::OnResetCarDelayEvent.Add(hub_.Get(), [&repairs] { ++repairs; });
    Car().SetPosition({3, 0, 4});
    Window().startRecord();
    Car().Get<RigidBody>()->SetVelocity({0, 0, 10});
    Wait(0.5);
    Window().stopRecord();
    EXPECT_EQ(repairs, 1) << "the take plays from a whole car";
    Loop::Frame(kFrame);
    EXPECT_EQ(Car().Position(), Vec3(3, 0, 4));
    Window().playRecord();
    Wait(0.5);
    Window().replayRecord();
    Loop::Frame(kFrame);
    // One from the stop and one from the replay. A repair on play as well would make it 3.
    EXPECT_EQ(repairs, 2);
    EXPECT_EQ(Car().Position(), Vec3(3, 0, 4));
}

TEST_F(ReplayWindowsTest, ARoleButtonWithStopAndCloseStopsAndThenCloses) {
    Window().startRecord();
    Wait(0.2);
    // Both roles sit on one button, so their order matters. Stopping saves the take and freezes
    // time, closing lets time run again; the other way round, the click would end with time at
    // scale 0.
    recorderBtn& button = NewObject("stop and close").Add<recorderBtn>([](recorderBtn& b) {
        b.stopRecordBtn = true;
        b.closeRecordBtn = true;
    });
    Loop::Frame(kFrame);
    button.click();
    EXPECT_EQ(recordShelf::Count(), 1);  // the stop saved the take
    EXPECT_EQ(Time::Scale(), 1);         // and the close let time run again
    EXPECT_TRUE(hub_->IsInteractive());
    // The body must be left to the physics again, or the player could not drive on after closing.
    EXPECT_FALSE(Car().Get<RigidBody>()->IsKinematic());
}

// Covers the other record window, the one with a timeline: `slider` holds the length of the take
// and `sliderFake` the position a pause reads.
class GameplayRecorderTest : public ReplayWindowsTest {
protected:
    gameplayRecorder& Recorder() {
        if (!recorder_) {
            Object& window = NewObject("record window with a slider");
            Slider& scrub = NewObject("scrub", &window).Add<Slider>();
            Slider& shown = NewObject("shown", &window).Add<Slider>();
            // The panel and both sliders are handed over while the recorder is being added, ahead
            // of the frame in which it starts.
            recorder_ = window.Add<gameplayRecorder>([&](gameplayRecorder& made) {
                made.recordPanel = window;
                made.slider = scrub;
                made.sliderFake = shown;
            });
            Loop::Frame(kFrame);
        }
        return *recorder_;
    }
    Ref<gameplayRecorder> recorder_;
};

TEST_F(GameplayRecorderTest, StoppingRepairsTheCarAndPlaysTheTakeFromTheStart) {
    int respawns = 0;
    // This listens to the player's respawn event, not the repair event used in the tests of the
    // other window.
    resetButton::OnResetCar.Add(hub_.Get(), [&respawns] { ++respawns; });
    Recorder().clickStartRecord();
    Wait(0.5);
    Recorder().clickStopRecord();
    EXPECT_EQ(respawns, 1);
    EXPECT_TRUE(hub_->IsInteractive());
    EXPECT_EQ(Recorder().maxFrames, 30);
    // The slider's range equals the number of samples, so a slider value can be used directly as a
    // sample number.
    EXPECT_EQ(Recorder().slider->maxValue, 30);
    EXPECT_EQ(Recorder().recordState, gameplayRecorder::stateRecord::play);
    EXPECT_EQ(Car().Get<CarRecorder>()->mode, CarRecorder::Mode::Play);
}

TEST_F(GameplayRecorderTest, PausingOnTheFirstTwoSamplesResumesAtTheSecond) {
    Recorder().clickStartRecord();
    Wait(0.5);
    Recorder().clickStopRecord();
    struct Case {
        float shown;
        int resume;
    };
    // The resume point never falls below 1: shown 0 gives 1, shown 1 gives 1, and 7 stays 7.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{7, 7}}) {
        // Moves the slider without raising its change event, so only the pause that follows can
        // act on the new value.
        Recorder().sliderFake->SetValueWithoutNotify(c.shown);
        Recorder().clickPauseRecord();
        EXPECT_EQ(Recorder().pauseFrame, c.resume) << c.shown;
        EXPECT_EQ(Time::Scale(), 0);
        Recorder().clickPlayRecord();
        EXPECT_EQ(Time::Scale(), 1);
        // No frame runs between play and this check, so the recorder must have jumped to the
        // sample within the call.
        EXPECT_EQ(Car().Get<CarRecorder>()->curFrame, c.resume);
    }
    Recorder().closeRecordWindow();
    EXPECT_EQ(Recorder().recordState, gameplayRecorder::stateRecord::non);
    EXPECT_TRUE(hub_->IsInteractive());
}

TEST_F(ReplayWindowsTest, TheCameraRecorderPlaysEveryPoseOnceAndStops) {
    Object& eye = NewObject("recorded camera");
    cameraRecorder& recorder = eye.Add<cameraRecorder>();
    // Positions and rotations are parallel lists: entry k of both makes up pose k, so they need
    // the same length.
    recorder.pos = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    recorder.rot = {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}};
    recorder.playRecord();
    EXPECT_EQ(recorder.mod, cameraRecorder::kPlaying);
    // Three poses over five steps: the first step already shows pose 1, and the two steps left
    // over keep the last one.
    EXPECT_EQ(XAfterEachStep(eye, 5), (std::vector<float>{1, 2, 3, 3, 3}));
    EXPECT_FALSE(recorder.nowPlaying);
    // The counter is back at the start, ready for another playback from the first pose.
    EXPECT_EQ(recorder.frameN, 0);
    EXPECT_EQ(recorder.mod, cameraRecorder::kIdle);
}

TEST_F(ReplayWindowsTest, ThePoseRecorderPlaysEveryPoseOnceAndKeepsTheLast) {
    Object& tyre = NewObject("tyre");
    recordRigidbody& recorder = NewObject("tyre recorder").Add<recordRigidbody>();
    // With a single transform listed, each entry in the two lists below is one whole pose of the
    // tyre.
    recorder.trs = {tyre};
    recorder.localPos = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    recorder.localRot = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    recorder.isPlay = true;
    EXPECT_EQ(XAfterEachStep(tyre, 5), (std::vector<float>{1, 2, 3, 3, 3}));
    EXPECT_FALSE(recorder.isPlay);
    // Playback left the tyre at x = 3, and repair puts it back to the first recorded pose.
    recorder.repair();
    EXPECT_EQ(tyre.Position().x, 1);
}

TEST_F(ReplayWindowsTest, LoadingABuiltInRecordingTakesTheNamedOneAndASceneWithoutOneKeepsQuiet) {
    CarRecorder& recorder = *front_->recorder;
    // Three blank samples stand for a take already held, and the built-in one below has five, so
    // the size tells which of them the recorder has.
    recorder.Inputs.assign(3, {});
    auto warnings = [] { return testing_support::WarningLines(); };
    const size_t before = warnings().size();  // the rig's own, if any
    // The driving scenes name no built-in recording: loading keeps the take and says nothing is wrong.
    front_->loadRecord();
    EXPECT_EQ(warnings().size(), before);
    EXPECT_EQ(recorder.Inputs.size(), 3u);
    // A name without its recording is worth a warning, and still keeps the take.
    front_->nameRecord = "missing";
    front_->loadRecord();
    // Has to be an ASSERT: the next line reads the last warning, which needs the list not to be
    // empty.
    ASSERT_EQ(warnings().size(), before + 1);
    EXPECT_NE(warnings().back().find("'Records/record missing'"), std::string::npos);
    EXPECT_EQ(recorder.Inputs.size(), 3u);
    // The key is "Records/record " followed by the name set on the front. A different spelling
    // would end in the warning above.
    Resources::Register<CarRecorder::Recorded>("Records/record stunt", [] {
        auto stunt = std::make_shared<CarRecorder::Recorded>();
        stunt->recordName = "stunt";
        stunt->inputs.assign(5, {});
        return stunt;
    });
    front_->nameRecord = "stunt";
    front_->loadRecord();
    EXPECT_EQ(recorder.Inputs.size(), 5u);
    ASSERT_TRUE(recorder.recorded);
    EXPECT_EQ(recorder.recorded->recordName, "stunt");
}
