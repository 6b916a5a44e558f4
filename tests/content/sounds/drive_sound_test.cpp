#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_template.h"
#include "content/maps/gridmap.h"
#include "content/sounds/car_audio_rig.h"
#include "content/sounds/car_sounds.h"
#include "content/sounds/spectrum.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/audio/sound_event_binding.h"
#include "game/level/gameplay_manager.h"
#include "game/world/water/river_flow.h"
#include "packages/drive/car_controller.h"
#include "packages/soundevents/sound_events.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr float kFrame = 1.0f / 60;
constexpr int kFrameSamples = kRate / 60;

/// One frame of the car as the test saw it, with the sound mixed during it.
struct FrameLog {
    float time, z, kmh, rpm, skid;
    int gear;
};

/// The proving ground with the car audio, heard through the loopback output.
class DriveSoundTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Audio::Open({.output = Audio::Output::Loopback, .sampleRate = kRate}));
        AudioBus::Master().ResetLevels();
        soundevents::SoundEvents::Reset();
        content::RegisterGridmap();
        content::RegisterCarCatalogue();
        content::RegisterCarTemplates();
        content::RegisterCarSounds();
        content::RegisterEngineEmitterTemplates();
        ASSERT_TRUE(Scenes::Start("one gridmap"));
        Time::SetScale(1);
        car = gameplayManager::instance->car.Get();
        ASSERT_NE(car, nullptr);
        car->externalInput = true;
    }
    void TearDown() override {
        Time::SetScale(1);
        Loop::Reset();
        soundevents::SoundEvents::Reset();
        Audio::Close();
        AudioBus::Master().ResetLevels();
        EngineTest::TearDown();
    }

    /// Runs one frame and mixes its sound.
    void Step() {
        Loop::Frame(kFrame);
        std::vector<float> stereo(kFrameSamples * 2);
        Audio::Render(stereo);
        for (int i = 0; i < kFrameSamples; ++i) sound.push_back(0.5f * (stereo[2 * i] + stereo[2 * i + 1]));
        if (carAudioController* audio = carAudioController::instance.Get())
            for (SoundEmitterId crash : {SoundEmitterId::Crash, SoundEmitterId::CrashFast, SoundEmitterId::CrashSlow})
                if (audio->IsEmitterPlaying(crash)) crashesHeard.emplace(crash, log.size() * kFrame);
        float skid = 0;
        for (int w = 0; w < car->Model().WheelCount(); ++w) skid = std::max(skid, car->Model().Wheel(w).skid);
        log.push_back({static_cast<float>(log.size()) * kFrame, car->Place().Position().z,
                       glm::length(car->Body().Velocity()) * 3.6f, car->Rpm(), skid, car->Gear()});
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) Step();
    }
    std::span<const float> Window(size_t frame, size_t frames) const {
        size_t start = frame * kFrameSamples;
        size_t count = std::min(frames * kFrameSamples, sound.size() - std::min(start, sound.size()));
        return std::span<const float>(sound).subspan(std::min(start, sound.size()), count);
    }

    drive::CarController* car = nullptr;
    std::vector<float> sound;
    std::vector<FrameLog> log;
    std::map<SoundEmitterId, float> crashesHeard;  ///< when each crash sound was first heard, seconds
};

}  // namespace

namespace {

/// Seconds of sound from `from` to `to`.
std::span<const float> Between(const std::vector<float>& sound, float from, float to) {
    auto first = static_cast<size_t>(std::max(from, 0.0f) * kRate);
    auto last = std::min(sound.size(), static_cast<size_t>(std::max(to, from) * kRate));
    return std::span<const float>(sound).subspan(std::min(first, last), last - std::min(first, last));
}

/// The first moment after `from` when the sound's edge (its sample-to-sample change, which the crash's metal and
/// glass fill and the engine hardly does) jumps above `factor` times what it was just before `from`.
float Onset(const std::vector<float>& sound, float from, float factor) {
    constexpr size_t kBlock = kRate / 200;  // 5 ms
    auto edge = [&](size_t start) {
        double sum = 0;
        for (size_t i = start + 1; i < std::min(start + kBlock, sound.size()); ++i)
            sum += double(sound[i] - sound[i - 1]) * (sound[i] - sound[i - 1]);
        return std::sqrt(sum / kBlock);
    };
    auto begin = static_cast<size_t>(from * kRate);
    double before = 0;
    for (size_t b = 0; b < 20; ++b) before = std::max(before, edge(begin - (b + 1) * kBlock));
    for (size_t at = begin; at + kBlock < sound.size(); at += kBlock)
        if (edge(at) > factor * before) return static_cast<float>(at) / kRate;
    return -1;
}

}  // namespace

