#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "content/cars/car_catalogue_entries.h"
#include "content/sounds/car_sounds.h"
#include "content/sounds/engine_sound.h"
#include "content/sounds/impact_sound.h"
#include "content/sounds/spectrum.h"
#include "content/sounds/tyre_sound.h"
#include "engine/audio/sound_buffer.h"
#include "packages/soundevents/event_description.h"
#include "packages/soundevents/sound_events.h"
#include "support/engine_test.h"

using namespace content;

namespace {

constexpr int kRate = 48000;
constexpr size_t kChunk = 960;  ///< a stream's stretch: 20 ms

/// `seconds` of an event's sound, mono, as its instance would stream or play it, parameters fixed.
std::vector<float> Hear(std::string_view path, float seconds, std::map<std::string, float> parameters) {
    auto instance = soundevents::SoundEvents::Create(path);
    const soundevents::EventDescription& description = instance->Description();
    if (description.buffer) return description.buffer->Samples();
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    soundevents::Synth synth = description.synth();
    soundevents::SynthContext context{.channels = 1, .sampleRate = kRate, .parameter = [&](std::string_view name) {
                                          auto found = parameters.find(std::string(name));
                                          return found == parameters.end() ? 0.0f : found->second;
                                      }};
    for (size_t at = 0; at < out.size(); at += kChunk)
        synth(std::span<float>(out).subspan(at, std::min(kChunk, out.size() - at)), context);
    return out;
}

float LargestStep(std::span<const float> samples) {
    float step = 0;
    for (size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

class SynthesisedSoundsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        soundevents::SoundEvents::Reset();
        RegisterCarSounds();
    }
    void TearDown() override {
        soundevents::SoundEvents::Reset();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(SynthesisedSoundsTest, EachEngineKindSingsAtItsFiringFrequency) {
    struct Case {
        std::string kind;
        float low, high, expectedHz;
    };
    // At 3000 rpm a four fires 100 times a second, a six 150, an eight 200; the electric motor whines at its
    // twelfth order, 600 Hz.
    for (const Case& c : {Case{"inline4", 40, 400, 100}, Case{"inline6", 40, 400, 150}, Case{"v8", 40, 400, 200},
                          Case{"electric", 300, 1000, 600}}) {
        std::vector<float> sound = Hear(EnginePath(c.kind), 0.5f, {{"RPM", 3000}, {"Throttle", 0.7f}});
        float heard = spectrum::Peak(std::span<const float>(sound).subspan(kRate / 10), c.low, c.high, kRate);
        EXPECT_NEAR(heard, c.expectedHz, 2) << c.kind;
    }
}

/// The middle of a sound's spectrum between 40 Hz and 6 kHz, in hertz: where its weight lies, bright or dull.
float Centroid(std::span<const float> sound) {
    constexpr float kLow = 40, kHigh = 6000, kStep = 20;
    double weighted = 0, total = 0;
    for (float f = kLow; f <= kHigh; f += kStep) {
        double m = spectrum::Magnitude(sound, f, kRate);
        weighted += f * m;
        total += m;
    }
    return total > 0 ? static_cast<float>(weighted / total) : 0;
}

TEST_F(SynthesisedSoundsTest, ASupercarAVanAndAnOffRoaderEachHaveTheirOwnVoice) {
    struct Voice {
        int car;
        const char* style;
        float idleHz = 0, cruiseHz = 0, centroid = 0;
    };
    Voice voices[] = {{5, "supercar"}, {10, "van"}, {8, "off-roader"}};
    std::set<std::string> kinds;
    for (Voice& voice : voices) {
        const CatalogueRecord* record = nullptr;
        for (const CatalogueRecord& each : ShippedCatalogue().records)
            if (each.id == voice.car) record = &each;
        ASSERT_TRUE(record) << voice.car;
        kinds.insert(record->engine);
        // At idle, and at three quarters of the rev range under load, where a driver hears the car most.
        const float idle = record->sheet.minEngineRPM, cruise = record->sheet.maxEngineRPM * 0.75f;
        std::vector<float> idling = Hear(EnginePath(record->engine), 1, {{"RPM", idle}, {"Throttle", 0}});
        std::vector<float> pulling = Hear(EnginePath(record->engine), 1, {{"RPM", cruise}, {"Throttle", 1}});
        auto settled = [](const std::vector<float>& sound) { return std::span<const float>(sound).subspan(kRate / 4); };
        voice.idleHz = spectrum::Peak(settled(idling), 20, 400, kRate);
        voice.cruiseHz = spectrum::Peak(settled(pulling), 40, 1000, kRate);
        voice.centroid = Centroid(settled(pulling));
        std::printf("[%s, %s] idle %.0f rpm: %.0f Hz; %.0f rpm under load: %.0f Hz, spectrum centred at %.0f Hz\n",
                    voice.style, record->engine.c_str(), idle, voice.idleHz, cruise, voice.cruiseHz, voice.centroid);
    }
    EXPECT_EQ(kinds.size(), 3u) << "each of the three has an engine of its own";
    const Voice &supercar = voices[0], &van = voices[1], &offRoader = voices[2];
    EXPECT_GT(supercar.cruiseHz, 1.5f * std::max(van.cruiseHz, offRoader.cruiseHz)) << "the supercar sings highest";
    EXPECT_GT(supercar.centroid, 1.3f * offRoader.centroid) << "and brightest";
    EXPECT_GT(offRoader.centroid, van.centroid) << "the van drones dullest";
    EXPECT_NE(std::lround(van.idleHz), std::lround(offRoader.idleHz)) << "the van and the off-roader idle apart";
    // Nor does the supercar borrow the muscle car's burbling eight: at the same revs it is the brighter of the two.
    std::vector<float> burble = Hear(EnginePath("v8"), 1, {{"RPM", 6375}, {"Throttle", 1}});
    EXPECT_GT(supercar.centroid, 1.15f * Centroid(std::span<const float>(burble).subspan(kRate / 4)));
}

TEST_F(SynthesisedSoundsTest, EverySoundIsAudibleAndNeverClips) {
    std::vector<std::string> paths = {std::string(SoundPaths::kTransmission),
                                      std::string(SoundPaths::kTurbo),
                                      std::string(SoundPaths::kTurboFlutter),
                                      std::string(SoundPaths::kBlow),
                                      std::string(SoundPaths::kSkid),
                                      std::string(SoundPaths::kDirt),
                                      std::string(SoundPaths::kMud),
                                      std::string(SoundPaths::kWater),
                                      std::string(SoundPaths::kTireSpeed),
                                      std::string(SoundPaths::kCrash),
                                      std::string(SoundPaths::kCrashFast),
                                      std::string(SoundPaths::kCrashSlow),
                                      std::string(SoundPaths::kCrashSuspension),
                                      std::string(SoundPaths::kCrashSmash),
                                      std::string(SoundPaths::kSuspension),
                                      std::string(SoundPaths::kSuspensionTire),
                                      std::string(SoundPaths::kGlass),
                                      std::string(SoundPaths::kClick),
                                      std::string(SoundPaths::kGnome),
                                      std::string(SoundPaths::kPhoto),
                                      std::string(SoundPaths::kFinish),
                                      std::string(SoundPaths::kBotExplode)};
    for (const std::string& kind : EngineKinds()) {
        paths.push_back(EnginePath(kind));
        paths.push_back(LimiterPath(kind));
    }
    for (const std::string& path : paths) {
        std::vector<float> sound =
            Hear(path, 0.5f, {{"RPM", 5000}, {"Throttle", 1}, {"SpeedKph", 100}, {"MainPitch", 0.5f}});
        float peak = 0;
        for (float s : sound) peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 1) << path;
        EXPECT_GT(spectrum::Rms(sound), 0.005f) << path;
    }
}

TEST_F(SynthesisedSoundsTest, FiveCrashesSoundDifferentAndTheFastOneIsTheLongestAndBrightest) {
    const std::string_view crashes[] = {SoundPaths::kCrashSlow, SoundPaths::kCrash, SoundPaths::kCrashFast,
                                        SoundPaths::kCrashSmash, SoundPaths::kCrashSuspension};
    std::vector<std::vector<float>> sounds;
    for (std::string_view path : crashes) sounds.push_back(Hear(path, 0, {}));
    for (size_t a = 0; a < sounds.size(); ++a)
        for (size_t b = a + 1; b < sounds.size(); ++b) {
            size_t n = std::min(sounds[a].size(), sounds[b].size());
            double dot = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < n; ++i) {
                dot += double(sounds[a][i]) * sounds[b][i];
                aa += double(sounds[a][i]) * sounds[a][i];
                bb += double(sounds[b][i]) * sounds[b][i];
            }
            EXPECT_LT(std::abs(dot) / std::sqrt(aa * bb), 0.5) << crashes[a] << " against " << crashes[b];
        }
    for (size_t i = 0; i < sounds.size(); ++i)
        if (i != 2) {
            EXPECT_GT(sounds[2].size(), sounds[i].size()) << crashes[i];
        }
    auto highs = [](const std::vector<float>& s) {
        return spectrum::Band(std::span<const float>(s).subspan(0, kRate / 4), 2500, 9000, kRate, 100);
    };
    EXPECT_GT(highs(sounds[2]), 2 * highs(sounds[0])) << "the fast crash has its glass and metal, the slow one less";
    EXPECT_GT(highs(sounds[3]), highs(sounds[0])) << "the smash is mostly glass";
}

TEST_F(SynthesisedSoundsTest, SurfaceLoopsWrapWithoutAClick) {
    // A click is a jump at the seam far beyond the sound's usual sample-to-sample change.
    auto seamRatio = [](std::span<const float> loop) {
        double sum = 0;
        for (size_t i = 1; i < loop.size(); ++i) sum += double(loop[i] - loop[i - 1]) * (loop[i] - loop[i - 1]);
        double typical = std::sqrt(sum / double(loop.size() - 1));
        return std::abs(loop.front() - loop.back()) / typical;
    };
    constexpr double kClick = 3;
    for (auto [name, bed] :
         {std::pair{"gravel", &GravelBed}, std::pair{"mud", &MudBed}, std::pair{"water", &WaterBed}}) {
        std::vector<float> loop = bed(1.5f, kRate);
        double ratio = seamRatio(loop);
        std::printf("%s loop: seam jump %.2f times the usual step\n", name, ratio);
        EXPECT_LT(ratio, kClick) << name;
    }
    // The measure hears a plain cut: the mud's slow slosh cut at an arbitrary point jumps.
    std::vector<float> mud = MudBed(1.5f, kRate);
    EXPECT_GT(seamRatio(std::span<const float>(mud).subspan(0, mud.size() * 7 / 10)), kClick);
}

TEST(EngineHarmonics, TheRecurrencesGiveTheSumOfTheSines) {
    std::array<float, EngineSynth::kMostHarmonics> weights{};
    for (int harmonics : {0, 1, 3, 4, 7, 61, EngineSynth::kMostHarmonics}) {
        weights.fill(0);
        for (int n = 0; n < harmonics; ++n) weights[static_cast<size_t>(n)] = 1.0f / static_cast<float>(n + 1);
        for (float x : {0.0f, 0.013f, 0.7f, 2.9f, 5.5f}) {
            double direct = 0;
            for (int n = 1; n <= harmonics; ++n)
                direct += weights[static_cast<size_t>(n - 1)] * std::sin(n * double(x));
            EXPECT_NEAR(EngineSynth::HarmonicSum(weights, harmonics, std::sin(x), std::cos(x)), direct, 2e-4)
                << harmonics << " harmonics at " << x;
        }
    }
}

TEST_F(SynthesisedSoundsTest, AnRpmJumpGlidesInsteadOfClicking) {
    EngineSynth engine(EngineVoicing{});
    std::vector<float> steady(kRate / 2), jump(kChunk);
    engine.Fill(steady, 2000, 0.5f, kRate);
    float before = LargestStep(std::span<const float>(steady).subspan(steady.size() - kChunk));
    engine.Fill(jump, 6500, 1, kRate);
    std::vector<float> seam = {steady.back()};
    seam.insert(seam.end(), jump.begin(), jump.begin() + 96);
    EXPECT_LT(LargestStep(seam), 2 * before) << "the first 2 ms after the jump";
}

TEST_F(SynthesisedSoundsTest, TheShutterClicksTwiceTheFinishRisesAndTheBotGoesOffWithABoom) {
    constexpr float kMs = kRate / 1000.0f;
    auto stretch = [](const std::vector<float>& s, float fromMs, float toMs) {
        return std::span<const float>(s).subspan(static_cast<size_t>(fromMs * kMs),
                                                 static_cast<size_t>((toMs - fromMs) * kMs));
    };
    // The blades open and shut 75 ms apart, with quiet between.
    std::vector<float> shutter = Hear(SoundPaths::kPhoto, 0, {});
    EXPECT_LT(shutter.size(), static_cast<size_t>(kRate / 4));
    float between = spectrum::Rms(stretch(shutter, 45, 65));
    EXPECT_GT(spectrum::Rms(stretch(shutter, 0, 8)), 5 * between);
    EXPECT_GT(spectrum::Rms(stretch(shutter, 75, 83)), 5 * between);
    // Three notes struck one after another, low to high: each window's loudest note is the one just struck.
    std::vector<float> chime = Hear(SoundPaths::kFinish, 0, {});
    const float notes[] = {659.26f, 783.99f, 1046.5f};
    for (int n = 0; n < 3; ++n) {
        auto window = stretch(chime, 160.0f * n + 20, 160.0f * n + 140);
        int loudest = 0;
        for (int k = 1; k < 3; ++k)
            if (spectrum::Magnitude(window, notes[k], kRate) > spectrum::Magnitude(window, notes[loudest], kRate))
                loudest = k;
        EXPECT_EQ(loudest, n) << "window " << n;
    }
    // An explosion is deeper and longer than the hardest crash.
    std::vector<float> boom = Hear(SoundPaths::kBotExplode, 0, {});
    std::vector<float> crash = Hear(SoundPaths::kCrashFast, 0, {});
    auto lows = [&](const std::vector<float>& s) { return spectrum::Band(stretch(s, 0, 300), 25, 60, kRate, 5); };
    EXPECT_GT(lows(boom), lows(crash));
    EXPECT_GT(boom.size(), crash.size());
}
