#include "game/level/audio/bus.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_bus.h"
#include "engine/core/time.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "game/world/water/river_flow.h"
#include "packages/soundevents/sound_events.h"

namespace {
constexpr std::string_view kMasterPath = "bus:/";
constexpr std::string_view kNoPitchPath = "bus:/New Port/NoPitch";
constexpr std::string_view kReverbPath = "bus:/Reverb";
constexpr float kDecibelRange = 80;

/// The player's saved volume (0..1), or the default one when no save is loaded (a scene started on its own).
float SavedVolume() {
    GameContext* context = GameContext::Instance.Get();
    if (!context || !context->PlayerProgressService || !context->PlayerProgressService->Progress)
        return SettingsManager::kDefaultVolume;
    return SettingsManager::Volume(context->PlayerProgress().SettingsData);
}
}  // namespace

float Bus::decitbelToLinear(float db) { return std::pow(10.0f, db / 20); }

float Bus::SliderToDecibels(float volume) {
    return volume < 0 ? MuteDecibels : std::min(volume, 1.0f) * kDecibelRange - kDecibelRange;
}

void Bus::SetVolume(float volume) { busVolume = busNoPitchVolume = volume; }

void Bus::SetVolume01(float volume) { busVolume = busNoPitchVolume = SliderToDecibels(volume); }

void Bus::SetBusVolume01(float volume) { busVolume = SliderToDecibels(volume); }

void Bus::SetBusParameter(std::string_view parameterName, float value) {
    soundevents::SoundEvents::SetGlobalParameter(parameterName, value);
}

void Bus::OnCreate() {
    // Both game buses and the volume a mute returns to start from the save, so neither the first pause nor a
    // resume can play the game louder than the player set it.
    volumeSaved = busVolume = busNoPitchVolume = SliderToDecibels(SavedVolume());
}

void Bus::OnStart() {
    reverbVolume = OpenAirReverbDecibels;
    bus_ = soundevents::SoundEvents::Bus(kMasterPath);
    busNoPitch_ = soundevents::SoundEvents::Bus(kNoPitchPath);
    reverb_ = soundevents::SoundEvents::Bus(kReverbPath);
}

void Bus::OnFrame() {
    if (bus_) bus_->gain = decitbelToLinear(busVolume);
    if (busNoPitch_) busNoPitch_->gain = decitbelToLinear(busNoPitchVolume);
    if (reverb_) reverb_->gain = decitbelToLinear(reverbVolume);
    if (menu) return;
    riverFlow* water = riverFlow::instance.Get();
    bool underWater = water && water->camUnderWater;
    float scale = engine::Time::Scale();
    pitch = scale == 1 && underWater ? UnderWaterPitch : scale * NormalPitch;
    SetBusParameter("MainPitch", pitch);
    SetBusParameter("InCar", inCar);
}
