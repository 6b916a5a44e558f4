#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/single.h"

namespace engine {
class AudioBus;
}

/// The scene's mixer front: the master bus, the bus whose sounds keep their pitch, and the reverb return, with
/// their volumes in decibels (-80 is mute); and the game's pitch ("MainPitch": half the time scale, so 0 while
/// paused) and the driver's view ("InCar"), which every car sound reads.
class Bus : public engine::Single<Bus> {
public:
    static constexpr float MuteDecibels = -80;
    static constexpr float TunnelReverbDecibels = 10;
    static constexpr float OpenAirReverbDecibels = -11.4f;
    static constexpr float NormalPitch = 0.5f;      ///< "MainPitch" at time scale 1
    static constexpr float UnderWaterPitch = 0.1f;  ///< muffled and slow

    float volumeSaved = 0;  ///< dB: the player's volume, restored after a mute
    float busVolume = 0;    ///< dB of the master bus
    float busNoPitchVolume = 0;
    float reverbVolume = OpenAirReverbDecibels;
    float pitch = 0;    ///< last "MainPitch"
    float inCar = 0;    ///< 1 in the driver's view
    bool menu = false;  ///< a menu sets volumes only

    /// Both game buses to `volume` dB: -80 mutes, `volumeSaved` restores.
    void SetVolume(float volume);
    /// Both buses from a 0..1 slider: below 0 mutes, above 1 is 1.
    void SetVolume01(float volume);
    /// The master bus alone from a 0..1 slider.
    void SetBusVolume01(float volume);
    static float decitbelToLinear(float db);
    /// 0..1 to dB: value x 80 - 80.
    static float SliderToDecibels(float volume);
    void insideTunnel() { reverbVolume = TunnelReverbDecibels; }
    void outsideTunnel() { reverbVolume = OpenAirReverbDecibels; }
    void insideCar() { inCar = 1; }
    void outsideCar() { inCar = 0; }
    void SetBusParameter(std::string_view parameterName, float value);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    engine::AudioBus* bus_ = nullptr;
    engine::AudioBus* busNoPitch_ = nullptr;
    engine::AudioBus* reverb_ = nullptr;
};
