// The car recorder: what a recording holds, and how its playback drives the car.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/storage/record.h"
#include "game/level/replay/car_recorder.h"
#include "game/level/replay/record_shelf.h"
#include "game/level/replay/replay_timeline.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_controller.h"
#include "replay_rig.h"

using namespace engine;

namespace {

// Records a driven car and plays the take back onto it, checking the samples, the timing and who
// controls the car. Record and Play both work as switches: a second call ends what the first
// began. Recording stores a sample of inputs, pose and body state per frame, stamped with scaled
// time; playback advances on the same clock, takes the inputs of the nearer sample and blends the
// pose between two. While it plays, the controller is set to external input, and it is released at
// the end. Many tests assign a hand-made take directly, to know its exact times.
class CarRecorderTest : public replay_test::ReplayTest {
protected:
    CarRecorder& Recorder() { return *Car().Get<CarRecorder>(); }
    drive::CarController& Controller() { return *Car().Get<drive::CarController>(); }

    /// A record of `count` samples a sixtieth of a second apart along +x at 10 m/s, throttle rising with time.
    static CarRecorder::Recorded Straight(int count) {
        CarRecorder::Recorded record;
        for (int i = 0; i < count; ++i) {
            // Sample 30 thus lies at 0.5 s and x = 5, so a test can work out any pose from its
            // index.
            const float t = static_cast<float>(i) / 60;
            record.inputs.push_back({.time = t, .throttleInput = t});
            record.transforms.push_back({.time = t, .position = {10 * t, 0, 0}});
            record.rigids.push_back({.time = t});
        }
        return record;
    }
};

}  // namespace

