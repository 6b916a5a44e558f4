// The siren's wail: it sweeps between its two pitches, returns to where it began, and sings at its pitch.

#include <gtest/gtest.h>

#include <vector>

#include "content/sounds/siren_sound.h"
#include "content/sounds/spectrum.h"

using content::SirenSynth;

TEST(SirenSound, TheWailSweepsBetweenItsPitchesAndSingsAtThem) {
    float lowest = 1e9f, highest = 0;
    for (float t = 0; t < SirenSynth::kSweepSeconds; t += 0.01f) {
        lowest = std::min(lowest, SirenSynth::PitchAt(t));
        highest = std::max(highest, SirenSynth::PitchAt(t));
    }
    EXPECT_NEAR(lowest, SirenSynth::kLowHz, 1);
    EXPECT_NEAR(highest, SirenSynth::kHighHz, 1);
    EXPECT_NEAR(SirenSynth::PitchAt(SirenSynth::kSweepSeconds), SirenSynth::PitchAt(0), 1e-3f);

    constexpr int kRate = 48000;
    SirenSynth siren;
    std::vector<float> sound(kRate * 4);
    siren.Fill(sound, kRate);
    // A short stretch at the top of the sweep (0.4 of it) sings near the high pitch.
    std::span<const float> top(sound.data() + static_cast<size_t>(1.6f * kRate) - 1200, 2400);
    EXPECT_NEAR(spectrum::Peak(top, 1000, 1800, kRate, 5), SirenSynth::kHighHz, 40);
    float peak = 0;
    for (float s : sound) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 0.46f);
    EXPECT_GT(peak, 0.3f);
}
