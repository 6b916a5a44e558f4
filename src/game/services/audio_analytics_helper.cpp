/*
 * Sorts the game's and the phone's volumes into coarse ranges for analytics and turns the enum
 * values into names. GetAudioStatusForAnalytics passes what TryCreateAudioContext returns to
 * StatusFromDevice, which does all the judging. Here that context is always empty, so the status
 * ends as InitError with only the game's range filled in.
 */
#include "game/services/audio_analytics_helper.h"

#include <algorithm>

namespace {
constexpr float kSilentBelow = 0.01f;  ///< a volume fraction under which the player hears nothing
constexpr float kLowUpTo = 0.33f;
constexpr float kMediumUpTo = 0.66f;
}  // namespace

const char* AudioFetchResultName(AudioFetchResult result) {
    // Indexed by the enum's number: the names must stay in the enum's order, and a new value needs
    // its name at the same position. The two functions below work the same way.
    static constexpr const char* names[] = {"Success", "EditorMode", "InitError", "RuntimeError",
                                            "UnsupportedPlatform"};
    return names[static_cast<int>(result)];
}

const char* RingerModeTypeName(RingerModeType mode) {
    static constexpr const char* names[] = {"Normal", "Silent", "Vibrate"};
    return names[static_cast<int>(mode)];
}

const char* AudioVolumeRangeName(AudioVolumeRange range) {
    static constexpr const char* names[] = {"Off", "Low", "Medium", "High"};
    return names[static_cast<int>(range)];
}

namespace AudioAnalyticsHelper {

AudioVolumeRange GetAudioVolumeRange(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume < kSilentBelow) return AudioVolumeRange::Off;
    if (volume <= kLowUpTo) return AudioVolumeRange::Low;
    if (volume <= kMediumUpTo) return AudioVolumeRange::Medium;
    return AudioVolumeRange::High;
}

AudioStatus StatusFromDevice(const std::optional<DeviceAudio>& device, float gameVolume) {
    AudioStatus status;
    status.GameVolumeRange = GetAudioVolumeRange(gameVolume);
    if (!device) {
        status.Result = AudioFetchResult::InitError;
        return status;
    }
    status.RingerMode = device->ringerMode;
    // Zero steps count as Off even when the maximum is zero too; the next branch then keeps a zero
    // maximum out of the division. Five steps of 15 give 0.333, just over the Low limit, so
    // Medium.
    if (device->mediaVolume < 1) {
        status.DeviceVolumeRange = AudioVolumeRange::Off;
        status.Result = AudioFetchResult::Success;
    } else if (device->mediaVolumeMaximum < 1) {
        status.Result = AudioFetchResult::RuntimeError;
    } else {
        status.DeviceVolumeRange = GetAudioVolumeRange(static_cast<float>(device->mediaVolume) /
                                                       static_cast<float>(device->mediaVolumeMaximum));
        status.Result = AudioFetchResult::Success;
    }
    return status;
}

std::optional<DeviceAudio> TryCreateAudioContext() { return std::nullopt; }

AudioStatus GetAudioStatusForAnalytics(float gameVolume) {
    return StatusFromDevice(TryCreateAudioContext(), gameVolume);
}

}  // namespace AudioAnalyticsHelper
