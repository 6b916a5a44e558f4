/*
 * Runs one copy of a sound event as a small state machine round a mixer voice. Start gives the
 * voice a stream or a buffer and sets up the fade; each Update then moves the fade, notices when
 * the sound has ended and hands fresh values to the voice. A fading Stop only sets a negative rate
 * and leaves the rest to later updates. Volume, pitch and parameters are merely stored when set,
 * and reach the voice's settings at the next Start or Update.
 */
#include "packages/soundevents/event_instance.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/sound_buffer.h"
#include "packages/soundevents/event_description.h"
#include "packages/soundevents/sound_events.h"

namespace soundevents {

EventInstance::EventInstance(std::shared_ptr<const EventDescription> description)
    : description_(std::move(description)) {}

void EventInstance::SetParameter(std::string_view name, float value) {
    auto found = parameters_.find(name);
    if (found != parameters_.end())
        found->second = value;
    else
        parameters_.emplace(std::string(name), value);
}

float EventInstance::Parameter(std::string_view name) const {
    if (auto found = parameters_.find(name); found != parameters_.end()) return found->second;
    // Asked separately from the value, so that a global set to 0 still wins over the event's
    // default.
    if (SoundEvents::HasGlobalParameter(name)) return SoundEvents::GlobalParameter(name);
    if (auto found = description_->defaults.find(name); found != description_->defaults.end()) return found->second;
    return 0;
}

void EventInstance::Set3D(engine::Vec3 position, engine::Vec3 velocity) {
    voice_.position = position;
    voice_.velocity = velocity;
}

void EventInstance::Start() {
    const EventDescription& description = *description_;
    if (description.synth) {
        // Made anew at each start, so a restarted sound begins with fresh synthesiser state.
        Synth synth = description.synth();
        // Made at no more than the mix's own rate: finer samples would only be thrown away (a silent mix runs slow).
        engine::Audio::EnsureOpen();
        int rate = std::min(description.synthSampleRate, engine::Audio::SampleRate());
        // The callback holds this instance's address, so the instance must not move or die while
        // the stream can still call it.
        SynthContext context{.channels = description.synthChannels,
                             .sampleRate = rate,
                             .parameter = [this](std::string_view name) { return Parameter(name); }};
        voice_.SetStream([synth, context](std::span<float> out, int, int) mutable { synth(out, context); },
                         description.synthChannels, rate);
    } else if (description.buffer) {
        voice_.SetBuffer(description.buffer);
    } else {
        return;  // a description without a sound plays nothing
    }
    if (description.fadeInSeconds > 0) {
        fade_ = 0;
        // A fade of 0.5 s gives a rate of 2 per second, so an update of 0.1 s adds 0.2.
        fadeRate_ = 1 / description.fadeInSeconds;
    } else {
        fade_ = 1;
        fadeRate_ = 0;
    }
    state_ = PlaybackState::Starting;
    // Applied before playing, so that a sound that fades in does not begin at an earlier gain.
    ApplyToVoice();
    voice_.Play();
}

void EventInstance::Stop(bool allowFadeOut) {
    if (state_ == PlaybackState::Stopped) return;
    if (allowFadeOut && description_->fadeOutSeconds > 0) {
        state_ = PlaybackState::Stopping;
        // The fade goes down from wherever it stands: stopped at 0.4 with a fade-out of 0.15 s,
        // the sound is silent after 0.06 s.
        fadeRate_ = -1 / description_->fadeOutSeconds;
        return;
    }
    voice_.Stop();
    state_ = PlaybackState::Stopped;
}

void EventInstance::Update(float seconds) {
    if (state_ == PlaybackState::Stopped) return;
    fade_ = std::clamp(fade_ + fadeRate_ * std::max(seconds, 0.0f), 0.0f, 1.0f);
    if (state_ == PlaybackState::Stopping && fade_ <= 0) {
        voice_.Stop();
        state_ = PlaybackState::Stopped;
        return;
    }
    // The voice ended by itself, as a buffer that does not loop does.
    if (!voice_.Playing()) {
        state_ = PlaybackState::Stopped;
        return;
    }
    if (state_ == PlaybackState::Starting) state_ = PlaybackState::Playing;
    ApplyToVoice();
}

// Recomputes every factor from scratch, so nothing builds up between frames: event gain 0.8,
// volume 0.5 and fade 0.5 make 0.2, and a drive reading 0.5 brings that to 0.1.
void EventInstance::ApplyToVoice() {
    const EventDescription& description = *description_;
    float gain = description.gain * volume_ * fade_;
    float pitch = description.pitch * pitch_;
    float highs = 1;
    for (const ParameterDrive& drive : description.drives) {
        float value = Parameter(drive.parameter);
        gain *= drive.gain.Evaluate(value);
        pitch *= drive.pitch.Evaluate(value);
        highs *= drive.highFrequencyGain.Evaluate(value);
    }
    voice_.gain = gain;
    voice_.pitch = pitch;
    voice_.highFrequencyGain = highs;
    voice_.loop = description.loop;
    voice_.spatial = description.spatial;
    voice_.referenceDistance = description.referenceDistance;
    voice_.maxDistance = description.maxDistance;
    voice_.reverbSend = description.reverbSend;
    voice_.bus = SoundEvents::Bus(description.bus);
}

}  // namespace soundevents
