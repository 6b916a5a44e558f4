#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/single.h"
#include "game/level/audio/crash_audio_module.h"
#include "game/level/audio/sound_emitter_id.h"
#include "game/level/audio/sound_event_binding.h"
#include "game/level/audio/sound_rpm_drop_detector.h"
#include "game/level/audio/surface_audio_module.h"
#include "game/level/audio/suspension_audio_module.h"

namespace drive {
class CarController;
}
struct CarData;
class AudioChecker;
class sirenFlares;
class FlyingCar;

/// Sounds the player's car: every frame it reads the car's engine, gearbox and wheels and drives the volumes and
/// parameters of the scene's emitters; crashes, suspension knocks and one-offs are played on request. Its object
/// rides with the car, so the emitters under it sound from where the car is.
class carAudioController : public engine::Single<carAudioController> {
public:
    static constexpr int WheelCount = 4;
    static constexpr float WheelLoadNormalizer = 10000;
    static constexpr float SuspensionLoadDeltaThreshold = 0.1f;
    static constexpr float TurboFlutterMinSpeed = 30;  ///< km/h
    static constexpr float MudVolumeMultiplier = 1.5f;
    static constexpr float WaterVolumeMultiplier = 3;
    static constexpr float FastCrashKmh = 80;  ///< faster than this: the fast crash
    static constexpr float SlowCrashKmh = 40;  ///< slower than this: the slow crash
    static constexpr std::string_view ParameterRpm = "RPM";
    static constexpr std::string_view ParameterThrottle = "Throttle";
    static constexpr std::string_view ParameterSpeedKph = "SpeedKph";
    static constexpr std::string_view ParameterSuspensionVolume = "SuspensionVolume";
    static constexpr std::string_view ParameterCoDriverId = "ID";

    static const std::array<SoundEmitterId, 25> ManagedEmitterIds;
    static const std::array<SoundEmitterId, 6> LoopingEmitterIds;

    std::vector<EngineAudioEmitterSet> engineAudioSets;  ///< per engine kind, by the car record's `engineN`
    std::vector<SoundEmitterEntry> emitters;
    bool menu = false;                    ///< in a menu nothing is driven
    bool useLimiter = true;               ///< the rev limiter may sound at all
    float dampMove = 2;                   ///< 1/s: how fast the surface levels follow the wheels
    float soundThreshold = 0.2f;          ///< normalised wheel load above which the body knocks
    float soundThresholdTire = 0.2f;      ///< and the tyre thuds
    float limitSuspensionSoundType = 40;  ///< km/h above which no suspension sound plays
    float rpmThreshold = 1000;            ///< backfire: rpm fall between samples
    float checkInterval = 0.1f;           ///< s
    float rpmThresholdFlotter = 1000;     ///< turbo flutter: rpm fall between samples
    float checkIntervalFlotter = 0.1f;    ///< s
    bool noAdditionSpeedOnCrash = false;
    bool inMud = false;
    engine::Ref<AudioChecker> finishSoundAudioChecker;  ///< plays the finish sound
    engine::Ref<AudioChecker> glassSoundAudioChecker;   ///< plays the sound of glass breaking in the world
    engine::Ref<AudioChecker> photoSoundAudioChecker;   ///< kept for the photo sound, which plays as a one-shot
    // A flying car has no engine load to follow: its engine sound swings between idle and idle + the amplitude, at
    // the frequency, both growing with the throttle.
    float flyingEngineIdleRpm = 4000;
    float flyingEngineRpmAmplitude = 2000;
    float flyingEngineRpmThrottleAmplitude = 3000;
    float flyingEngineRpmFrequency = 0.1f;          ///< Hz
    float flyingEngineRpmThrottleFrequency = 0.2f;  ///< Hz

    void PlayEmitter(SoundEmitterId id, float volume);
    void StartEmitter(SoundEmitterId id);
    void StopEmitter(SoundEmitterId id, bool allowFadeout);
    bool IsEmitterPlaying(SoundEmitterId id) const;
    void SetEmitterVolume(SoundEmitterId id, float volume);
    void SetEmitterParameter(SoundEmitterId id, std::string_view parameterName, float value);
    soundevents::SoundEmitter* GetEmitter(SoundEmitterId id) const;
    const SoundEventBinding* GetBinding(SoundEmitterId id) const;

