#pragma once

#include <functional>
#include <span>

#include "game/level/audio/wheel_audio_sample.h"

/// Fires when a wheel's load jumps: a knock of the suspension over a bump or a landing.
class SuspensionAudioModule {
public:
    SuspensionAudioModule(int wheelCount, float loadNormalizer, float deltaThreshold)
        : wheelCount_(wheelCount), loadNormalizer_(loadNormalizer), deltaThreshold_(deltaThreshold) {}

    /// `loadBuffer` keeps each wheel's last normalised load between calls.
    void UpdateLoads(std::span<const WheelAudioSample> wheels, std::span<float> loadBuffer, float threshold,
                     const std::function<void(float)>& onTriggered) const;

private:
    int wheelCount_;
    float loadNormalizer_;
    float deltaThreshold_;
};
