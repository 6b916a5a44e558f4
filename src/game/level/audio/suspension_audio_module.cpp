/*
 * Compares each present wheel's normalised load with the one stored on the previous call and
 * reports a sudden change above the threshold.
 */
#include "game/level/audio/suspension_audio_module.h"

#include <algorithm>
#include <cmath>

void SuspensionAudioModule::UpdateLoads(std::span<const WheelAudioSample> wheels, std::span<float> loadBuffer,
                                        float threshold, const std::function<void(float)>& onTriggered) const {
    if (!onTriggered || loadNormalizer_ == 0) return;
    size_t count = std::min({static_cast<size_t>(std::max(wheelCount_, 0)), wheels.size(), loadBuffer.size()});
    for (size_t i = 0; i < count; ++i) {
        if (!wheels[i].present) continue;
        float load = wheels[i].load / loadNormalizer_;
        if (load > threshold && std::abs(load - loadBuffer[i]) > deltaThreshold_)
            onTriggered(threshold > 0 ? std::clamp(load / threshold, 0.0f, 1.0f) : 1.0f);
        // Stored whether or not the callback fired, so a slow climb in steps under
        // `deltaThreshold_` stays silent.
        loadBuffer[i] = load;
    }
}
