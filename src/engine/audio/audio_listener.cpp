/*
 * Remembers the latest listener enabled and, on each late frame, sends its position, rotation and
 * velocity to the mixer.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace engine {

static Ref<AudioListener> current;

void AudioListener::OnEnable() {
    current = this;
    placed_ = false;
}

void AudioListener::OnLateFrame() {
    if (current.Get() != this) return;
    Vec3 position = Place().Position();
    float delta = Time::Delta();
    // Without an earlier position since enabling, or with no time passed, the velocity is zero.
    Vec3 velocity = placed_ && delta > 0 ? (position - lastPosition_) / delta : Vec3(0);
    lastPosition_ = position;
    placed_ = true;
    Audio::SetListener(position, Place().Rotation(), velocity);
}

}  // namespace engine
