#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/level/audio/sound_emitter_id.h"
#include "packages/soundevents/event_instance.h"
#include "packages/soundevents/sound_emitter.h"

/// Which emitter of the scene is which sound.
struct SoundEmitterEntry {
    SoundEmitterId id = SoundEmitterId::Engine;
    engine::Ref<soundevents::SoundEmitter> emitter;
};

/// The engine and rev-limiter emitters of one engine kind, as templates (resource paths) instantiated per car.
struct EngineAudioEmitterSet {
    std::string engineEmitterPrefab;
    std::string limiterEmitterPrefab;
};

/// The controller's hold on one emitter: it remembers the volume and parameters asked for, and applies them again
/// whenever the emitter's instance is replaced, so a value set before the sound first plays is not lost.
class SoundEventBinding {
public:
    void Bind(engine::Ref<soundevents::SoundEmitter> emitter);
    /// Takes the emitter's current instance and applies the remembered state to it.
    void Refresh();
    bool IsValid() const;

    void Start();
    void EnsureStarted();
    /// Playing or starting; not stopping or stopped.
    bool IsPlaying() const;
    void Stop(bool allowFadeout);
    void SetVolume(float volume);
    void SetParameter(std::string_view parameterName, float value);
    /// Starts at `volume`; when the emitter has to make a new instance, the remembered state goes onto it first.
    void Play(float volume);

    soundevents::SoundEmitter* Emitter() const { return emitter_.Get(); }
    engine::Ref<soundevents::EventInstance> Instance() const { return instance_; }
    float CachedVolume() const { return cachedVolume_; }
    const std::map<std::string, float, std::less<>>& CachedParameters() const { return cachedParameters_; }

private:
    void ApplyCachedState();
    bool EnsureValid();

    engine::Ref<soundevents::SoundEmitter> emitter_;
    float cachedVolume_ = 1;
    std::map<std::string, float, std::less<>> cachedParameters_;
    engine::Ref<soundevents::EventInstance> instance_;
};
