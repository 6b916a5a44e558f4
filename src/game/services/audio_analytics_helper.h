#pragma once

#include <optional>

enum class AudioFetchResult { Success = 0, EditorMode = 1, InitError = 2, RuntimeError = 3, UnsupportedPlatform = 4 };
enum class RingerModeType { Normal = 0, Silent = 1, Vibrate = 2 };
enum class AudioVolumeRange { Off = 0, Low = 1, Medium = 2, High = 3 };

const char* AudioFetchResultName(AudioFetchResult result);
const char* RingerModeTypeName(RingerModeType mode);
const char* AudioVolumeRangeName(AudioVolumeRange range);

/// How the player hears the game: the phone's ringer and media volume, and the game's own volume.
struct AudioStatus {
    AudioFetchResult Result = AudioFetchResult::InitError;
    RingerModeType RingerMode = RingerModeType::Normal;
    AudioVolumeRange DeviceVolumeRange = AudioVolumeRange::Off;
    AudioVolumeRange GameVolumeRange = AudioVolumeRange::Off;

    bool Success() const { return Result == AudioFetchResult::Success; }
};

/// What the phone's audio service reports, in its own units: volume steps of the media stream.
struct DeviceAudio {
    RingerModeType ringerMode = RingerModeType::Normal;
    int mediaVolume = 0;
    int mediaVolumeMaximum = 0;
};

namespace AudioAnalyticsHelper {
/// The range of a volume of 0..1; values outside are clamped.
AudioVolumeRange GetAudioVolumeRange(float volume);
/// The status from what the device reported; no report means the audio service could not be reached.
AudioStatus StatusFromDevice(const std::optional<DeviceAudio>& device, float gameVolume);
/// The phone's audio service, where this build has one. A desktop has no ringer or media stream to ask.
std::optional<DeviceAudio> TryCreateAudioContext();
AudioStatus GetAudioStatusForAnalytics(float gameVolume);
}  // namespace AudioAnalyticsHelper
