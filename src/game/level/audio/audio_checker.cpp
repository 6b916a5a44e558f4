#include "game/level/audio/audio_checker.h"

#include "engine/scene/transform.h"
#include "packages/soundevents/sound_events.h"

void AudioChecker::Play() {
    if (soundevents::EventInstance* previous = eventInstance.Get()) previous->Release();
    eventInstance = soundevents::SoundEvents::Create(soundEventPath);
    soundevents::EventInstance* instance = eventInstance.Get();
    if (!instance) return;
    // Heard from where the checker is: beside the car, when it rides with the car's sound.
    instance->Set3D(Place().Position());
    instance->Start();
}

void AudioChecker::OnFrame() {
    soundevents::EventInstance* instance = eventInstance.Get();
    if (!instance || instance->State() != soundevents::PlaybackState::Stopped) return;
    instance->Release();
    eventInstance = {};
    OnComplete.Raise();
}
