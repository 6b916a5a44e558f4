/*
 * Checks the rules that turn driving data into car sounds: crash strength, engine speed drops,
 * surface noise and suspension knocks. No scene is needed, because the modules are plain objects
 * or static functions that get their samples and frame time as arguments. The drop detector and
 * the suspension check compare a sample with the one before, so the order and length of the
 * updates matter there. The surface test sorts wheel samples into flags, and the levels then move
 * towards those flags over time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level/audio/car_audio_controller.h"
#include "game/level/audio/crash_audio_module.h"
#include "game/level/audio/sound_rpm_drop_detector.h"
#include "game/level/audio/surface_audio_module.h"
#include "game/level/audio/suspension_audio_module.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Fires on a fall of 1000 between samples taken 0.1 seconds apart. The default minimum speed of 0
// keeps the speed check out of the way.
SoundRpmDropDetector Detector(float minSpeed = 0) {
    SoundRpmDropDetector detector;
    detector.threshold = 1000;
    detector.interval = 0.1f;
    detector.minSpeed = minSpeed;
    return detector;
}

// Makes a wheel on the ground that is present. Ground 0 stands for tarmac in the cases below and 2
// for dirt.
WheelAudioSample Slipping(float side, float forward = 0, int ground = 0) {
    return {.grounded = true, .sideSlip = side, .forwardSlip = forward, .ground = ground};
}

}  // namespace

TEST(CarAudioCrash, TheCrashSoundFollowsTheImpactSpeed) {
    struct Case {
        float kmh;
        SoundEmitterId crash;
    };
    // Both limits belong to the middle sound: 40 and 80 km/h still give Crash, 39.9 is slow and
    // 80.5 is fast.
    for (Case c : {Case{80, SoundEmitterId::Crash}, Case{40, SoundEmitterId::Crash}, Case{60, SoundEmitterId::Crash},
                   Case{80.5f, SoundEmitterId::CrashFast}, Case{39.9f, SoundEmitterId::CrashSlow},
                   Case{0, SoundEmitterId::CrashSlow}})
        EXPECT_EQ(carAudioController::CrashFor(c.kmh), c.crash) << c.kmh << " km/h";
}

TEST(CarAudioCrash, AMovingColliderAddsItsSpeedUnlessThatIsSwitchedOffForFastSums) {
    struct Case {
        float car, collider;
        bool noAddition;
        float expected;
    };
    // With the flag set, 100 + 36 stays at 100, yet 50 + 36 = 86 and 90 + 40 = 130 are still
    // added. Without it even the fast pair is summed, to 136.
    for (Case c : {Case{100, 36, true, 100}, Case{50, 36, true, 86}, Case{50, 36, false, 86}, Case{100, 36, false, 136},
                   Case{90, 40, true, 130}})
        EXPECT_FLOAT_EQ(CrashAudioModule::CollisionSpeed(c.car, c.collider, c.noAddition), c.expected)
            << c.car << " + " << c.collider;
}

TEST(CarAudioRpmDrop, SamplesEverySixOrSevenFramesAndFiresOnAFallOfTheThreshold) {
    struct Case {
        float from, to;
        bool fires;
    };
    // A fall of exactly the threshold counts, 5000 to 4000, while 999 does not; a rise of 2000
    // never fires.
    for (Case c : {Case{5000, 3999, true}, Case{5000, 4000, true}, Case{5000, 4001, false}, Case{3000, 5000, false}}) {
        SoundRpmDropDetector detector = Detector();
        // Twenty frames leave time for samples at the old speed, so the detector has something to
        // compare the drop with.
        constexpr int kDropFrame = 20;
        int firedAt = -1;
        for (int frame = 1; frame <= 40 && firedAt < 0; ++frame)
            if (detector.Update(frame <= kDropFrame ? c.from : c.to, 50, kFrame)) firedAt = frame;
        if (c.fires) {
            EXPECT_GT(firedAt, kDropFrame) << c.to;
            EXPECT_LE(firedAt, kDropFrame + 7) << c.to << ": the next sample is at most 7 frames on";
        } else {
            EXPECT_EQ(firedAt, -1) << c.to;
        }
    }
}

TEST(CarAudioRpmDrop, NeverFiresOnTheFirstSampleOrBelowItsSpeed) {
    SoundRpmDropDetector detector = Detector(30);
    // An update of 0.2 seconds is longer than the interval of 0.1, so every call in this test
    // takes a sample.
    EXPECT_FALSE(detector.Update(0, 50, 0.2f));
    detector.Reset();
    EXPECT_FALSE(detector.Update(0, 50, 0.2f)) << "first sample after a reset";
    detector.Update(6000, 50, 0.2f);
    EXPECT_FALSE(detector.Update(2000, 29.9f, 0.2f));
    // A fresh sample at 6000 is needed, as the one before was 2000 and would show no fall. The
    // minimum speed itself counts: 30 fires where 29.9 did not.
    detector.Update(6000, 50, 0.2f);
    EXPECT_TRUE(detector.Update(2000, 30, 0.2f));
}

TEST(CarAudioSurface, SortsWhatTheWheelsDo) {
    struct Case {
        const char* what;
        std::vector<WheelAudioSample> wheels;
        bool inWater, inMud;
        float kmh;
        SurfaceAudioSnapshot expected;
    };
    // The wheels are read in order, and dirt lowers the slip threshold from that wheel on. A side
    // slip of 0.15 is therefore a drift after a dirt wheel but not before one, while 0.25 is a
    // drift on tarmac too.
    const Case cases[] = {
        {"dirt first lowers the threshold for both",
         {Slipping(0.15f, 0, 2), Slipping(0.15f)},
         false,
         false,
         50,
         {.IsDrift = true, .AnyDirt = true}},
        {"dirt last leaves the earlier wheel on tarmac's threshold",
         {Slipping(0.15f), Slipping(0, 0, 2)},
         false,
         false,
         50,
         {.AnyDirt = true}},
        {"tarmac slide", {Slipping(0.25f), Slipping(0)}, false, false, 50, {.IsDrift = true}},
        {"a locked wheel is no drift", {Slipping(0, -0.5f)}, false, false, 50, {}},
        {"a spinning wheel is", {Slipping(0, 0.5f)}, false, false, 50, {.IsDrift = true}},
        {"crawling through mud is silent", {Slipping(0.5f)}, false, true, 0.5f, {}},
        {"mud", {Slipping(0)}, false, true, 20, {.AnyMud = true}},
        {"water clears drift and dirt", {Slipping(0.3f, 0, 2)}, true, false, 20, {.AnyWater = true}},
        {"gone wheels are skipped", {{.present = false, .sideSlip = 1}}, false, false, 50, {}},
    };
    SurfaceAudioModule module;
    // Packed puts the flags into one value, so a flag that is set by mistake fails the case as
    // well as one that is missing.
    for (const Case& c : cases)
        EXPECT_EQ(module.Evaluate(c.wheels, c.inWater, c.inMud, c.kmh).Packed(), c.expected.Packed()) << c.what;
}

TEST(CarAudioSurface, LevelsCrossTheirRangeInHalfASecondAndSkidGivesWayToDirt) {
    SurfaceAudioModule module;
    float water = 0, mud = 0, dirt = 0, skid = 0;
    int frames = 0;
    // At a speed of 2 per second a frame moves the level by 2 / 60, so 0 to 1 takes 30 frames. The
    // limit of 100 ends the loop if the level never arrives.
    while (skid < 1 && frames < 100) {
        module.UpdateLevels(water, mud, dirt, skid, 2, kFrame, {.IsDrift = true});
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    // The drift flag is still set, yet the skid has to fall: dirt takes over the sound of sliding.
    module.UpdateLevels(water, mud, dirt, skid, 2, kFrame, {.IsDrift = true, .AnyDirt = true});
    EXPECT_LT(skid, 1);
    EXPECT_GT(dirt, 0);
    // A step may not pass its target: 0.95 + 0.1 ends at 1, not 1.05.
    EXPECT_EQ(SurfaceAudioModule::MoveLevel(0.95f, 1, 0.1f), 1);
    EXPECT_FLOAT_EQ(SurfaceAudioModule::MoveLevel(0.5f, 0, 0.1f), 0.4f);
}

TEST(CarAudioSuspension, KnocksOnASuddenLoadAboveTheThreshold) {
    // Four wheels, a load of 10000 that counts as 1, and a smallest change of 0.1. A knock needs
    // both that change and a load above the threshold given to UpdateLoads.
    SuspensionAudioModule module(4, 10000, 0.1f);
    std::vector<float> buffer(4, 0);
    std::vector<float> heard;
    auto knock = [&](float volume) { heard.push_back(volume); };
    std::vector<WheelAudioSample> wheels(4);
    wheels[0].load = 3000;  // 0.3 against a threshold of 0.2: a jump from 0
    wheels[1].load = 1500;  // a jump, but under the threshold
    module.UpdateLoads(wheels, buffer, 0.2f, knock);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], 1);
    wheels[0].load = 3500;  // +0.05: too small a change
    module.UpdateLoads(wheels, buffer, 0.2f, knock);
    EXPECT_EQ(heard.size(), 1u);
    // The buffer takes the new load, 3500 / 10000, even without a knock, so the next change is
    // measured from the latest sample.
    EXPECT_FLOAT_EQ(buffer[0], 0.35f);
}
