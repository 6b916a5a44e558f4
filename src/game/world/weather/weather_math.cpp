/*
 * Pure functions that turn a slider value into wetness, wetness into a drop count, and a cloud's
 * position into one within the field.
 */
#include "game/world/weather/weather_math.h"

namespace weather {

float WetnessOfSlider(float value) {
    float share = value / kFullSlider;
    if (share < kDryShare) return 0;
    // A slider at 325 is a share of 0.8125, and 0.1875 / 0.375 gives 0.5.
    return (share - kDryShare) / (1 - kDryShare);
}

int RainParticlesOf(float wetness) { return static_cast<int>(wetness * static_cast<float>(kMaxRainParticles)); }

engine::Vec3 WrapCloud(engine::Vec3 position) {
    auto wrap = [](float coordinate) {
        if (coordinate < -kCloudField) return kCloudField;
        if (coordinate > kCloudField) return -kCloudField;
        return coordinate;
    };
    return {wrap(position.x), position.y, wrap(position.z)};
}

}  // namespace weather