    /// Installs the engine and limiter emitters of the car's engine kind.
    void ReloadEngineSound(const CarData* carData);
    /// The crash sound that suits the speed of the impact.
    void PlayCrash();
    /// Which crash a collision speed (km/h) calls for.
    static SoundEmitterId CrashFor(float collisionSpeed);
    void PlayCrashFast() { PlayEmitter(SoundEmitterId::CrashFast, 1); }
    void PlayCrashSlow() { PlayEmitter(SoundEmitterId::CrashSlow, 1); }
    void PlayCrashNorm() { PlayEmitter(SoundEmitterId::Crash, 1); }
    void PlayCrashSmash() { PlayEmitter(SoundEmitterId::CrashSmash, 1); }
    void PlayCrashSuspension();
    void PlayThunder() { PlayEmitter(SoundEmitterId::Thunder, 1); }
    void PlayGnome() { PlayEmitter(SoundEmitterId::Gnome, 1); }
    void PlayBotExplode() { PlayEmitter(SoundEmitterId::BotExplode, 1); }
    void PlayFinishSound();
    void PlayGlassSound();
    /// The photo sound's event, for the speed camera to play as a one-shot; empty without a `Photo` emitter.
    std::string PhotoEventReference() const;
    void PlayBackfire();
    /// The co-driver reads call `id` (`coDriverPoint::typeAction`).
    void PlayCoDriver(int id);
    void SetMudState(bool value) { inMud = value; }
    /// The engine sound's rpm of a flying car at `throttle` (its size counts) `seconds` into the game, held under
    /// `maxRpm` when that is above 0.
    float FlyingEngineRpm(float throttle, double seconds, float maxRpm) const;
    /// The siren whose playing sounds `Siren`; a car's own is found when the car is.
    void AttachSiren(sirenFlares* sirenSource);
    void SetNoAdditionalSpeedOnCrash(bool value) { noAdditionSpeedOnCrash = value; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void UpdateSirenVolume();
    bool TryInitializeCarReferences();
    void FollowCar();
    void UpdateVehicleState();
    void UpdateSuspensionAudio();
    void UpdateReactiveEngineAudio();
    void UpdateSurfaceAudio();
    void UpdateEngineAudio();
    void UpdateContinuousEventVolumes();
    void PlaySuspension(SoundEmitterId id, float volume);
    bool HasGroundedWheel();
    float GetLimiterValue() const;
    /// The car is in the air under its own power, where its engine sound swings.
    bool Flying() const;
    void ConfigureDetectors();
    void RebuildEmitterLookups();
    void BindEmitter(SoundEmitterId id, engine::Ref<soundevents::SoundEmitter> emitter);
    void ReplaceEmitter(SoundEmitterId id, std::string_view templatePath, engine::Object* parent);
    SoundEventBinding* Binding(SoundEmitterId id);

    std::map<SoundEmitterId, SoundEventBinding> eventBindings_;
    std::map<SoundEmitterId, SoundEmitterEntry> emitterLookup_;
    SurfaceAudioModule surfaceAudioModule_;
    CrashAudioModule crashAudioModule_;
    SoundRpmDropDetector backfireDetector_;
    SoundRpmDropDetector turboFlutterDetector_;
    SuspensionAudioModule suspensionAudioModule_{WheelCount, WheelLoadNormalizer, SuspensionLoadDeltaThreshold};
    std::vector<WheelAudioSample> wheels_;
    std::array<float, WheelCount> previousLoads_{};
    std::array<float, WheelCount> previousLoadsTire_{};
    float surfaceMud_ = 0, surfaceDirt_ = 0, surfaceSkid_ = 0, surfaceWater_ = 0;
    float tireLevel_ = 1;
    float limiterLevel_ = 0;
    float maxRpm_ = 0, minRpm_ = 0;
    float currentRpm_ = 0, currentThrottle_ = 0, currentSpeed_ = 0;
    float pitchMultiplier_ = 1, pitchMultiplierMinRpm_ = 1;
    bool useLimiterSound_ = true;
    bool engineAudioInitialized_ = false;
    bool useTurbo_ = false;
    bool useBackfire_ = false;
    bool electric_ = false;
    engine::Ref<drive::CarController> car_;
    engine::Ref<FlyingCar> flyingCar_;  ///< the car's flight gadget; none for a car that only drives
    engine::Ref<sirenFlares> siren_;
};
