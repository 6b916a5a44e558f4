/*
 * Plays sound events through the loopback mix and measures what comes out: frequency, level, left
 * against right, and the state an instance reports. A test registers an event under a path or uses
 * the fixture's engine, starts it, and moves time on with Step, which updates the events and then
 * renders the same stretch of sound. The registry is reached through static calls, so the fixture
 * resets it before and after each test. Where a parameter changes, a short stretch is rendered
 * first and the next one is measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/sound_buffer.h"
#include "engine/audio/sound_probe.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "packages/soundevents/sound_emitter.h"
#include "packages/soundevents/sound_events.h"

using namespace engine;
using namespace sound_probe;
using namespace soundevents;

namespace {

// What the engine event sounds at when both its drives give a pitch of 1, at 1000 RPM with
// MainPitch at its default.
constexpr float kEngineBaseHz = 220;

/// A sine synthesiser at a fixed frequency, or at one read from a parameter each stretch.
std::function<Synth()> SineSynth(float hz, std::string frequencyParameter = "") {
    // The outer function is a factory: each synth it makes carries its own phase, so two instances
    // never share a place in the wave.
    return [hz, frequencyParameter] {
        return [hz, frequencyParameter, phase = 0.0](std::span<float> out, const SynthContext& context) mutable {
            double frequency = frequencyParameter.empty() ? hz : context.parameter(frequencyParameter);
            for (float& sample : out) {
                sample = 0.5f * static_cast<float>(std::sin(phase));
                // The phase carries over from one stretch to the next, so the wave has no jump at
                // the seams or when the frequency changes. Wrapping at a full turn keeps the
                // number small however long it plays.
                phase = std::fmod(phase + 2 * std::numbers::pi * frequency / context.sampleRate, 2 * std::numbers::pi);
            }
        };
    };
}

class SoundEventsTest : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        SoundEvents::Reset();
        // The two drives multiply. RPM runs from pitch 1 at 1000 to 4 at 4000; MainPitch gives 1
        // at its default of 0.5, leaving the pitch alone until a test lowers it.
        SoundEvents::Register({.path = "event:/car/engine",
                               .bus = "bus:/SFX/Car",
                               .synth = SineSynth(kEngineBaseHz),
                               .spatial = false,
                               .drives = {{.parameter = "RPM", .pitch = {{1000, 1}, {4000, 4}}},
                                          {.parameter = "MainPitch", .pitch = {{0, 0.5f}, {0.5f, 1}}}},
                               .defaults = {{"MainPitch", 0.5f}}});
    }
    void TearDown() override {
        SoundEvents::Reset();
        LoopbackTest::TearDown();
    }
    /// One frame of the game's sound: events, then the mix.
    static Take Step(float seconds) {
        // Events come first, so that a parameter set just before the call reaches the sound
        // rendered in it.
        SoundEvents::Update(seconds);
        return Render(seconds);
    }
};

TEST_F(SoundEventsTest, PitchFollowsTheRpmParameter) {
    Ref<EventInstance> engineSound = SoundEvents::Create("event:/car/engine");
    ASSERT_TRUE(engineSound);
    engineSound->Start();
    struct Case {
        float rpm;
        float expectedHz;
    };
    // Between its points the curve is linear: 2000 rpm gives pitch 2, or 440 Hz. Beyond them it
    // holds the end value, so 6000 sounds like 4000 and 500 like 1000.
    for (Case c :
         {Case{1000, 220}, Case{2000, 440}, Case{3000, 660}, Case{4000, 880}, Case{6000, 880}, Case{500, 220}}) {
        engineSound->SetParameter("RPM", c.rpm);
        Step(0.05f);
        float measured = Step(0.5f).Frequency();
        EXPECT_NEAR(measured, c.expectedHz, c.expectedHz * 0.01f) << "at " << c.rpm << " rpm";
    }
    // The global value must reach an instance that is already playing: at 2000 rpm, 220 x 2 x 0.5
    // = 220 Hz.
    SoundEvents::SetGlobalParameter("MainPitch", 0);  // slow motion halves every pitch it drives
    engineSound->SetParameter("RPM", 2000);
    Step(0.05f);
    EXPECT_NEAR(Step(0.5f).Frequency(), 220, 2.2f);
}

TEST_F(SoundEventsTest, SynthReadsParametersWhileItPlays) {
    // Two firings per turn: rpm / 60 x 2 Hz.
    SoundEvents::Register({.path = "event:/car/idle",
                           .synth =
                               [] {
                                   return [phase = 0.0](std::span<float> out, const SynthContext& context) mutable {
                                       // Read afresh for each stretch, so a change is heard
                                       // without restarting the event: 3000 rpm is 3000 / 60 x 2 =
                                       // 100 Hz, and 6000 is 200 Hz.
                                       double hz = context.parameter("RPM") / 60 * 2;
                                       for (float& sample : out) {
                                           sample = 0.5f * float(std::sin(phase));
                                           phase += 2 * std::numbers::pi * hz / context.sampleRate;
                                       }
                                   };
                               },
                           .spatial = false});
    Ref<EventInstance> idle = SoundEvents::Create("event:/car/idle");
    idle->SetParameter("RPM", 3000);
    idle->Start();
    Step(0.1f);
    EXPECT_NEAR(Step(0.5f).Frequency(), 100, 2);
    idle->SetParameter("RPM", 6000);
    Step(0.1f);
    EXPECT_NEAR(Step(0.5f).Frequency(), 200, 3);
}

TEST_F(SoundEventsTest, MutedBusIsSilent) {
    Ref<EventInstance> engineSound = SoundEvents::Create("event:/car/engine");
    engineSound->SetParameter("RPM", 1000);
    engineSound->Start();
    Step(0.05f);
    // The engine must be heard first, or the silence checked below would prove nothing.
    ASSERT_GT(Take::Rms(Step(0.2f).left), 0.05f);
    // The event plays on SFX/Car, so this also shows that muting a bus silences the ones under it.
    SoundEvents::Bus("bus:/SFX")->muted = true;
    Step(1.5f);  // the reverb's tail of what played dies away
    EXPECT_LT(Step(0.2f).Peak(), 1e-5f);
    EXPECT_TRUE(engineSound->Playing()) << "a muted bus silences without stopping";
    SoundEvents::Bus("bus:/SFX")->muted = false;
    // -80 dB is a gain of 0.0001, so even a peak of 1 comes out well below the 0.001 allowed.
    SoundEvents::Bus("bus:/")->gain = DecibelsToLinear(-80);
    Step(0.1f);
    EXPECT_LT(Step(0.2f).Peak(), 1e-3f) << "-80 dB on the master is all but silent";
    EXPECT_EQ(SoundEvents::Bus("bus:/SFX/Car"), &AudioBus::Master().Child("SFX").Child("Car"));
    EXPECT_EQ(SoundEvents::Bus("bus:/Reverb"), &Audio::ReverbBus()) << "the reverb's return";
    // A path that does not name a bus gives null rather than some default bus.
    EXPECT_EQ(SoundEvents::Bus("event:/car/engine"), nullptr);
}

TEST_F(SoundEventsTest, StopFadesOutThenReadsStopped) {
    Ref<EventInstance> engineSound = SoundEvents::Create("event:/car/engine");
    engineSound->SetParameter("RPM", 1000);
    engineSound->Start();
    EXPECT_EQ(engineSound->State(), PlaybackState::Starting);
    Step(0.1f);
    EXPECT_EQ(engineSound->State(), PlaybackState::Playing);
    float before = Take::Rms(Step(0.05f).left);
    engineSound->Stop();  // 0.15 s fade
    EXPECT_EQ(engineSound->State(), PlaybackState::Stopping);
    float during = 0;
    // Three steps of 0.03 s come to 0.09 s, partway through the fade, so the level has dropped but
    // is not yet zero.
    for (int i = 0; i < 3; ++i) during = Take::Rms(Step(0.03f).left);
    EXPECT_LT(during, before * 0.8f);
    EXPECT_GT(during, 0.0f);
    // Four more steps make 0.21 s since the stop, past the end of the fade.
    for (int i = 0; i < 4; ++i) Step(0.03f);
    EXPECT_EQ(engineSound->State(), PlaybackState::Stopped);

    // A stopped instance can be started again; it need not be created anew.
    engineSound->Start();
    Step(0.05f);
    engineSound->Stop(false);
    EXPECT_EQ(engineSound->State(), PlaybackState::Stopped) << "without fade it stops at once";
}

TEST_F(SoundEventsTest, OneShotFreesItselfWhenItEnds) {
    SoundEvents::Register(
        {.path = "event:/ui/click", .buffer = SoundBuffer::FromFloat(Sine(1000, 0.05f), 1, kRate), .spatial = false});
    SoundEvents::PlayOneShot("event:/ui/click");
    EXPECT_EQ(SoundEvents::InstanceCount(), 1);
    // The click lasts 0.05 s, so it is still sounding through this first 0.04 s.
    EXPECT_GT(Step(0.04f).Peak(), 0.1f);
    Step(0.05f);
    // Step updates the events before it renders, so a sound that ran out during the previous step
    // is noticed and freed in this one.
    Step(0.02f);
    EXPECT_EQ(SoundEvents::InstanceCount(), 0);
}

TEST_F(SoundEventsTest, PreRenderedEventRendersOnce) {
    int renders = 0;
    SoundEvents::Register({.path = "event:/world/thunder", .render = [&renders] {
                               ++renders;
                               return SoundBuffer::FromFloat(Sine(60, 0.2f), 1, kRate);
                           }});
    SoundEvents::PlayOneShot("event:/world/thunder", {0, 0, 10});
    SoundEvents::PlayOneShot("event:/world/thunder", {0, 0, 20});
    // The first shot renders the buffer and the second reuses it, although it plays from another
    // place.
    EXPECT_EQ(renders, 1);
    EXPECT_GT(Step(0.1f).Peak(), 0.01f);
}

TEST_F(SoundEventsTest, UnknownEventIsAnErrorAndAnEmptyInstance) {
    // Announced before the call that raises it.
    testing_support::ExpectErrors(1);
    EXPECT_FALSE(SoundEvents::Create("event:/car/horn"));
    // An update after the failed creation must cope with there being no instance.
    SoundEvents::Update(0.1f);
}

TEST_F(SoundEventsTest, EmitterPlaysFromItsObjectAndLetsGoWhenDestroyed) {
    // Unlike the fixture's engine, this event is not marked as non-spatial, since the test listens
    // for its direction.
    SoundEvents::Register({.path = "event:/car/siren", .synth = SineSynth(600), .referenceDistance = 1});
    Scenes::Register("Street", [](Scene&) {});
    Scenes::Start("Street");
    Object& car = NewObject("car");
    car.SetPosition({4, 0, 0});
    // The fields are filled in by a callback because playOnEnable has to be set before the
    // component is enabled; the siren is expected to play as soon as Add returns.
    auto& siren = car.Add<SoundEmitter>([](SoundEmitter& emitter) {
        emitter.event = "event:/car/siren";
        emitter.playOnEnable = true;
    });
    EXPECT_TRUE(siren.Playing());
    Loop::Frame(1.0 / 60);
    Take take = Render(0.2f);
    EXPECT_GT(Take::Rms(take.right), 2 * Take::Rms(take.left)) << "heard from the car, on the right";
    // Taken before the car is destroyed, since the emitter cannot be asked for it afterwards.
    Ref<EventInstance> instance = siren.Instance();
    Destroy(car);
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(instance->State(), PlaybackState::Stopping);
    // A third of a second, longer than the 0.15 s fade.
    for (int i = 0; i < 20; ++i) Step(1.0f / 60);
    // The test still holds this Ref, yet it reads as empty: holding one does not keep an instance
    // alive.
    EXPECT_FALSE(instance) << "released and stopped: freed";
}

}  // namespace

TEST_F(SoundEventsTest, ASynthIsMadeAtNoMoreThanTheMixsRate) {
    int seen = 0;
    SoundEvents::Register({.path = "event:/car/fine",
                           .synth =
                               [&seen] {
                                   return [&seen](std::span<float> out, const SynthContext& context) {
                                       // Notes the rate the synth is really run at. The event asks
                                       // for four times the mix's rate, and the check below
                                       // expects that to be brought down to the mix's own.
                                       seen = context.sampleRate;
                                       std::fill(out.begin(), out.end(), 0.0f);
                                   };
                               },
                           .synthSampleRate = 4 * Audio::SampleRate(),
                           .spatial = false});
    Ref<EventInstance> fine = SoundEvents::Create("event:/car/fine");
    fine->Start();
    Step(0.1f);
    EXPECT_EQ(seen, Audio::SampleRate());
}
