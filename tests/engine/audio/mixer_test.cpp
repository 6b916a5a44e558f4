/*
 * Plays generated tones through voices and buses, renders the mix and measures its level,
 * frequency and largest sample step. Most tests render a short stretch and throw it away before
 * measuring, so that a voice's start or a gliding gain does not count. Voices, buses and the
 * listener can be changed between renders, and the next render shows the effect. The last fixture
 * opens outputs that nobody hears, where playing state, callback counts and warnings are checked
 * instead of samples.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/seamless_loop.h"
#include "engine/audio/sound_buffer.h"
#include "engine/audio/sound_probe.h"
#include "engine/audio/voice.h"
#include "engine/scene/loop.h"
#include "engine/scene/scene.h"

using namespace engine;
using namespace sound_probe;

namespace {

using MixerTest = LoopbackTest;

// A mono buffer at the mix's own rate. With a whole frequency and a length of one second it holds
// whole cycles, 440 of them for Tone(440, 1), so a looping voice wraps where the sine starts again
// and adds no click of its own.
std::shared_ptr<SoundBuffer> Tone(float frequency, float seconds, float amplitude = 0.5f) {
    return SoundBuffer::FromFloat(Sine(frequency, seconds, amplitude), 1, kRate);
}

TEST_F(MixerTest, PitchScalesTheFundamental) {
    struct Case {
        float pitch;
        float expectedHz;
    };
    for (Case c : {Case{1, 440}, Case{1.5f, 660}, Case{0.5f, 220}, Case{2, 880}}) {
        Voice voice;
        voice.SetBuffer(Tone(440, 1));
        voice.loop = true;
        voice.pitch = c.pitch;
        voice.Play();
        Render(0.05f);  // past the start
        float measured = Render(0.5f).Frequency();
        // One per cent either way: pitch 1.5 turns 440 Hz into 660 Hz, and 653.4 to 666.6 passes.
        EXPECT_NEAR(measured, c.expectedHz, c.expectedHz * 0.01f) << "pitch " << c.pitch;
    }
}

TEST_F(MixerTest, SixteenBitAndStereoBuffersPlayAtTheirOwnRate) {
    std::vector<float> floats = Sine(300, 0.5f, 0.5f, 24000);
    std::vector<int16_t> shorts(floats.size() * 2);
    // Writes each sample to left and right in turn, so 12000 mono samples become 24000 shorts.
    // Frames() must still be 12000, since a frame is one sample for each channel.
    for (size_t i = 0; i < floats.size(); ++i) shorts[2 * i] = shorts[2 * i + 1] = int16_t(floats[i] * 32767);
    Voice voice;
    voice.SetBuffer(SoundBuffer::FromInt16(shorts, 2, 24000));
    ASSERT_EQ(voice.Buffer()->Frames(), int(floats.size()));
    voice.Play();
    Render(0.05f);
    Take take = Render(0.3f);
    // The buffer's rate is half that of the mix. Played as if it were 48000 Hz, the tone would
    // come out at 600 Hz.
    EXPECT_NEAR(take.Frequency(), 300, 3);
    EXPECT_GT(Take::Rms(take.right), 0.1f);
}

TEST_F(MixerTest, MutedBusIsSilentAndNestedBusesMultiply) {
    AudioBus& sfx = AudioBus::Master().Child("SFX");
    // A child of the SFX bus, so a voice here passes through both gains: 0.5 * 0.5 leaves a
    // quarter of the full level.
    AudioBus& crashes = sfx.Child("Crashes");
    Voice voice;
    voice.SetBuffer(Tone(500, 1));
    voice.loop = true;
    voice.bus = crashes;
    voice.Play();
    Render(0.05f);
    float full = Take::Rms(Render(0.2f).left);
    ASSERT_GT(full, 0.1f);

    sfx.gain = 0.5f;
    crashes.gain = 0.5f;
    Render(0.05f);  // the mixer glides to a new gain
    EXPECT_NEAR(Take::Rms(Render(0.2f).left), full * 0.25f, full * 0.02f);

    sfx.muted = true;
    Render(1.5f);  // the room's echo of what played dies away
    EXPECT_LT(Render(0.2f).Peak(), 1e-5f) << "a muted parent silences its children (below -100 dB)";
    EXPECT_TRUE(voice.Playing()) << "muting silences, it does not stop";

    sfx.muted = false;
    Render(0.05f);
    // Neither gain was touched by the muting, so the voice is heard again without another Play.
    EXPECT_GT(Take::Rms(Render(0.2f).left), 0.0f);
}

TEST_F(MixerTest, ThirtyTwoLoudVoicesNeverClip) {
    std::vector<std::unique_ptr<Voice>> voices;
    // The tones run from 110 to 327 Hz in steps of 7 Hz. They fall back into phase every 1/7 s, so
    // the second measured below meets the worst sum several times, not just at the start.
    for (int i = 0; i < 32; ++i) {
        auto voice = std::make_unique<Voice>();
        // Full-scale tones in phase at first: summed raw they would reach 32.
        voice->SetBuffer(Tone(110.0f + 7.0f * float(i), 1, 1.0f));
        voice->loop = true;
        voice->gain = 1;
        voice->Play();
        voices.push_back(std::move(voice));
    }
    // The loudest block counts for both measures. Peak looks at both channels, while the RMS is
    // taken from the left one alone.
    float peak = 0, rms = 0;
    for (int block = 0; block < 10; ++block) {
        Take take = Render(0.1f);
        peak = std::max(peak, take.Peak());
        rms = std::max(rms, Take::Rms(take.left));
    }
    // Full scale, give or take the limiter's float rounding: a thirtieth of one 16-bit step.
    constexpr float kFullScale = 1.0f + 1e-6f;
    EXPECT_LE(peak, kFullScale) << std::setprecision(9) << peak;
    EXPECT_GT(rms, 0.25f) << "limited, not silenced";
}

TEST_F(MixerTest, LoopWrapsWithoutAClick) {
    // 0.1037 s of 440 Hz ends mid-cycle: the raw wrap jumps; the seamless one continues.
    std::vector<float> raw = Sine(440, 0.1037f, 0.8f);
    // A sine is steepest where it crosses zero, at amplitude * 2π * frequency / rate per sample:
    // here 0.8 * 2π * 440 / 48000, about 0.046. The raw loop has 4977 samples, or 45.62 cycles, so
    // it jumps from about -0.52 back to 0 at the wrap, some eleven times that step.
    float smoothStep = 0.8f * 2 * std::numbers::pi_v<float> * 440 / kRate;  // steepest step of the sine itself
    // Renders a little before measuring, so that the voice's start is not taken for a click, and
    // stops the voice before the next loop is tried.
    auto loopedStep = [&](const std::vector<float>& samples) {
        Voice voice;
        voice.SetBuffer(SoundBuffer::FromFloat(samples, 1, kRate));
        voice.loop = true;
        voice.Play();
        Render(0.01f);
        float step = Render(0.5f).LargestStep();  // four wraps
        voice.Stop();
        return step;
    };
    EXPECT_GT(loopedStep(raw), 4 * smoothStep) << "the test hears a click when there is one";
    EXPECT_LT(loopedStep(SeamlessLoop(raw, 1, kRate / 100)), 1.5f * smoothStep);
}

TEST_F(MixerTest, SpatialVoicesPanAndFadeWithDistance) {
    Audio::ReverbBus().muted = true;  // the dry sound alone: a room's echo comes from everywhere
    // Returns the left and right level of a looping tone at `at`. The voice lives only as long as
    // the call, so that one position is not mixed with the next.
    auto measure = [&](Vec3 at) {
        Voice voice;
        voice.SetBuffer(Tone(400, 1));
        voice.loop = true;
        voice.spatial = true;
        voice.position = at;
        voice.referenceDistance = 1;
        voice.Play();
        Render(0.05f);
        Take take = Render(0.2f);
        return std::pair{Take::Rms(take.left), Take::Rms(take.right)};
    };
    auto [nearLeft, nearRight] = measure({3, 0, 0});
    EXPECT_GT(nearRight, 2 * nearLeft) << "+x is to the right of a listener facing +z";
    auto [behindLeft, behindRight] = measure({-3, 0, 0});
    EXPECT_GT(behindLeft, 2 * behindRight);
    auto [farLeft, farRight] = measure({12, 0, 0});
    // Beyond the reference distance of 1 m the gain is reference / distance: 1/3 at 3 m and 1/12
    // at 12 m, a ratio of 0.25.
    EXPECT_NEAR(farRight / nearRight, 3.0f / 12.0f, 0.05f) << "inverse distance";
    // The listener stays turned from here on, so the measurements that expect it to face +z come
    // first.
    Audio::SetListener({0, 0, 0}, AngleAxis(180, kUp));
    auto [turnedLeft, turnedRight] = measure({3, 0, 0});
    EXPECT_GT(turnedLeft, 2 * turnedRight) << "turned round, the sound is on the left";
}

TEST_F(MixerTest, AVoiceChangedWhilePlayingIsHeardAsItIsNow) {
    Audio::ReverbBus().muted = true;
    Voice voice;
    voice.SetBuffer(Tone(400, 1));
    voice.loop = true;
    voice.spatial = true;
    voice.position = {3, 0, 0};
    voice.referenceDistance = 1;
    voice.Play();
    // Measures the same playing voice again without calling Play, so a difference between two
    // calls comes from the property changed in between.
    auto heard = [&] {
        Render(0.05f);  // the change takes hold
        Take take = Render(0.1f);
        return std::pair{Take::Rms(take.left), Take::Rms(take.right)};
    };
    auto [rightLeft, rightRight] = heard();
    EXPECT_GT(rightRight, 2 * rightLeft);
    // Each change alone, the rest left as the mixer was last told.
    voice.position = {-3, 0, 0};
    auto [movedLeft, movedRight] = heard();
    EXPECT_GT(movedLeft, 2 * movedRight) << "moved to the left";
    // At 3 m the gain goes from 1/3 to 3/3, so the sound becomes three times as loud without
    // moving.
    voice.referenceDistance = 3;
    auto [nearerLeft, nearerRight] = heard();
    EXPECT_NEAR(nearerLeft / movedLeft, 3.0f, 0.3f) << "full gain out to 3 m";
    voice.spatial = false;
    auto [flatLeft, flatRight] = heard();
    EXPECT_NEAR(flatLeft, flatRight, 0.05f * flatLeft) << "heard straight, in the middle";
    voice.gain = 0;
    EXPECT_LT(heard().first, 1e-4f);
    voice.gain = 1;
    voice.spatial = true;  // back where it was, at its last place and distance
    auto [backLeft, backRight] = heard();
    EXPECT_NEAR(backLeft, nearerLeft, 0.1f * nearerLeft);
    EXPECT_GT(backLeft, 2 * backRight);
}

TEST_F(MixerTest, ReverbTailFollowsTheReverbBus) {
    // The tone lasts 0.05 s and the first render covers 0.1 s, so the 0.4 s measured afterwards
    // holds no dry sound, only what the reverb adds.
    auto tailAfterClick = [&] {
        Voice voice;
        voice.SetBuffer(Tone(700, 0.05f, 0.9f));
        voice.Play();
        Render(0.1f);  // the click and a little after
        return Take::Rms(Render(0.4f).left);
    };
    Audio::SetReverb(ReverbSettings::Tunnel());
    Audio::ReverbBus().gain = DecibelsToLinear(10);
    float tunnel = tailAfterClick();
    EXPECT_GT(tunnel, 1e-3f) << "a tunnel rings on";
    // The reverb keeps its tunnel settings and only the level of its return drops, from +10 dB to
    // -11.4 dB. That is a factor of about 11.7 in amplitude, of which the check asks for no more
    // than two.
    Audio::ReverbBus().gain = DecibelsToLinear(-11.4f);
    float open = tailAfterClick();
    EXPECT_LT(open, tunnel * 0.5f);
    Audio::ReverbBus().muted = true;
    EXPECT_EQ(tailAfterClick(), 0.0f) << "without the return only the dry sound is heard";
}

TEST_F(MixerTest, StreamPlaysWhatItsCallbackFills) {
    // Kept outside the callback so that each refill carries on where the last one ended; starting
    // again from 0 would put a step at each join. It is declared before the voice, and so outlives
    // the voice whose callback refers to it.
    double phase = 0;
    Voice voice;
    voice.SetStream(
        [&](std::span<float> out, int channels, int rate) {
            for (size_t i = 0; i < out.size(); ++i) {
                out[i] = 0.5f * float(std::sin(phase));
                phase += 2 * std::numbers::pi * 250 / rate;
            }
        },
        1, kRate);
    voice.Play();
    // The pieces are joined into one take, so the step and frequency checks also cover the seams
    // between renders.
    Take all;
    for (int i = 0; i < 20; ++i) {  // many refills, as frames would do
        Take piece = Render(0.02f);
        all.left.insert(all.left.end(), piece.left.begin(), piece.left.end());
    }
    EXPECT_NEAR(all.Frequency(), 250, 5);
    // The steepest step of this sine is 0.5 * 2π * 250 / 48000, about 0.016, and half as much
    // again is allowed. A gap that cut the tone off near its crest would show a jump of almost
    // 0.5.
    EXPECT_LT(all.LargestStep(), 0.5f * 2 * 3.1416f * 250 / kRate * 1.5f) << "chunks join without gaps";
    EXPECT_TRUE(voice.Playing());
}

TEST_F(MixerTest, AStreamNobodyCanHearIsNotFilledUntilItCanBe) {
    int fills = 0;
    double phase = 0;
    Voice voice;
    voice.SetStream(
        [&](std::span<float> out, int, int rate) {
            ++fills;
            for (float& sample : out) {
                sample = 0.5f * float(std::sin(phase));
                phase += 2 * std::numbers::pi * 250 / rate;
            }
        },
        1, kRate);
    AudioBus& quiet = AudioBus::Master().Child("Quiet");
    voice.bus = &quiet;
    // Two ways to be inaudible: the voice's own gain is 0, or that of the bus it plays on.
    for (auto [voiceGain, busGain] : {std::pair{0.0f, 1.0f}, std::pair{1.0f, 0.0f}}) {
        // Both gains are written before the next Play or Render, so the moment between the two
        // writes in which both are 1 is never mixed. If it were, `fills` would no longer be 0.
        voice.gain = voiceGain;
        quiet.gain = busGain;
        voice.Play();
        EXPECT_EQ(Render(0.3f).Peak(), 0.0f);
        EXPECT_EQ(fills, 0) << "voice gain " << voiceGain << ", bus gain " << busGain;
    }
    voice.gain = 1;
    // No new Play is needed: the voice has counted as playing all along, and its callback starts
    // to be called once both gains are up.
    quiet.gain = 1;
    Render(0.1f);  // the silence queued ahead plays out
    EXPECT_NEAR(Render(0.3f).Frequency(), 250, 5);
    EXPECT_GT(fills, 0);
}

TEST_F(MixerTest, RendersPiecesOfAnyLengthAsOneStream) {
    Audio::SetReverb(ReverbSettings::Tunnel());
    Voice voice;
    voice.SetBuffer(Tone(330, 1, 0.8f));
    voice.loop = true;
    voice.Play();
    Take all;
    std::vector<float> piece;
    for (int i = 0; i < 200; ++i) {
        // Two uneven lengths, 304 frames a pair and 30400 in all, about 0.63 s. The Render helper
        // is not used because it mixes in equal pieces of 480 frames.
        size_t frames = i % 2 ? 91 : 213;  // frame lengths vary from frame to frame
        piece.assign(frames * 2, 0);
        Audio::Update();
        Audio::Render(piece);
        for (size_t f = 0; f < frames; ++f) all.left.push_back(piece[2 * f]);
    }
    EXPECT_NEAR(all.Frequency(), 330, 3.3f);
    EXPECT_LT(all.LargestStep(), 2 * 0.8f * 2 * 3.1416f * 330 / kRate) << "no sample lost or repeated at the seams";
}

TEST_F(MixerTest, OneShotEndsAndFreesItsSource) {
    Voice voice;
    voice.SetBuffer(Tone(300, 0.1f));
    voice.Play();
    EXPECT_TRUE(voice.Playing());
    Render(0.2f);
    Audio::Update();
    EXPECT_FALSE(voice.Playing());
    voice.Play();
    EXPECT_TRUE(voice.Playing()) << "a finished voice can play again";
}

TEST_F(MixerTest, ASuspendedMixerIsSilentAndCarriesOnWhereItWasHeld) {
    Voice voice;
    voice.SetBuffer(Tone(300, 0.5f));
    voice.Play();
    Render(0.2f);
    // Render updates before each piece and not after the last one, so this call brings the voice's
    // state up to the end of what was mixed.
    Audio::Update();
    float heldAt = voice.PlaybackSeconds();
    EXPECT_NEAR(heldAt, 0.2f, 0.01f);
    Audio::SuspendMixer();
    // The hold lasts 1 s while only 0.3 s of the sound is left, so a voice that ran on unheard
    // would have ended by now.
    EXPECT_EQ(Take::Rms(Render(1).left), 0) << "nothing is heard while held";
    Audio::Update();
    EXPECT_TRUE(voice.Playing()) << "a held voice does not run out";
    EXPECT_NEAR(voice.PlaybackSeconds(), heldAt, 1e-3f);
    Audio::ResumeMixer();
    Take after = Render(0.2f);
    EXPECT_GT(Take::Rms(after.left), 0.1f);
    EXPECT_NEAR(after.Frequency(), 300, 6);
    // With the 0.2 s above this makes 0.4 s since the mixer resumed, more than the 0.3 s that
    // remained.
    Render(0.2f);
    Audio::Update();
    EXPECT_FALSE(voice.Playing()) << "the rest of it played after the hold: 0.2 + 0.3 s";

    Audio::SuspendMixer();
    Loop::Reset();
    EXPECT_FALSE(Audio::MixerSuspended()) << "a new game starts with the mixer running";
}

TEST_F(MixerTest, BeyondTheMixersVoicesSoundsAreDroppedWithOneWarning) {
    // One buffer shared by all the voices, so it is the number of voices that reaches a limit
    // here.
    auto click = Tone(800, 0.2f);
    std::vector<std::unique_ptr<Voice>> voices;
    for (int i = 0; i < 400; ++i) {  // more than the mixer has
        voices.push_back(std::make_unique<Voice>());
        voices.back()->SetBuffer(click);
        voices.back()->Play();
    }
    int playing = 0;
    // Counted before anything is rendered, so no click has had time to end: a voice that is not
    // playing was refused when it was started.
    for (auto& voice : voices) playing += voice->Playing() ? 1 : 0;
    EXPECT_GE(playing, 32);
    EXPECT_LT(playing, 400);
    EXPECT_EQ(testing_support::WarningLines().size(), 1u);
    // Destroys all but the first ten voices, which leaves room for the late one.
    voices.resize(10);  // freed voices give their sources back
    Voice late;
    late.SetBuffer(click);
    late.Play();
    EXPECT_TRUE(late.Playing());
    EXPECT_LE(Render(0.1f).Peak(), 1.0f + 1e-6f);
}

// Leaves opening the audio to each test, since they need different outputs, and closes it before
// the engine itself is torn down.
class NoDeviceTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        Audio::Close();
        EngineTest::TearDown();
    }
};

TEST_F(NoDeviceTest, RunsSilentlyAndSaysSoOnce) {
    // Open reports the failure but still leaves the audio open and inaudible, so game code can go
    // on playing voices.
    EXPECT_FALSE(Audio::Open({.output = Audio::Output::Device, .deviceName = "no such sound card"}));
    EXPECT_TRUE(Audio::IsOpen());
    EXPECT_FALSE(Audio::Audible());
    Scenes::Register("Silent", [](Scene&) {});
    Scenes::Start("Silent");
    std::vector<std::unique_ptr<Voice>> voices;
    for (int i = 0; i < 40; ++i) {
        auto voice = std::make_unique<Voice>();
        voice->SetBuffer(SoundBuffer::FromFloat(Sine(200, 0.25f, 0.5f, 8000), 1, 8000));
        voice->Play();
        voices.push_back(std::move(voice));
    }
    EXPECT_TRUE(voices[0]->Playing());
    // Nothing is rendered here; the frames alone move the voices on. Thirty of them make 0.5 s,
    // twice the length of each sound.
    for (int frame = 0; frame < 30; ++frame) Loop::Frame(1.0 / 60);
    EXPECT_FALSE(voices[0]->Playing()) << "silent sounds still end on time";
    ASSERT_EQ(testing_support::WarningLines().size(), 1u);
    EXPECT_NE(testing_support::WarningLines()[0].find("no sound device"), std::string::npos);
}

TEST_F(NoDeviceTest, StreamsPlayOnWithoutRunningTheirGenerators) {
    Audio::Open({.output = Audio::Output::Silent});
    Scenes::Register("Silent", [](Scene&) {});
    Scenes::Start("Silent");
    int fills = 0;
    Voice stream;
    // The callback only counts its calls and leaves `out` as it is, because it should not be
    // called at all.
    stream.SetStream([&](std::span<float> out, int, int) { ++fills; }, 1, Audio::SampleRate());
    stream.Play();
    for (int frame = 0; frame < 30; ++frame) Loop::Frame(1.0 / 60);
    EXPECT_TRUE(stream.Playing()) << "a stream that nobody hears still plays";
    EXPECT_EQ(fills, 0) << "a mix that is thrown away needs no samples";
}

}  // namespace
