#pragma once

#include <array>

#include "engine/core/event.h"
#include "engine/render/renderer.h"

struct SettingsData;
struct CameraSettingsData;
namespace engine {
class Component;
}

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
inline constexpr Range kFieldOfViewOffset{-15, 25, 0};     ///< degrees
inline constexpr Range kMaxFieldOfViewOffset{-15, 25, 0};  ///< degrees
inline constexpr Range kGForceAffect{0, 1, 0};
inline constexpr Range kDistanceScale{0.6f, 1.8f, 1};
inline constexpr Range kHeightScale{0.5f, 2.0f, 1};
inline constexpr Range kShakeScale{0, 2, 1};
inline constexpr Range kInterfaceScale{0, 1, 1};
inline constexpr Range kCustomRenderDistance{0, 1, 1};     ///< slider: 0 draws 200 m, 1 draws 5000 m
inline constexpr Range kCustomShadowDistance{0, 1, 0.2f};  ///< slider: 0 .. 200 m of sun shadows

/// The quality level after the numbered presets: the player's own choices of the graphics details.
inline constexpr int kCustomPreset = 3;
inline constexpr float kNearestDrawDistance = 200;  ///< metres, the render slider at 0
inline constexpr float kDrawDistanceSpan = 4800;    ///< metres the render slider adds at 1
inline constexpr float kShadowDistanceSpan = 200;   ///< metres of shadow at the shadow slider's 1

/// The custom graphics preset as its five controls show it.
struct CustomGraphics {
    float renderDistance = 1;     ///< 0..1, see kCustomRenderDistance
    int shadows = 2;              ///< index into ShadowResolutions(): 0 off, then coarse to fine
    float shadowDistance = 0.2f;  ///< 0..1, see kCustomShadowDistance
    int antiAliasing = 2;         ///< index into Multisamples()
    int resolution = 2;           ///< index into RenderScales()
    int anisotropic = 1;          ///< off, per texture, forced
    bool operator==(const CustomGraphics&) const = default;
};
/// Shadow map texels a side for each shadow choice; 0 is off.
const std::array<int, 4>& ShadowResolutions();
/// Samples a pixel for each anti-aliasing choice; 0 is off.
const std::array<int, 4>& Multisamples();
/// The anisotropic filtering choices, in the order the panel offers them.
inline constexpr int kAnisotropicChoices = 3;
/// The 3D view's resolution relative to the screen's, for each resolution choice.
const std::array<float, 3>& RenderScales();

/// Raised after every change, so that an open driving scene applies it.
inline engine::Event<> OnChanged;

/// Low, Medium, High.
const std::array<engine::RenderQuality, 3>& Presets();

/// The saved preset, guarded: unset or outside the table reads as the default.
int GraphicPreset(const SettingsData& settings);
/// The quality level of the settings: the saved preset, or kCustomPreset while the custom one is in use.
int QualityChoice(const SettingsData& settings);
/// The saved custom preset, every choice inside its table and every slider inside 0..1.
CustomGraphics Custom(const SettingsData& settings);
/// What the renderer draws with for these settings (the custom preset or a numbered one).
engine::RenderQuality QualityOf(const SettingsData& settings);
engine::RenderQuality QualityOf(const CustomGraphics& custom);
/// The controls that show `quality` as nearly as their steps allow, so that a preset's values fill them.
CustomGraphics CustomOf(const engine::RenderQuality& quality);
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
/// Whether the chase camera is the modified one (the player's tuning) rather than the default one.
bool ModifiedCamera(const SettingsData& settings);
/// Chooses the default or the modified camera; the tuning is kept either way.
void SetModifiedCamera(SettingsData& settings, bool modified);
/// `value` inside `range`; a value that is not a number reads as the range's default.
float Guard(float value, Range range);

/// Makes the framework's quality levels the presets and the custom one ("quality_low" ... "quality_custom"); the
/// custom level's values are the save's, so every apply defines them anew.
void DefineQualityLevels(const SettingsData& settings);
/// The framework owns the quality level; the save keeps a copy. This takes a level stored by the quality widget
/// of an earlier run into the save, and keeps the save following every later change while `owner` lives.
void FollowQualityLevels(engine::Component& owner, SettingsData& settings);
/// Writes `level` into the save as the preset (or the custom one) in use, without applying anything.
void RecordQualityLevel(SettingsData& settings, int level);
/// Applies the settings that do not belong to a driving scene: the quality level, the mix and the performance mode.
void ApplyAll(const SettingsData& settings);
/// A numbered preset, or kCustomPreset to go back to the player's own.
void SetGraphicPreset(SettingsData& settings, int preset);
/// A change made by hand on one of the custom controls: it becomes the custom preset, now in use.
void SetCustomGraphics(SettingsData& settings, const CustomGraphics& custom);
void SetVolume(SettingsData& settings, float volume);
void SetInterfaceScale(SettingsData& settings, float scale);
/// One of the kControlTypes schemes; any other number is refused with a warning and changes nothing.
void SetControlsType(SettingsData& settings, int type);
void SetPerformanceMode(SettingsData& settings, bool on);
/// A tuning of the camera, which makes the modified camera the one in use.
void SetCamera(SettingsData& settings, const CameraSettingsData& camera);

}  // namespace SettingsManager
