#pragma once

#include <array>

#include "engine/render/renderer.h"

struct SettingsData;

/// The player's graphics and sound settings: three graphics presets that change what the renderer spends, and the
/// master volume. Each change applies at once and is written into the saved settings.
namespace SettingsManager {

inline constexpr int kDefaultPreset = 1;  ///< what an unset or unknown saved preset means
inline constexpr float kDefaultVolume = 1;

/// Low, Medium, High.
const std::array<engine::RenderQuality, 3>& Presets();

/// The saved preset, guarded: unset or outside the table reads as the default.
int GraphicPreset(const SettingsData& settings);
/// The saved volume, guarded: outside 0..1 is clamped, and a value that is not a number reads as the default.
float Volume(const SettingsData& settings);

/// Applies both saved settings to the renderer and the mix.
void ApplyAll(const SettingsData& settings);
void SetGraphicPreset(SettingsData& settings, int preset);
void SetVolume(SettingsData& settings, float volume);

}  // namespace SettingsManager