TEST_F(DriveSoundTest, EngineFollowsTheRpmSkidsSquealAndTheCrashLandsOnTheImpact) {
    constexpr float kSlideFromZ = 345;  // metres down the straight: the slide then carries the car into the wall
    Run(1);
    car->input.throttle = 1;
    while (car->Place().Position().z < kSlideFromZ && log.size() < 60 * 40) Step();
    const float slideAt = log.back().time;
    car->input.throttle = 0;
    car->input.handbrake = 1;
    car->input.steer = 0.4f;  // the wheels turn slowly at this speed: enough lock to slide
    float impactAt = -1, impactKmh = 0;
    for (int i = 0; i < 60 * 10 && log.back().kmh > 5; ++i) {
        float before = log.back().kmh;
        Step();
        if (impactAt < 0 && before - log.back().kmh > 20) {  // km/h lost in one frame: the wall
            impactAt = log.back().time;
            impactKmh = before;
        }
    }
    Run(1);
    std::string path = (std::filesystem::temp_directory_path() / "crumple-drive-and-crash.wav").string();
    spectrum::WriteWav(path, sound, kRate);
    std::printf("wrote %s; slide at %.2f s, impact at %.2f s from %.0f km/h\n", path.c_str(), slideAt, impactAt,
                impactKmh);

    // The engine's firing frequency (rpm / 60 x 2 for a four) is the strongest tone, window by window, through
    // every gear.
    int followed = 0, windows = 0, topGear = 0;
    for (size_t f = 60; f + 15 < log.size() && log[f].time < slideAt; f += 15) {
        float expected = log[f + 7].rpm / 30;
        float heard = spectrum::Peak(Window(f, 15), 20, 400, kRate);
        ++windows;
        if (std::abs(heard - expected) < 0.08f * expected) ++followed;
        topGear = std::max(topGear, log[f].gear);
    }
    std::printf("pitch followed the rpm in %d of %d windows, up to gear %d\n", followed, windows, topGear);
    EXPECT_GE(topGear, 4);
    EXPECT_GE(followed, windows * 9 / 10);

    // The squeal: its partial near 830 Hz stands out while the car slides, against the same stretch before. At this
    // speed the wheels take most of a second to reach the lock, so the slide is judged from then on.
    constexpr float kSlideBuilds = 0.6f;  // s
    ASSERT_GT(impactAt, slideAt + kSlideBuilds + 0.3f);
    float squeal = spectrum::Band(Between(sound, slideAt + kSlideBuilds, impactAt - 0.05f), 760, 900, kRate, 10);
    float straight = spectrum::Band(Between(sound, slideAt - 1.3f, slideAt - 0.3f), 760, 900, kRate, 10);
    std::printf("squeal band: %.4f sliding, %.4f driving straight\n", squeal, straight);
    EXPECT_GT(squeal, 3 * straight);

    // The crash: a fast one, heard within a few frames of the impact, bright with metal and glass.
    EXPECT_GT(impactKmh, carAudioController::FastCrashKmh);
    // Heard at the impact is the fast crash alone; the crumpled car may settle back against the wall with a light
    // bump afterwards, which is the slow one.
    ASSERT_TRUE(crashesHeard.contains(SoundEmitterId::CrashFast));
    EXPECT_NEAR(crashesHeard[SoundEmitterId::CrashFast], impactAt, 0.05f);
    EXPECT_FALSE(crashesHeard.contains(SoundEmitterId::Crash));
    if (crashesHeard.contains(SoundEmitterId::CrashSlow)) {
        EXPECT_GT(crashesHeard[SoundEmitterId::CrashSlow], impactAt + 0.3f);
    }
    float onset = Onset(sound, impactAt - 0.1f, 3);
    std::printf("crash heard at %.3f s, impact at %.3f s\n", onset, impactAt);
    EXPECT_NEAR(onset, impactAt, 0.06f);
    float bright = spectrum::Band(Between(sound, impactAt, impactAt + 0.4f), 2500, 9000, kRate, 50);
    float dull = spectrum::Band(Between(sound, impactAt - 0.45f, impactAt - 0.05f), 2500, 9000, kRate, 50);
    std::printf("2.5-9 kHz: %.4f after the impact, %.4f before\n", bright, dull);
    EXPECT_GT(bright, 2 * dull);

    // Pause silences it and resume brings the idling engine back.
    Time::SetScale(0);
    Run(0.5f);
    float paused = spectrum::Rms(Between(sound, log.back().time - 0.25f, log.back().time));
    Time::SetScale(1);
    Run(0.5f);
    float resumed = spectrum::Rms(Between(sound, log.back().time - 0.25f, log.back().time));
    std::printf("paused rms %.6f, resumed rms %.4f\n", paused, resumed);
    EXPECT_LT(paused, 1e-4f);
    EXPECT_GT(resumed, 0.01f);
}

TEST_F(DriveSoundTest, DrivingThroughWaterSplashesAndADryRoadDoesNot) {
    Run(1);
    car->input.throttle = 1;
    Run(3);
    const SoundEventBinding& splash = *carAudioController::instance->GetBinding(SoundEmitterId::Water);
    EXPECT_EQ(splash.CachedVolume(), 0) << "a map without water is dry";
    Object& upstream = NewObject("upstream");
    Object& downstream = NewObject("downstream");
    downstream.SetPosition({0, 0, 50});
    riverFlow& water = NewObject("water").Add<riverFlow>([&](riverFlow& made) {
        made.points = {upstream, downstream};
    });
    water.inWater = true;  // as its trigger says when the car drives in
    Run(1);
    EXPECT_GT(splash.CachedVolume(), 1) << "water splashes loud, three times its level";
    water.inWater = false;
    Run(3);
    EXPECT_LT(splash.CachedVolume(), 0.05f);
}