TEST(ReplayTimeline, FindsTheFirstSampleAtOrAfterATimeAndNeverLooksBack) {
    const std::vector<float> times{0, 0.1f, 0.2f, 0.3f};
    struct Case {
        float time;
        int from;
        int expected;
    };
    // The last number is the index expected. The search starts at the given index, so a caller can
    // pass its previous result back in and move forward through a take without starting over.
    const Case cases[] = {
        {0.1f, 0, 1},   // exactly on a sample: that sample
        {0.15f, 0, 2},  // between two: the later
        {0.05f, 2, 2},  // a passed sample is not found again
        {0.35f, 0, 4},  // past the end: the count
        {-1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replay::FindSampleAtOrAfter(times, c.time, c.from), c.expected) << c.time << " from " << c.from;
    // With no samples the result equals the count, 0, so it must be compared with the size before
    // it is used as an index.
    EXPECT_EQ(replay::FindSampleAtOrAfter({}, 0, 0), 0);
}

TEST(ReplayTimeline, TheFactorRunsFromTheEarlierSampleToTheLaterAndIsZeroForOneMoment) {
    struct Case {
        float time, previous, next, expected;
    };
    // The factor is (time - previous) / (next - previous): 0.05 / 0.1 = 0.5 in the first case.
    // Equal moments, as in 5 between 3 and 3, would divide by zero and give 0 instead.
    const Case cases[] = {
        {0.15f, 0.1f, 0.2f, 0.5f}, {0.2f, 0.1f, 0.2f, 1}, {0.1f, 0.1f, 0.2f, 0}, {5, 3, 3, 0}, {0, 0, 0, 0},
        {2, 1000, 1000.0001f, 0},  // within a millionth of each other
    };
    for (const Case& c : cases)
        EXPECT_NEAR(replay::InterpolationFactor(c.time, c.previous, c.next), c.expected, 1e-5f)
            << c.time << " between " << c.previous << " and " << c.next;
}

TEST_F(CarRecorderTest, TheFrontPutsARecorderOnTheCar) {
    ASSERT_NE(Car().Get<CarRecorder>(), nullptr);
    EXPECT_EQ(Recorder().carController.Get(), &Controller());
}

TEST_F(CarRecorderTest, ARecordingTakesOneSampleAFrameOnScaledTimeAndIsShelvedUnderItsCar) {
    Car().Get<RigidBody>()->SetVelocity({10, 0, 0});
    Recorder().Record();
    Wait(0.5);
    // Half speed for the second stretch: the same number of frames, but each adds half as much to
    // the sample times.
    Time::SetScale(0.5f);
    Wait(0.5);
    Time::SetScale(1);
    Recorder().Record();

    ASSERT_TRUE(Recorder().recorded);
    const CarRecorder::Recorded& take = *Recorder().recorded;
    // One second of frames gives 60 samples whatever the time scale.
    ASSERT_EQ(take.inputs.size(), 60u);
    EXPECT_EQ(take.transforms.size(), 60u);
    EXPECT_EQ(take.rigids.size(), 60u);
    // 30 frames at full speed add 0.5 s and 30 at half speed 0.25 s. That the sixtieth sample
    // stands at 0.75 shows that the first is stamped one frame in, not at zero.
    EXPECT_NEAR(take.inputs.back().time, 0.75f, 1e-4f);  // half a second at full speed, half at half
    for (size_t i = 1; i < take.inputs.size(); ++i) {
        EXPECT_GT(take.inputs[i].time, take.inputs[i - 1].time);
        // Inputs and poses of one frame carry the same stamp, so they can be matched by index.
        EXPECT_EQ(take.transforms[i].time, take.inputs[i].time);
    }
    EXPECT_NEAR(take.rigids.front().velocity.x, 10, 1e-3f);
    // At 10 m/s for 0.75 s the car covers about 7.5 m; asking for 5 leaves room for it to slow
    // down.
    EXPECT_GT(take.transforms.back().position.x, take.transforms.front().position.x + 5);
    ASSERT_EQ(recordShelf::Count(), 1);
    EXPECT_EQ(recordShelf::Records().front().recordName, "0_test car");
}

TEST_F(CarRecorderTest, ARespawnMarksExactlyTheNextSampleAndItsPlaybackRepairsTheCarThen) {
    Recorder().Record();
    Wait(0.2);
    hub_->reset(resetButton::InterstitialSource::none, false);
    Wait(0.2);
    Recorder().Record();
    const std::vector<CarRecorder::PlayerInput>& inputs = Recorder().recorded->inputs;
    ASSERT_EQ(inputs.size(), 24u);
    // 0.2 s makes 12 samples, 0 to 11, so the reset falls on sample 12. Samples after it must be
    // clear again.
    for (size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(inputs[i].respawn, i == 12) << "sample " << i;

    int repairs = 0;
    resetButton::OnResetCarDelayEvent.Add(hub_.Get(), [&repairs] { ++repairs; });
    Recorder().Play(0);
    // Sample 12 is stamped 13/60 s. After 11 frames playback has not come to it; two frames more
    // and it has.
    Wait(11.0 / 60);
    EXPECT_EQ(repairs, 0);
    Wait(2.0 / 60);
    EXPECT_EQ(repairs, 1);
    // This also runs past the take's 0.4 s, so playback is over and the next Play starts anew
    // instead of stopping.
    Wait(0.5);
    EXPECT_EQ(repairs, 1);

    // Shown on two frames of a faster playback, the marked sample still repairs once.
    Recorder().Play(0);
    // Half-length frames let the marked sample be the nearer one on two frames running. The count
    // goes up by one, not two, so a repair belongs to the sample and not to the frame.
    for (int frame = 0; frame < 60; ++frame) Loop::Frame(kFrame / 2);
    EXPECT_EQ(repairs, 2);
}

TEST_F(CarRecorderTest, PlaybackTakesTheNearerSamplesInputsAndTheInterpolatedPose) {
    CarRecorder::Recorded take;
    // Two samples a second apart make the blend factor equal to the playback time.
    take.inputs = {{.time = 0, .throttleInput = 0.2f}, {.time = 1, .throttleInput = 0.8f}};
    take.transforms = {{.time = 0, .position = {0, 0, 0}}, {.time = 1, .position = {10, 0, 0}}};
    Recorder().recorded = take;
    Recorder().Play(0);
    EXPECT_TRUE(Controller().externalInput);

    // At a factor of 0.25 the earlier sample is nearer, so its throttle holds, while the pose is
    // already blended to 10 * 0.25 = 2.5.
    Loop::Frame(0.25);
    EXPECT_FLOAT_EQ(Controller().input.throttle, 0.2f);
    EXPECT_NEAR(Car().Position().x, 2.5f, 1e-4f);
    Loop::Frame(0.25);  // exactly half way: the later sample's inputs
    EXPECT_FLOAT_EQ(Controller().input.throttle, 0.8f);
    EXPECT_NEAR(Car().Position().x, 5, 1e-4f);
    Loop::Frame(0.25);
    Loop::Frame(0.25);  // on the last sample's time: still playing it
    EXPECT_EQ(Recorder().mode, CarRecorder::Mode::Play);
    EXPECT_NEAR(Car().Position().x, 10, 1e-4f);
    // Playback ends when its time has passed the last sample, not on reaching it, and then gives
    // the controls back.
    Loop::Frame(0.25);
    EXPECT_EQ(Recorder().mode, CarRecorder::Mode::Neutral);
    EXPECT_FALSE(Recorder().isPlaying);
    EXPECT_FALSE(Controller().externalInput);
}

TEST_F(CarRecorderTest, PlaybackPutsTheBoxInTheRecordedGearAndSoTheRecordedDirection) {
    CarRecorder::Recorded take;
    take.inputs = {{.time = 0, .currentGear = 1}, {.time = 0.2f, .currentGear = 3}, {.time = 0.4f, .currentGear = -1}};
    take.transforms = {{.time = 0}, {.time = 0.2f}, {.time = 0.4f}};
    Recorder().recorded = take;
    Recorder().Play(0);
    struct Step {
        int gear, direction;
    };
    for (Step expected : {Step{3, 1}, Step{-1, -1}}) {
        SCOPED_TRACE(expected.gear);
        // The first step reaches 0.15, three quarters of the way to the sample at 0.2, so gear 3.
        // The second reaches 0.3, half way from 0.2 to 0.4, so reverse.
        Loop::Frame(0.15);  // at least half way to the next sample: its inputs
        EXPECT_EQ(Controller().Gear(), expected.gear);
        EXPECT_EQ(Controller().Direction(), expected.direction);
    }
}

TEST_F(CarRecorderTest, PlayingFromBeyondTheEndStartsOnTheLastSampleAndEndsOnTheNextFrame) {
    Recorder().recorded = Straight(300);
    Recorder().Play(1000);
    // The start is brought back to the last of 300 samples, and the car is put there within the
    // call, before any frame.
    EXPECT_EQ(Recorder().curFrame, 299);
    EXPECT_NEAR(Car().Position().x, 10 * 299.0f / 60, 1e-3f);
    Loop::Frame(kFrame);
    EXPECT_EQ(Recorder().mode, CarRecorder::Mode::Neutral);
    EXPECT_FALSE(Controller().externalInput);
}

TEST_F(CarRecorderTest, PlayTogglesPlaybackOnAndOff) {
    Recorder().recorded = Straight(30);
    Recorder().Play(0);
    EXPECT_EQ(Recorder().mode, CarRecorder::Mode::Play);
    EXPECT_TRUE(Controller().externalInput);
    // The car is released at once, with no frame in between.
    Recorder().Play(0);
    EXPECT_EQ(Recorder().mode, CarRecorder::Mode::Neutral);
    EXPECT_FALSE(Controller().externalInput);
}

TEST_F(CarRecorderTest, AStretchRecordedInSlowMotionPlaysInHalfTheRealTimeAtFullSpeed) {
    Time::SetScale(0.5f);
    Recorder().Record();
    // One real second at half speed is 60 samples reaching 0.5 s, which at full speed takes 30
    // frames. Playback must therefore still run after 28 frames and be over after 31.
    Wait(1);
    Recorder().Record();
    Time::SetScale(1);
    Recorder().Play(0);
    Wait(28.0 / 60);
    EXPECT_EQ(Recorder().mode, CarRecorder::Mode::Play);
    Wait(3.0 / 60);
    EXPECT_EQ(Recorder().mode, CarRecorder::Mode::Neutral);
}

TEST_F(CarRecorderTest, NothingPlaysWithoutARecordOrFromAnEmptyOne) {
    const Vec3 standing = Car().Position();
    // No take has been made yet, so the call must leave the recorder idle.
    Recorder().Play(0);
    EXPECT_EQ(Recorder().mode, CarRecorder::Mode::Neutral);

    Recorder().Record();
    Recorder().Record();  // saved with no frame in between: no samples
    ASSERT_TRUE(Recorder().recorded);
    // A take without samples still exists as a record, so playing has to check for samples and not
    // just for a record.
    EXPECT_TRUE(Recorder().recorded->inputs.empty());
    Recorder().Play(0);
    Wait(0.1);
    EXPECT_EQ(Car().Position(), standing);
    // Stopping while nothing plays must be harmless and leave the controls with the player.
    Recorder().Stop();
    EXPECT_FALSE(Controller().externalInput);
}

TEST_F(CarRecorderTest, WhilePausedPlaybackHoldsTheCar) {
    Recorder().recorded = Straight(120);
    Recorder().Play(0);
    // A quarter of the two-second take, so the pause falls well inside it.
    Wait(0.5);
    const Vec3 held = Car().Position();
    // Playback runs on scaled time, so at scale zero its clock stands still; the car keeps its
    // pose and the take is not ended.
    Time::SetScale(0);
    Wait(0.5);
    EXPECT_EQ(Car().Position(), held);
    EXPECT_EQ(Recorder().mode, CarRecorder::Mode::Play);
}

TEST_F(CarRecorderTest, ARecordSurvivesAsText) {
    CarRecorder::Recorded take = Straight(3);
    take.recordName = "2_hatch";
    take.inputs[1].respawn = true;
    const std::string text = ToJson(take);
    CarRecorder::Recorded read;
    ASSERT_TRUE(FromJson(text, read));
    EXPECT_EQ(read.recordName, "2_hatch");
    ASSERT_EQ(read.inputs.size(), 3u);
    EXPECT_TRUE(read.inputs[1].respawn);
    // Exact equality, so the text must keep enough digits for a float to come back unchanged.
    EXPECT_EQ(read.transforms[2].position, take.transforms[2].position);
    // Writing the read copy again and comparing the texts covers the fields not checked one by one
    // above.
    EXPECT_EQ(ToJson(read), text);
}
