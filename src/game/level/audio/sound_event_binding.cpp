/*
 * Keeps one emitter's instance in step with the volume and parameters asked for. The setters store
 * a value first and pass it on if an instance can be had; a refresh fetches the emitter's instance
 * and replays the stored values onto it. Starting without an instance goes through the emitter's
 * own Play, followed by a refresh to pick up what it made.
 */
#include "game/level/audio/sound_event_binding.h"

using soundevents::PlaybackState;

// The stored volume and parameters outlive the swap, so the new emitter takes them over.
void SoundEventBinding::Bind(engine::Ref<soundevents::SoundEmitter> emitter) {
    emitter_ = emitter;
    Refresh();
}

void SoundEventBinding::Refresh() {
    soundevents::SoundEmitter* emitter = emitter_.Get();
    instance_ = emitter ? emitter->Instance() : engine::Ref<soundevents::EventInstance>();
    ApplyCachedState();
}

bool SoundEventBinding::IsValid() const { return instance_.Get() != nullptr; }

void SoundEventBinding::ApplyCachedState() {
    soundevents::EventInstance* instance = instance_.Get();
    if (!instance) return;
    instance->SetVolume(cachedVolume_);
    for (const auto& [name, value] : cachedParameters_) instance->SetParameter(name, value);
}

// Asks the emitter again only when no instance is held.
bool SoundEventBinding::EnsureValid() {
    if (!IsValid() && emitter_) Refresh();
    return IsValid();
}

void SoundEventBinding::Start() {
    if (EnsureValid()) {
        instance_->Start();
    } else if (soundevents::SoundEmitter* emitter = emitter_.Get()) {
        emitter->Play();
        Refresh();
    }
}

// Leaves a sound that is already playing or starting alone instead of starting it again.
void SoundEventBinding::EnsureStarted() {
    if (!IsPlaying()) Start();
}

bool SoundEventBinding::IsPlaying() const {
    soundevents::EventInstance* instance = instance_.Get();
    if (!instance) return false;
    PlaybackState state = instance->State();
    return state == PlaybackState::Playing || state == PlaybackState::Starting;
}

void SoundEventBinding::Stop(bool allowFadeout) {
    if (EnsureValid()) instance_->Stop(allowFadeout);
}

void SoundEventBinding::SetVolume(float volume) {
    cachedVolume_ = volume;
    if (EnsureValid()) instance_->SetVolume(volume);
}

void SoundEventBinding::SetParameter(std::string_view parameterName, float value) {
    cachedParameters_.insert_or_assign(std::string(parameterName), value);
    if (EnsureValid()) instance_->SetParameter(parameterName, value);
}

void SoundEventBinding::Play(float volume) {
    if (EnsureValid()) {
        SetVolume(volume);
        Start();
        return;
    }
    soundevents::SoundEmitter* emitter = emitter_.Get();
    if (!emitter) return;
    emitter->Play();
    Refresh();
    // Must come after the refresh, which puts the remembered volume on the instance.
    if (IsValid()) instance_->SetVolume(volume);
}
