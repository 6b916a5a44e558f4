/*
 * Checks how the car's sound mix reacts to volume, time scale, reverb zones and pauses, and how
 * single sounds are started through bindings and checkers. The fixture's scene holds a mixer, a
 * zone keeper wired to it and an emitter for a short tone. Volumes, pitch and reverb are set on
 * the mixer or the keeper and read back from their fields; what goes on to the sound system is
 * read only after a frame has run. Time scale, events and bus levels are global, so teardown puts
 * them back.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_bus.h"
#include "engine/audio/sound_buffer.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/audio/audio_checker.h"
#include "game/level/audio/bus.h"
#include "game/level/audio/reverb_zone_keeper.h"
#include "game/level/audio/sound_event_binding.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "packages/soundevents/sound_emitter.h"
#include "packages/soundevents/sound_events.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

/// A scene with the mixer and a short tone registered as "event:/test/tone".
class CarAudioMixTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        soundevents::SoundEvents::Reset();
        // 4800 samples at 48000 Hz make a mono tone of 0.1 seconds, about 6 frames, short enough
        // for a test to wait for its end.
        std::vector<float> tone(4800, 0.1f);
        soundevents::SoundEvents::Register(
            {.path = "event:/test/tone", .buffer = SoundBuffer::FromFloat(tone, 1, 48000), .spatial = false});
        Scenes::Register("mix", [](Scene&) {
            Object& mixer = NewObject("mixer");
            Bus& bus = mixer.Add<Bus>();
            // The keeper changes the reverb through this reference, so it must be the same mixer
            // that the tests read.
            mixer.Add<reverbZone>([&](reverbZone& keeper) { keeper.bus = bus; });
            NewObject("tone").Add<soundevents::SoundEmitter>(
                [](soundevents::SoundEmitter& emitter) { emitter.event = "event:/test/tone"; });
        });
        ASSERT_TRUE(Scenes::Start("mix"));
        Time::SetScale(1);
    }
    void TearDown() override {
        Time::SetScale(1);
        Loop::Reset();
        soundevents::SoundEvents::Reset();
        AudioBus::Master().ResetLevels();
        EngineTest::TearDown();
    }
    static Bus& Mixer() { return *Bus::instance; }
    static soundevents::SoundEmitter& Tone() { return *FindByName("tone")->Get<soundevents::SoundEmitter>(); }
};

}  // namespace

TEST_F(CarAudioMixTest, SliderVolumesMapToDecibelsAndReachTheBuses) {
    struct Case {
        float slider, decibels;
    };
    // The slider is clamped to 0..1 and then mapped linearly onto -80..0 dB: 0.5 gives -80 + 0.5 *
    // 80 = -40, while 1.7 gives 0 and -0.1 gives -80.
    for (Case c : {Case{0.5f, -40}, Case{1.7f, 0}, Case{-0.1f, -80}, Case{0, -80}, Case{1, 0}}) {
        Mixer().SetVolume01(c.slider);
        EXPECT_FLOAT_EQ(Mixer().busVolume, c.decibels) << c.slider;
        EXPECT_FLOAT_EQ(Mixer().busNoPitchVolume, c.decibels) << c.slider;
    }
    // Decibels become an amplitude factor: 10^(-80 / 20) = 0.0001, so the lowest setting is very
    // quiet but not exactly zero.
    EXPECT_FLOAT_EQ(Bus::decitbelToLinear(-80), 0.0001f);
    Mixer().SetVolume(-80);
    // The gains are read after a frame, which gives the mixer its chance to pass the new volume on
    // to the buses.
    Loop::Frame(kFrame);
    EXPECT_FLOAT_EQ(soundevents::SoundEvents::Bus("bus:/")->gain, 0.0001f);
    EXPECT_FLOAT_EQ(soundevents::SoundEvents::Bus("bus:/New Port/NoPitch")->gain, 0.0001f);
}

TEST_F(CarAudioMixTest, TheGamePitchIsHalfTheTimeScale) {
    for (float scale : {1.0f, 0.2f, 0.0f}) {
        Time::SetScale(scale);
        Loop::Frame(kFrame);
        EXPECT_FLOAT_EQ(soundevents::SoundEvents::GlobalParameter("MainPitch", -1), scale * 0.5f) << scale;
    }
}

TEST_F(CarAudioMixTest, TunnelReverbHoldsUntilTheLastZoneIsLeft) {
    Object& a = NewObject("tunnel a");
    Object& b = NewObject("tunnel b");
    Collider& first = a.Add<BoxCollider>();
    Collider& second = b.Add<BoxCollider>();
    reverbZone& keeper = *reverbZone::instance;
    keeper.OnTriggerReverb(first);
    // Entering the same zone twice holds it once, so a single exit is enough to leave it.
    keeper.OnTriggerReverb(first);
    EXPECT_EQ(keeper.reverbZones.size(), 1u);
    keeper.OnTriggerReverb(second);
    keeper.OffTriggerReverb(first);
    // The first zone is gone but the second still holds the car, so the tunnel level must stay.
    EXPECT_FLOAT_EQ(Mixer().reverbVolume, Bus::TunnelReverbDecibels);
    keeper.OffTriggerReverb(second);
    EXPECT_FLOAT_EQ(Mixer().reverbVolume, Bus::OpenAirReverbDecibels);
    keeper.OffTriggerReverb(second);  // leaving one it never held
    keeper.OnTriggerReverb(first);
    keeper.repair();
    EXPECT_TRUE(keeper.reverbZones.empty());
    EXPECT_FLOAT_EQ(Mixer().reverbVolume, Bus::OpenAirReverbDecibels);
}

TEST_F(CarAudioMixTest, ANewMixerTakesTheSavedVolumeForBothBusesAndTheRestore) {
    struct Case {
        float saved, decibels;
    };
    for (Case c : {Case{0, -80}, Case{0.5f, -40}, Case{1, 0}}) {
        Object& context = NewObject("---[GameContext]---");
        // The progress with the saved volume has to be in place before the mixer is added, because
        // the mixer takes its starting level from it.
        context.Add<GameContext>().PlayerProgressService = context.Add<PlayerProgressService>([&](auto& service) {
            service.Progress = std::make_unique<PlayerProgress>();
            service.Progress->SettingsData.globalVolume = c.saved;
        });
        Object& mixer = NewObject("second mixer");
        Bus& bus = mixer.Add<Bus>();
        Loop::Frame(kFrame);
        EXPECT_FLOAT_EQ(bus.busVolume, c.decibels) << c.saved;
        EXPECT_FLOAT_EQ(bus.busNoPitchVolume, c.decibels) << "the no-pitch bus before any pause, " << c.saved;
        // A resume sets the volume to this field, so it must hold the saved level from the start.
        // Left at 0 dB, a player who saved 0.5 would hear full volume after the first pause
        // instead of -40 dB.
        EXPECT_FLOAT_EQ(bus.volumeSaved, c.decibels) << c.saved;
        bus.SetVolume(Bus::MuteDecibels);  // a pause, then the resume
        bus.SetVolume(bus.volumeSaved);
        EXPECT_FLOAT_EQ(bus.busVolume, c.decibels) << "a resume plays no louder than saved, " << c.saved;
        // Both objects go, and a frame runs, before the next case builds its own; otherwise two
        // contexts with different saved volumes would exist side by side.
        Destroy(context);
        Destroy(mixer);
        Loop::Frame(kFrame);
    }
}

TEST_F(CarAudioMixTest, TheGnomeHoleFlagHoldsWhileAnyZoneRemainsAndClearsWithTheLast) {
    Collider& hole = NewObject("gnome hole").Add<BoxCollider>();
    Collider& tunnel = NewObject("tunnel").Add<BoxCollider>();
    reverbZone& keeper = *reverbZone::instance;
    // The keeper recognises a gnome hole only by this list; the tunnel is left out, so entering it
    // does not raise the flag.
    keeper.gnomeZones = {Ref<Collider>(hole)};
    std::vector<bool> told;
    // The event is static and the handler writes to a local vector, so it must be removed by the
    // same key before the test returns.
    reverbZone::OnGnomeHole.Add(&keeper, [&](bool inside) { told.push_back(inside); });

    keeper.OnTriggerReverb(tunnel);
    keeper.OnTriggerReverb(hole);
    EXPECT_TRUE(keeper.inGnomeHole);
    keeper.OffTriggerReverb(hole);  // back in the tunnel around it
    EXPECT_TRUE(keeper.inGnomeHole) << "another zone still holds the car";
    keeper.OffTriggerReverb(tunnel);  // out in the open air
    EXPECT_FALSE(keeper.inGnomeHole);
    EXPECT_FLOAT_EQ(Mixer().reverbVolume, Bus::OpenAirReverbDecibels);

    keeper.OnTriggerReverb(hole);
    keeper.repair();
    EXPECT_FALSE(keeper.inGnomeHole);
    // Listeners hear changes only: entering the hole, leaving the last zone, entering again, and
    // the repair. Entering the tunnel and stepping from the hole back into it report nothing.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
    reverbZone::OnGnomeHole.RemoveAll(&keeper);
}

TEST_F(CarAudioMixTest, ABindingRemembersWhatWasAskedBeforeTheSoundExists) {
    SoundEventBinding binding;
    binding.Bind(&Tone());
    EXPECT_FALSE(binding.IsValid());
    binding.SetVolume(0.3f);
    binding.SetParameter("RPM", 3000);
    // The second value replaces the first under the same name, so one entry is kept and the sound
    // starts with 4000.
    binding.SetParameter("RPM", 4000);
    EXPECT_EQ(binding.CachedParameters().size(), 1u);
    binding.Start();
    ASSERT_TRUE(binding.IsValid());
    EXPECT_FLOAT_EQ(binding.Instance()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(binding.Instance()->Parameter("RPM"), 4000);
    EXPECT_TRUE(binding.IsPlaying());
}

TEST_F(CarAudioMixTest, PlayingAtAVolumeLeavesTheRememberedOneWhenTheSoundIsNew) {
    SoundEventBinding binding;
    binding.Bind(&Tone());
    binding.SetVolume(0);
    // The binding has no sound yet, so the volume of 1 goes to the new instance while the
    // remembered 0 stays as it was.
    binding.Play(1);
    ASSERT_TRUE(binding.IsValid());
    EXPECT_FLOAT_EQ(binding.Instance()->Volume(), 1);
    EXPECT_FLOAT_EQ(binding.CachedVolume(), 0);
    binding.Play(0.5f);  // now valid: the volume is remembered too
    EXPECT_FLOAT_EQ(binding.CachedVolume(), 0.5f);
}

TEST_F(CarAudioMixTest, AnAudioCheckerPlayedTwiceReportsOnce) {
    AudioChecker& checker =
        NewObject("checker").Add<AudioChecker>([](AudioChecker& c) { c.soundEventPath = "event:/test/tone"; });
    int completed = 0;
    checker.OnComplete.Add(&checker, [&] { ++completed; });
    checker.Play();
    Loop::Frame(kFrame);
    checker.Play();
    // Thirty frames are half a second, far longer than the tone, so a second completion would have
    // time to show up.
    for (int i = 0; i < 30; ++i) Loop::Frame(kFrame);
    EXPECT_EQ(completed, 1);
}
