/*
 * Turns the saved settings into values the game can use, and writes the player's changes back into
 * them. The readers check ranges and table places on every read, so most setters store what they
 * are given and leave the checking to the next read. A setter changes the record first and then
 * calls ApplyAll, which reads it back through those readers, sets the quality level, master gain
 * and performance mode, and raises OnChanged. The framework's quality level and the save's copy
 * are kept in step by FollowQualityLevels, which must be called once the record is loaded.
 */
#include "game/shell/menu/settings_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_bus.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "framework/core/quality_levels.h"
#include "game/level/audio/bus.h"
#include "game/level/config.h"
#include "game/shell/save/settings_data.h"
#include "game/shell/settings/low_memory_tier.h"

namespace SettingsManager {

// A preset's place here is both the number stored in the save and the framework's level number, so
// reordering the entries would change what existing saves mean. The table is built on the first
// call and shared afterwards, so the returned reference stays valid.
const std::array<engine::RenderQuality, 3>& Presets() {
    static const std::array<engine::RenderQuality, 3> kPresets = {
        engine::RenderQuality{.shadows = false,
                              .shadowResolution = 1024,
                              .shadowDistance = 0,
                              .multisamples = 0,
                              .drawDistance = 600,
                              .renderScale = 0.75f,
                              .anisotropic = engine::RenderQuality::Anisotropic::Off},
        // Medium: near shadows only and lighter smoothing, for the middling machine.
        engine::RenderQuality{.shadows = true,
                              .shadowResolution = 1024,
                              .shadowDistance = 35,
                              .multisamples = 2,
                              .drawDistance = 1200,
                              .renderScale = 1,
                              .anisotropic = engine::RenderQuality::Anisotropic::PerTexture},
        // High: crisp shadows far down the road, smooth edges and the far hills drawn. Forced anisotropic filtering
        // stays a custom choice: on a software drawing path it costs minutes a frame on the desert.
        engine::RenderQuality{.shadows = true,
                              .shadowResolution = 4096,
                              .shadowDistance = 120,
                              .multisamples = 4,
                              .drawDistance = 3000,
                              .renderScale = 1,
                              .anisotropic = engine::RenderQuality::Anisotropic::PerTexture},
    };
    return kPresets;
}

// Saves hold the place in this table, not the texel count, so a new size put in the middle would
// shift older choices. QualityOf relies on entry 0 meaning off and entry 1 being the smallest real
// size.
const std::array<int, 4>& ShadowResolutions() {
    static const std::array<int, 4> kResolutions = {0, 1024, 2048, 4096};
    return kResolutions;
}

const std::array<int, 4>& Multisamples() {
    static const std::array<int, 4> kSamples = {0, 2, 4, 8};
    return kSamples;
}

const std::array<float, 3>& RenderScales() {
    static const std::array<float, 3> kScales = {0.5f, 0.75f, 1};
    return kScales;
}

namespace {
/// `choice` when it is a place in a table of `count`, else `fallback`, with a warning naming the setting.
int GuardChoice(int choice, size_t count, int fallback, const char* what) {
    if (choice >= 0 && choice < static_cast<int>(count)) return choice;
    engine::Log::Warning("[SettingsManager] Saved {} {} is not one of the {} choices; using {}", what, choice, count,
                         fallback);
    return fallback;
}

/// The index of the entry of `table` nearest `value`.
template <class Table, class Value>
int Nearest(const Table& table, Value value) {
    // The comparison is strict, so a tie keeps the earlier entry: 3 samples lies as near to 2 as
    // to 4 and gives index 1, the 2.
    int best = 0;
    for (size_t i = 1; i < table.size(); ++i)
        if (std::abs(static_cast<float>(table[i] - value)) <
            std::abs(static_cast<float>(table[static_cast<size_t>(best)] - value)))
            best = static_cast<int>(i);
    return best;
}
}  // namespace

// Sliders are clamped silently, while a table choice out of range is replaced whole and logged.
// With four anti-aliasing choices, a saved 9 becomes the fresh record's choice, not the last
// entry. The result is fit to index the tables in QualityOf.
CustomGraphics Custom(const SettingsData& settings) {
    // A stored choice outside its table reads as a save that never stored one.
    const SettingsData fresh;
    return {
        .renderDistance = Guard(settings.customRenderDist, kCustomRenderDistance),
        .shadows =
            GuardChoice(settings.cutomShadowsType, ShadowResolutions().size(), fresh.cutomShadowsType, "shadow choice"),
        .shadowDistance = Guard(settings.customShadowsDist, kCustomShadowDistance),
        .antiAliasing =
            GuardChoice(settings.customAliasing, Multisamples().size(), fresh.customAliasing, "anti-aliasing choice"),
        .resolution =
            GuardChoice(settings.customResolution, RenderScales().size(), fresh.customResolution, "resolution choice"),
        .anisotropic = GuardChoice(settings.customAnisotropic, kAnisotropicChoices, fresh.customAnisotropic,
                                   "anisotropic choice")};
}

// Expects choices already inside their tables, as Custom returns them, because it indexes without
// a check. The struct's defaults give 200 + 1 * 4800 = 5000 m of view, 2048 texel shadows reaching
// 0.2 * 200 = 40 m, 4 samples and full resolution. With shadows off the resolution still holds
// 1024, so the renderer is never handed a map of size 0. The anisotropic cast needs the choice
// numbers to match the enum's values.
engine::RenderQuality QualityOf(const CustomGraphics& custom) {
    int shadowResolution = ShadowResolutions()[static_cast<size_t>(custom.shadows)];
    return {.shadows = shadowResolution > 0,
            .shadowResolution = shadowResolution > 0 ? shadowResolution : ShadowResolutions()[1],
            .shadowDistance = custom.shadowDistance * kShadowDistanceSpan,
            .multisamples = Multisamples()[static_cast<size_t>(custom.antiAliasing)],
            .drawDistance = kNearestDrawDistance + custom.renderDistance * kDrawDistanceSpan,
            .renderScale = RenderScales()[static_cast<size_t>(custom.resolution)],
            .anisotropic = static_cast<engine::RenderQuality::Anisotropic>(custom.anisotropic)};
}

// The reverse of QualityOf, rounding to the nearest step. The High preset gives (3000 - 200) /
// 4800, about 0.58, for the view, shadow choice 3, 120 / 200 = 0.6 for shadow distance, and choice
// 2 for both smoothing and resolution. When shadows are on, the choice is held at 1 or more, since
// a small resolution could otherwise land on entry 0 and switch them off.
CustomGraphics CustomOf(const engine::RenderQuality& quality) {
    return {.renderDistance =
                Guard((quality.drawDistance - kNearestDrawDistance) / kDrawDistanceSpan, kCustomRenderDistance),
            .shadows = quality.shadows ? std::max(1, Nearest(ShadowResolutions(), quality.shadowResolution)) : 0,
            .shadowDistance = Guard(quality.shadowDistance / kShadowDistanceSpan, kCustomShadowDistance),
            .antiAliasing = Nearest(Multisamples(), quality.multisamples),
            .resolution = Nearest(RenderScales(), quality.renderScale),
            .anisotropic = static_cast<int>(quality.anisotropic)};
}

int QualityChoice(const SettingsData& settings) {
    // The custom flag outranks the numbered preset, which stays in the save beneath it. Unset, or
    // any value but 1, means a numbered preset is in use.
    bool custom = settings.customPreset.HasValue() && settings.customPreset.Value() == 1;
    return custom ? kCustomPreset : GraphicPreset(settings);
}

engine::RenderQuality QualityOf(const SettingsData& settings) {
    int choice = QualityChoice(settings);
    return choice == kCustomPreset ? QualityOf(Custom(settings)) : Presets()[static_cast<size_t>(choice)];
}

// Never returns kCustomPreset: a stored 3 is outside the three presets and reads as the default,
// because custom is recorded by its own flag.
int GraphicPreset(const SettingsData& settings) {
    if (!settings.graphicPreset.HasValue()) return kDefaultPreset;
    int preset = settings.graphicPreset.Value();
    if (preset < 0 || preset >= static_cast<int>(Presets().size())) {
        engine::Log::Warning("[SettingsManager] Saved graphics preset " + std::to_string(preset) +
                             " is not one of the presets; using " + std::to_string(kDefaultPreset));
        return kDefaultPreset;
    }
    return preset;
}

float Guard(float value, Range range) {
    // This test has to come first: every comparison with NaN is false, so clamp would hand the NaN
    // straight back. Infinities need no such case, as they clamp to an end of the range.
    if (std::isnan(value)) return range.fallback;
    return std::clamp(value, range.low, range.high);
}

float Volume(const SettingsData& settings) { return Guard(settings.globalVolume, {0, 1, kDefaultVolume}); }

float InterfaceScale(const SettingsData& settings) { return Guard(settings.interfaceScale, kInterfaceScale); }

int ControlsType(const SettingsData& settings) {
    if (settings.controlsType >= 0 && settings.controlsType < kControlTypes) return settings.controlsType;
    engine::Log::Warning("[SettingsManager] Saved control type {} is not one of the {}; using the arrows",
                         settings.controlsType, kControlTypes);
    return 0;
}

bool PerformanceMode(const SettingsData& settings, bool deviceDefault) {
    // Only a save that never chose follows the device; a stored value other than 1 counts as off.
    if (!settings.EPM.HasValue()) return deviceDefault;
    return settings.EPM.Value() == 1;
}

// The numbers are guarded, but the preset flag is copied as it stands, so that ModifiedCamera can
// still tell unset from 0.
CameraSettingsData Camera(const SettingsData& settings) {
    const CameraSettingsData& saved = settings.camera;
    return {.fieldOfViewOffset = Guard(saved.fieldOfViewOffset, kFieldOfViewOffset),
            .distanceScale = Guard(saved.distanceScale, kDistanceScale),
            .heightScale = Guard(saved.heightScale, kHeightScale),
            .shakeScale = Guard(saved.shakeScale, kShakeScale),
            .maxFieldOfViewOffset = Guard(saved.maxFieldOfViewOffset, kMaxFieldOfViewOffset),
            .gForceAffect = Guard(saved.gForceAffect, kGForceAffect),
            .isCustomCameraPreset = saved.isCustomCameraPreset};
}

// An explicit flag decides alone, even when the tuning equals the defaults. Without one, any
// guarded value that differs from a fresh record counts as a tuning, so a camera tuned before the
// flag was stored stays in use.
bool ModifiedCamera(const SettingsData& settings) {
    CameraSettingsData camera = Camera(settings);
    if (camera.isCustomCameraPreset.HasValue()) return camera.isCustomCameraPreset.Value() == 1;
    const CameraSettingsData untouched;
    return camera.fieldOfViewOffset != untouched.fieldOfViewOffset || camera.distanceScale != untouched.distanceScale ||
           camera.heightScale != untouched.heightScale || camera.shakeScale != untouched.shakeScale ||
           camera.maxFieldOfViewOffset != untouched.maxFieldOfViewOffset ||
           camera.gForceAffect != untouched.gForceAffect;
}

void SetModifiedCamera(SettingsData& settings, bool modified) {
    settings.camera.isCustomCameraPreset.SetValue(modified ? 1 : 0);
    ApplyAll(settings);
}

void DefineQualityLevels(const SettingsData& settings) {
    // The names run parallel to Presets(), with the custom level last at index kCustomPreset.
    // Adding a preset means moving that constant and adding a name, or the level numbers and names
    // no longer line up.
    const std::array<const char*, kCustomPreset + 1> kNames = {"quality_low", "quality_medium", "quality_high",
                                                               "quality_custom"};
    std::vector<framework::QualityLevel> levels;
    for (size_t i = 0; i < Presets().size(); ++i) levels.push_back({kNames[i], Presets()[i]});
    levels.push_back({kNames[kCustomPreset], QualityOf(Custom(settings))});
    framework::QualityLevels::Define(std::move(levels));
}

void FollowQualityLevels(engine::Component& owner, SettingsData& settings) {
    DefineQualityLevels(settings);
    int saved = QualityChoice(settings);
    int stored = framework::QualityLevels::Stored(saved);
    if (stored != saved) {
        engine::Log::Info("[SettingsManager] The quality level {} chosen last wins over the saved {}", stored, saved);
        // Only the record changes here; nothing is applied and OnChanged is not raised.
        RecordQualityLevel(settings, stored);
    }
    // The handler keeps a reference to the settings, so the record must live as long as the
    // subscription does.
    framework::QualityLevels::OnLevelChanged.Add(&owner, &settings, [&settings](int level) {
        LowMemoryTier::Reapply();  // a level puts its full quality back on the renderer
        // When the change comes from ApplyAll the save already holds this level, so stopping here
        // leaves ApplyAll to raise OnChanged. Only a level chosen elsewhere, such as by the
        // quality widget, goes on to be recorded and announced.
        if (level == QualityChoice(settings)) return;
        RecordQualityLevel(settings, level);
        OnChanged();
    });
}

// A numbered level must also clear the custom flag, or QualityChoice would go on answering custom.
// Choosing custom leaves the numbered preset alone, and neither branch touches the custom sliders.
// The number is not checked here; GraphicPreset does that when reading.
void RecordQualityLevel(SettingsData& settings, int level) {
    if (level == kCustomPreset) {
        settings.customPreset.SetValue(1);
    } else {
        settings.graphicPreset.SetValue(level);
        settings.customPreset.SetValue(0);
    }
}

// The order matters: levels are defined before one is set, so that the custom level carries the
// current sliders, and the low memory adjustment follows because setting a level undoes it.
// OnChanged comes last, when listeners can read a finished state.
void ApplyAll(const SettingsData& settings) {
    DefineQualityLevels(settings);
    framework::QualityLevels::Set(QualityChoice(settings));
    LowMemoryTier::Reapply();
    // The slider is in decibels, as a driving scene's mixer reads it, so the menu sounds as loud as the map.
    engine::AudioBus::Master().gain = Bus::decitbelToLinear(Bus::SliderToDecibels(Volume(settings)));
    // Unset, the mode stays as the device (or a test) started it.
    config::EPM = PerformanceMode(settings, config::EPM);
    OnChanged();
}

void SetGraphicPreset(SettingsData& settings, int preset) {
    RecordQualityLevel(settings, preset);
    ApplyAll(settings);
}

// Stores the controls as given; ApplyAll reads them back through Custom, which guards them before
// they reach the renderer.
void SetCustomGraphics(SettingsData& settings, const CustomGraphics& custom) {
    settings.customRenderDist = custom.renderDistance;
    settings.cutomShadowsType = custom.shadows;
    settings.customShadowsDist = custom.shadowDistance;
    settings.customAliasing = custom.antiAliasing;
    settings.customResolution = custom.resolution;
    settings.customAnisotropic = custom.anisotropic;
    settings.customPreset.SetValue(1);
    ApplyAll(settings);
}

void SetVolume(SettingsData& settings, float volume) {
    settings.globalVolume = volume;
    ApplyAll(settings);
}

void SetInterfaceScale(SettingsData& settings, float scale) {
    settings.interfaceScale = scale;
    ApplyAll(settings);
}

void SetControlsType(SettingsData& settings, int type) {
    // A scheme the game does not have changes nothing, rather than storing a type every later read must refuse.
    if (type < 0 || type >= kControlTypes) {
        engine::Log::Warning("[SettingsManager] Control type {} is not one of the {}; keeping {}", type, kControlTypes,
                             settings.controlsType);
        return;
    }
    settings.controlsType = type;
    ApplyAll(settings);
}

// From the first call on the save holds a choice, so the device's default no longer counts.
void SetPerformanceMode(SettingsData& settings, bool on) {
    settings.EPM.SetValue(on ? 1 : 0);
    ApplyAll(settings);
}

void SetCamera(SettingsData& settings, const CameraSettingsData& camera) {
    settings.camera = camera;
    // Set after the copy, because the copied camera brings its own flag, which may be unset or 0.
    settings.camera.isCustomCameraPreset.SetValue(1);
    ApplyAll(settings);
}

}  // namespace SettingsManager
