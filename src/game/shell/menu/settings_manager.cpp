#include "game/shell/menu/settings_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_bus.h"
#include "engine/core/log.h"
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

float Volume(const SettingsData& settings) {
    if (std::isnan(settings.globalVolume)) return kDefaultVolume;
    return std::clamp(settings.globalVolume, 0.0f, 1.0f);
}

void ApplyAll(const SettingsData& settings) {
    engine::Renderer::Quality() = Presets()[static_cast<size_t>(GraphicPreset(settings))];
    engine::AudioBus::Master().gain = Volume(settings);
}

void SetGraphicPreset(SettingsData& settings, int preset) {
    settings.graphicPreset.SetValue(preset);
    ApplyAll(settings);
}

void SetVolume(SettingsData& settings, float volume) {
    settings.globalVolume = volume;
    ApplyAll(settings);
}

}  // namespace SettingsManager
