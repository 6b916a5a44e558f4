#include "game/level/audio/audio_checker.h"

#include "packages/soundevents/sound_events.h"

void AudioChecker::Play() {
    if (soundevents::EventInstance* previous = eventInstance.Get()) previous->Release();
    eventInstance = soundevents::SoundEvents::Create(soundEventPath);
    if (soundevents::EventInstance* instance = eventInstance.Get()) instance->Start();
}

void AudioChecker::OnFrame() {
    soundevents::EventInstance* instance = eventInstance.Get();
    if (!instance || instance->State() != soundevents::PlaybackState::Stopped) return;
    instance->Release();
    eventInstance = {};
    OnComplete.Raise();
}
