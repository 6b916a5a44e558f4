#include "game/shell/menu/settings_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_bus.h"
#include "engine/core/log.h"
#include "game/level/config.h"
#include "game/shell/save/settings_data.h"

namespace SettingsManager {

const std::array<engine::RenderQuality, 3>& Presets() {
    static const std::array<engine::RenderQuality, 3> kPresets = {
        engine::RenderQuality{.shadows = false,
                              .shadowResolution = 1024,
                              .shadowDistance = 0,
                              .multisamples = 1,
                              .drawDistance = 600,
                              .renderScale = 0.75f},
        engine::RenderQuality{},  // the renderer's own defaults, which an unset saved preset means
        engine::RenderQuality{.shadows = true,
                              .shadowResolution = 4096,
                              .shadowDistance = 80,
                              .multisamples = 4,
                              .drawDistance = 2000,
                              .renderScale = 1},
    };
    return kPresets;
}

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
    if (!settings.EPM.HasValue()) return deviceDefault;
    return settings.EPM.Value() == 1;
}

CameraSettingsData Camera(const SettingsData& settings) {
    const CameraSettingsData& saved = settings.camera;
    return {.fieldOfViewOffset = Guard(saved.fieldOfViewOffset, kFieldOfViewOffset),
            .distanceScale = Guard(saved.distanceScale, kDistanceScale),
            .heightScale = Guard(saved.heightScale, kHeightScale),
            .shakeScale = Guard(saved.shakeScale, kShakeScale)};
}

void ApplyAll(const SettingsData& settings) {
    engine::Renderer::Quality() = Presets()[static_cast<size_t>(GraphicPreset(settings))];
    engine::AudioBus::Master().gain = Volume(settings);
    // Unset, the mode stays as the device (or a test) started it.
    config::EPM = PerformanceMode(settings, config::EPM);
    OnChanged();
}

void SetGraphicPreset(SettingsData& settings, int preset) {
    settings.graphicPreset.SetValue(preset);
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
    settings.controlsType = type;
    ApplyAll(settings);
}

void SetPerformanceMode(SettingsData& settings, bool on) {
    settings.EPM.SetValue(on ? 1 : 0);
    ApplyAll(settings);
}

void SetCamera(SettingsData& settings, const CameraSettingsData& camera) {
    settings.camera = camera;
    ApplyAll(settings);
}

}  // namespace SettingsManager
