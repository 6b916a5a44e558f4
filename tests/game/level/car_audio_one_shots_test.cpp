// The car sound's one-shots: thunder, the gnome, a bot blowing up, the finish, breaking glass and the photo, and the
// swing of a flying car's engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/audio/audio_checker.h"
#include "game/level/audio/car_audio_controller.h"
#include "packages/soundevents/sound_emitter.h"
#include "packages/soundevents/sound_events.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

/// A controller whose thunder, gnome, bot and photo emitters play short tones of their own, with finish and glass
/// checkers beside it.
class CarAudioOneShotsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        soundevents::SoundEvents::Reset();
        for (const char* name : {"thunder", "gnome", "bot", "photo", "finish", "glass"})
            soundevents::SoundEvents::Register({.path = std::string("event:/test/") + name, .synth = [] {
                                                    return [](std::span<float> out, const soundevents::SynthContext&) {
                                                        for (float& s : out) s = 0.1f;
                                                    };
                                                }});
        Scenes::Register("one shots", [](Scene&) {
            Object& root = NewObject("car audio");
            std::vector<SoundEmitterEntry> entries;
            for (auto [id, name] : {std::pair{SoundEmitterId::Thunder, "thunder"},
                                    {SoundEmitterId::Gnome, "gnome"},
                                    {SoundEmitterId::BotExplode, "bot"},
                                    {SoundEmitterId::Photo, "photo"}}) {
                entries.push_back(
                    {id, NewObject(name, &root).Add<soundevents::SoundEmitter>([&](soundevents::SoundEmitter& e) {
                         e.event = std::string("event:/test/") + name;
                     })});
            }
            auto checker = [&](const char* name) {
                return Ref<AudioChecker>(NewObject(name, &root).Add<AudioChecker>([&](AudioChecker& c) {
                    c.soundEventPath = std::string("event:/test/") + name;
                }));
            };
            Ref<AudioChecker> finish = checker("finish"), glass = checker("glass");
            root.Add<carAudioController>([&](carAudioController& controller) {
                controller.emitters = entries;
                controller.finishSoundAudioChecker = finish;
                controller.glassSoundAudioChecker = glass;
            });
        });
        ASSERT_TRUE(Scenes::Start("one shots"));
        Loop::Frame(kFrame);
    }
    void TearDown() override {
        Loop::Reset();
        soundevents::SoundEvents::Reset();
        EngineTest::TearDown();
    }
    static carAudioController& Audio() { return *carAudioController::instance; }
};

}  // namespace

TEST_F(CarAudioOneShotsTest, EachOneShotPlaysItsOwnSound) {
    struct Case {
        void (carAudioController::*play)();
        SoundEmitterId id;
    };
    const SoundEmitterId all[] = {SoundEmitterId::Thunder, SoundEmitterId::Gnome, SoundEmitterId::BotExplode};
    for (Case c : {Case{&carAudioController::PlayThunder, SoundEmitterId::Thunder},
                   Case{&carAudioController::PlayGnome, SoundEmitterId::Gnome},
                   Case{&carAudioController::PlayBotExplode, SoundEmitterId::BotExplode}}) {
        SCOPED_TRACE(NameOf(c.id));
        for (SoundEmitterId other : all) Audio().StopEmitter(other, false);
        (Audio().*c.play)();
        for (SoundEmitterId other : all) EXPECT_EQ(Audio().IsEmitterPlaying(other), other == c.id) << NameOf(other);
    }
    // An id the scene gave no emitter plays nothing, and nothing fails.
    Audio().PlayEmitter(SoundEmitterId::TankShoot, 1);
    EXPECT_FALSE(Audio().IsEmitterPlaying(SoundEmitterId::TankShoot));
}

TEST_F(CarAudioOneShotsTest, TheFinishAndGlassPlayThroughTheirCheckersAndThePhotoIsHandedOut) {
    AudioChecker& finish = *Audio().finishSoundAudioChecker;
    AudioChecker& glass = *Audio().glassSoundAudioChecker;
    Audio().PlayFinishSound();
    EXPECT_TRUE(finish.eventInstance);
    EXPECT_FALSE(glass.eventInstance);
    Audio().PlayGlassSound();
    EXPECT_TRUE(glass.eventInstance);
    EXPECT_EQ(Audio().PhotoEventReference(), "event:/test/photo");
    // Without checkers or a photo emitter, nothing plays and nothing fails.
    Audio().finishSoundAudioChecker = {};
    Audio().glassSoundAudioChecker = {};
    Audio().PlayFinishSound();
    Audio().PlayGlassSound();
    carAudioController& bare = NewObject("bare").Add<carAudioController>();
    EXPECT_EQ(bare.PhotoEventReference(), "");
}

TEST_F(CarAudioOneShotsTest, AFlyingCarsEngineSwingsFasterAndWiderWithTheThrottleUnderItsLimit) {
    const carAudioController& audio = Audio();
    struct Case {
        float throttle;
        double seconds;
        float maxRpm, rpm;
    };
    // Idle: 4000..6000 at 0.1 Hz, the middle at the start, the top a quarter period (2.5 s) in. Full throttle (its
    // size counts, reversing too): 4000..7000 at 0.2 Hz, held under the car's own limit.
    for (Case c : {Case{0, 0, 0, 5000}, Case{0, 2.5, 0, 6000}, Case{0, 7.5, 0, 4000}, Case{1, 1.25, 0, 7000},
                   Case{-1, 1.25, 0, 7000}, Case{1, 1.25, 6500, 6500}, Case{0.5f, 0, 0, 5250}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(audio.FlyingEngineRpm(c.throttle, c.seconds, c.maxRpm), c.rpm, 0.5f);
    }
}
