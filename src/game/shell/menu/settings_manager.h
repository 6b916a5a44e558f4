#pragma once

#include <array>

#include "engine/core/event.h"
#include "engine/render/renderer.h"

struct SettingsData;
struct CameraSettingsData;

/// The player's settings: three graphics presets that change what the renderer spends, the master volume, the HUD's
/// size, the touch steering, the performance mode and the chase camera. Each change is written into the saved
/// settings and applied at once; what belongs to a driving scene is applied by that scene's `DrivingSettings`.
/// Every saved number is read through a guard, so a save edited by hand or by an older build cannot reach outside
/// a table or a range.
namespace SettingsManager {

inline constexpr int kDefaultPreset = 1;  ///< what an unset or unknown saved preset means
inline constexpr float kDefaultVolume = 1;
inline constexpr int kControlTypes = 4;  ///< arrows, wheel, slider, tilt (which steers with arrows here)

/// A range a camera setting is kept inside, and its default.
struct Range {
    float low, high, fallback;
};
inline constexpr Range kFieldOfViewOffset{-15, 25, 0};  ///< degrees
inline constexpr Range kDistanceScale{0.6f, 1.8f, 1};
inline constexpr Range kHeightScale{0.5f, 2.0f, 1};
inline constexpr Range kShakeScale{0, 2, 1};
inline constexpr Range kInterfaceScale{0, 1, 1};

/// Raised after every change, so that an open driving scene applies it.
inline engine::Event<> OnChanged;

/// Low, Medium, High.
const std::array<engine::RenderQuality, 3>& Presets();

/// The saved preset, guarded: unset or outside the table reads as the default.
int GraphicPreset(const SettingsData& settings);
/// The saved volume, guarded: outside 0..1 is clamped, and a value that is not a number reads as the default.
float Volume(const SettingsData& settings);
/// 0 (smallest HUD) .. 1 (the HUD as drawn).
float InterfaceScale(const SettingsData& settings);
/// 0 .. kControlTypes - 1; anything else reads as 0.
int ControlsType(const SettingsData& settings);
/// Whether performance mode is on; unset means the device's default, which is `deviceDefault`.
bool PerformanceMode(const SettingsData& settings, bool deviceDefault);
/// The camera settings with every value inside its range.
CameraSettingsData Camera(const SettingsData& settings);
/// `value` inside `range`; a value that is not a number reads as the range's default.
float Guard(float value, Range range);

/// Applies the settings that do not belong to a driving scene: the renderer, the mix and the performance mode.
void ApplyAll(const SettingsData& settings);
void SetGraphicPreset(SettingsData& settings, int preset);
void SetVolume(SettingsData& settings, float volume);
void SetInterfaceScale(SettingsData& settings, float scale);
void SetControlsType(SettingsData& settings, int type);
void SetPerformanceMode(SettingsData& settings, bool on);
void SetCamera(SettingsData& settings, const CameraSettingsData& camera);

}  // namespace SettingsManager
