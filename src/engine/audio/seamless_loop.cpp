/*
 * Shortens a clip by the fade length and mixes the part cut off into its start, so that the last
 * kept frame runs on into what followed it.
 */
#include "engine/audio/seamless_loop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::vector<float> SeamlessLoop(std::span<const float> interleaved, int channels, int fadeFrames) {
    channels = std::max(channels, 1);
    int frames = static_cast<int>(interleaved.size()) / channels;
    // At most half the clip fades, so the blended head always fits in the kept part. With 10
    // frames and a fade of 2, 8 are kept: frame 0 blends with 8, and 1 with 9.
    fadeFrames = std::clamp(fadeFrames, 0, frames / 2);
    int kept = frames - fadeFrames;
    std::vector<float> out(interleaved.begin(), interleaved.begin() + static_cast<long>(kept) * channels);
    // An equal-power crossfade keeps the loudness steady through the blend of two unrelated stretches.
    for (int i = 0; i < fadeFrames; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fadeFrames);
        float in = std::sin(t * std::numbers::pi_v<float> / 2);
        float outWeight = std::cos(t * std::numbers::pi_v<float> / 2);
        for (int c = 0; c < channels; ++c) {
            size_t head = static_cast<size_t>(i) * channels + c;
            size_t tail = static_cast<size_t>(kept + i) * channels + c;
            out[head] = interleaved[head] * in + interleaved[tail] * outWeight;
        }
    }
    return out;
}

}  // namespace engine
