// The co-driver's voice: every call is spoken, at a man's pitch, without a click, and the calls sound their words.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/sounds/co_driver_voice.h"
#include "content/sounds/spectrum.h"
#include "game/level/driver/co_driver_point.h"

namespace {

constexpr int kRate = 48000;

/// The voice's period in a stretch, by the strongest self-likeness between the lags of 85 and 170 Hz.
float PitchHz(std::span<const float> samples) {
    size_t best = 0;
    double strongest = -1;
    for (size_t lag = kRate / 170; lag <= kRate / 85; ++lag) {
        double sum = 0;
        for (size_t i = 0; i + lag < samples.size(); ++i) sum += double(samples[i]) * samples[i + lag];
        if (sum > strongest) {
            strongest = sum;
            best = lag;
        }
    }
    return static_cast<float>(kRate) / static_cast<float>(best);
}

/// The share of a sound's energy above 3 kHz: hissing consonants.
float HissShare(const std::vector<float>& sound) {
    return spectrum::Band(sound, 3000, 6000, kRate, 50) / spectrum::Band(sound, 100, 6000, kRate, 50);
}

}  // namespace

TEST(CoDriverVoice, EveryCallIsSpokenWithinASecondOrTwoAndNeverClicksOrClips) {
    for (int call = 0; call < coDriverPoint::kCallCount; ++call) {
        std::string name(coDriverPoint::CallName(call));
        SCOPED_TRACE(name);
        std::vector<float> sound = content::RenderCoDriverCall(name, kRate);
        ASSERT_FALSE(sound.empty());
        float seconds = static_cast<float>(sound.size()) / kRate;
        EXPECT_GT(seconds, 0.2f);
        EXPECT_LT(seconds, 2.0f);
        float peak = 0;
        for (float s : sound) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 0.81f);
        EXPECT_LT(std::abs(sound.front()), 0.01f);
        EXPECT_LT(std::abs(sound.back()), 0.01f);
    }
    EXPECT_TRUE(content::RenderCoDriverCall("hairpinBackwards", kRate).empty());
}

TEST(CoDriverVoice, ACallNameReadsAsItsWords) {
    EXPECT_EQ(content::CallWords("intoFiveLeft"), (std::vector<std::string>{"into", "five", "left"}));
    EXPECT_EQ(content::CallWords("toWaterSplash"), (std::vector<std::string>{"to", "water", "splash"}));
    EXPECT_EQ(content::CallWords("go"), (std::vector<std::string>{"go"}));
}

TEST(CoDriverVoice, TheVoiceIsAMansAndItsHissesAreWhereTheWordsHaveThem) {
    std::vector<float> go = content::RenderCoDriverCall("go", kRate);
    // The middle of the vowel.
    std::span<const float> vowel(go.data() + go.size() / 2, kRate / 20);
    float pitch = PitchHz(vowel);
    EXPECT_GT(pitch, 90);
    EXPECT_LT(pitch, 140);
    // "six" is mostly s; "one" has none.
    EXPECT_GT(HissShare(content::RenderCoDriverCall("six", kRate)),
              2 * HissShare(content::RenderCoDriverCall("one", kRate)));
    // Left and right differ beyond their length.
    std::vector<float> left = content::RenderCoDriverCall("fiveLeft", kRate);
    std::vector<float> right = content::RenderCoDriverCall("fiveRight", kRate);
    size_t shared = std::min(left.size(), right.size());
    std::vector<float> difference(shared);
    for (size_t i = 0; i < shared; ++i) difference[i] = left[i] - right[i];
    EXPECT_GT(spectrum::Rms(difference), 0.3f * spectrum::Rms(left));
    if (const char* folder = std::getenv("CRUMPLE_SOUND_OUT"))
        for (const char* call : {"hairpinLeft", "intoFiveRight", "caution", "bigJump", "finish", "three", "go"})
            spectrum::WriteWav(std::string(folder) + "/" + call + ".wav", content::RenderCoDriverCall(call, kRate),
                               kRate);
}
