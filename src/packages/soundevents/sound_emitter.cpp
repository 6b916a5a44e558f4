/*
 * Ties one event instance to a component's life: Play creates it on demand, each late frame moves
 * it and derives its velocity from the distance covered, and destruction releases it for the
 * sound-event update to free.
 */
#include "packages/soundevents/sound_emitter.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "packages/soundevents/sound_events.h"

namespace soundevents {

void SoundEmitter::Play() {
    if (!instance_) instance_ = SoundEvents::Create(event);
    if (!instance_) return;
    // Taken afresh, so the next velocity is measured from the place where the sound started.
    lastPosition_ = Place().Position();
    instance_->Set3D(lastPosition_);
    instance_->Start();
}

void SoundEmitter::Stop(bool allowFadeOut) {
    if (instance_) instance_->Stop(allowFadeOut);
}

bool SoundEmitter::Playing() const { return instance_ && instance_->Playing(); }

void SoundEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void SoundEmitter::OnLateFrame() {
    if (!instance_) return;
    engine::Vec3 position = Place().Position();
    float delta = engine::Time::Delta();
    // Moving 3 units in 0.1 s gives a speed of 30; a frame without time gives none.
    instance_->Set3D(position, delta > 0 ? (position - lastPosition_) / delta : engine::Vec3(0));
    lastPosition_ = position;
}

void SoundEmitter::OnDisable() { Stop(fadeOutOnDisable); }

void SoundEmitter::OnDestroy() {
    if (!instance_) return;
    instance_->Stop(fadeOutOnDisable);
    instance_->Release();  // a fading tail finishes on its own
}

}  // namespace soundevents
