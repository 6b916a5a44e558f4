#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "content/sounds/spectrum.h"
#include "content/sounds/weather_sounds.h"

namespace {
constexpr int kRate = 48000;
float Loudest(std::span<const float> samples) {
    float loudest = 0;
    for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
    return loudest;
}
}  // namespace

TEST(WeatherSounds, RainHissesWithDropsAndLoopsWithoutAClick) {
    std::vector<float> rain = content::RainBed(3, kRate);
    EXPECT_GT(spectrum::Rms(rain), 0.05f);
    EXPECT_LT(Loudest(rain), 1.0f);
    // A downpour is heard across the band: the hiss of the drops high up as well as the roar below.
    std::span<const float> second = std::span<const float>(rain).subspan(0, kRate);
    float hiss = spectrum::Band(second, 2000, 8000, kRate, 500) / 13;  // per frequency looked at
    float roar = spectrum::Band(second, 100, 300, kRate, 50) / 5;
    std::printf("rain: hiss %.5f, roar %.5f per frequency\n", hiss, roar);
    EXPECT_GT(hiss, roar * 0.1f);
    EXPECT_GT(roar, hiss * 0.1f);
    // A click is a jump at the seam far beyond the sound's usual sample-to-sample change.
    double sum = 0;
    for (size_t i = 1; i < rain.size(); ++i) sum += double(rain[i] - rain[i - 1]) * (rain[i] - rain[i - 1]);
    double typical = std::sqrt(sum / double(rain.size() - 1));
    EXPECT_LT(std::abs(rain.front() - rain.back()) / typical, 3);
}

TEST(WeatherSounds, ThunderCracksThenRumblesLowAndDiesAway) {
    std::vector<float> thunder = content::ThunderRoll(7, kRate);
    std::span<const float> all(thunder);
    EXPECT_LE(Loudest(all), 0.9f + 1e-4f);
    EXPECT_GT(Loudest(all), 0.5f);
    // The first tenth of a second is the crack: bright. The rumble after it is dark.
    auto brightness = [](std::span<const float> part) {
        return spectrum::Band(part, 2000, 6000, kRate, 250) / std::max(spectrum::Band(part, 30, 150, kRate, 20), 1e-9f);
    };
    float crack = brightness(all.subspan(0, kRate / 10));
    float rumble = brightness(all.subspan(kRate, kRate));
    EXPECT_GT(crack, rumble * 4) << crack << " against " << rumble;
    EXPECT_GT(spectrum::Rms(all.subspan(kRate, kRate * 2)), 0.02f) << "the rolls carry on after the crack";
    EXPECT_LT(Loudest(all.subspan(thunder.size() - kRate / 100)), 0.01f) << "it ends in silence, with no click";
}
