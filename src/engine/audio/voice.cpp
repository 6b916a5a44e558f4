/*
 * Plays a buffer or a generated stream through an OpenAL source that is held only while the voice
 * is in use. Play obtains a source, attaches the buffer or queues the first chunks, sends the
 * fields and starts it. Update then sends changed fields, refills a stream and gives the source
 * back once a buffer has ended. Mixer names hold only for the output opening noted in output_, so
 * they are checked for staleness before use. Release drops the source, filters and stream buffers
 * together but keeps the buffer or generator, so Play can start again.
 */
#include "engine/audio/voice.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/sound_buffer.h"

namespace engine {

namespace {
constexpr int kStreamChunks = 3;        ///< chunks queued ahead of the mixer: latency against dropouts
constexpr float kLowestPitch = 0.01f;   ///< the mixer refuses 0; this is as good as stopped
constexpr float kHighestPitch = 16.0f;  ///< four octaves up
constexpr int kMinChunkFrames = 64;

// A name of 0 means there is none, so it is never stale.
bool Stale(uint32_t name, uint64_t output) { return name && output != AudioInternal::OutputGeneration(); }
}  // namespace

Voice::Voice() { AudioInternal::AddVoice(this); }

Voice::~Voice() {
    Release();
    AudioInternal::RemoveVoice(this);
}

void Voice::SetBuffer(std::shared_ptr<const SoundBuffer> buffer) {
    // Only a stream is stopped here. A voice already playing a buffer goes on with it, and the new
    // one is heard from the next Play.
    if (streaming_ || fill_) Stop();
    fill_ = nullptr;
    buffer_ = std::move(buffer);
}

void Voice::SetStream(Fill fill, int channels, int sampleRate, float chunkSeconds) {
    Stop();
    buffer_.reset();
    fill_ = std::move(fill);
    streamChannels_ = std::clamp(channels, 1, 2);
    streamRate_ = std::max(sampleRate, 1);
    // At 48000 Hz the default 0.02 s makes 960 frames, so three queued chunks hold about 60 ms.
    streamChunkFrames_ = std::max(kMinChunkFrames, static_cast<int>(chunkSeconds * static_cast<float>(streamRate_)));
}

bool Voice::AcquireSource() {
    if (Stale(source_, output_)) Release();
    if (source_) return true;
    Audio::EnsureOpen();
    if (!AudioInternal::Ready()) return false;
    // Clears any earlier error, so that the check below answers for alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        AudioInternal::ReportOutOfVoices();
        return false;
    }
    source_ = source;
    // A new source has the mixer's defaults, not the values in sent_, so the next Apply must send
    // everything.
    sentAll_ = false;
    output_ = AudioInternal::OutputGeneration();
    directFilter_ = AudioInternal::NewLowPass();
    sendFilter_ = AudioInternal::NewLowPass();
    return true;
}

void Voice::Play() {
    if (!buffer_ && !fill_) return;
    if (!AcquireSource()) return;
    ALuint source = source_;
    alSourceStop(source);
    // A source must be stopped before its buffer changes. Setting 0 also empties the queue of an
    // earlier run, which lets the stream's buffers be filled again below.
    alSourcei(source, AL_BUFFER, 0);
    paused_ = false;
    if (buffer_) {
        streaming_ = false;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer_->Native()));
    } else {
        streaming_ = true;
        if (streamBuffers_.empty()) {
            streamBuffers_.resize(kStreamChunks);
            alGenBuffers(kStreamChunks, streamBuffers_.data());
        }
        for (uint32_t name : streamBuffers_) QueueChunk(name);
    }
    // Comes after streaming_ is set, which decides looping, and before the start, so that the
    // first samples mixed already have the right gain, pitch and place.
    Apply();
    alSourcePlay(source);
}

void Voice::Stop() {
    if (!source_ || Stale(source_, output_)) {
        Release();
        return;
    }
    alSourceStop(source_);
    streaming_ = false;
    paused_ = false;
    Release();
}

void Voice::SetPaused(bool paused) {
    // An unchanged state is left alone because alSourcePlay on a playing source starts it again
    // from the beginning.
    if (!source_ || Stale(source_, output_) || paused == paused_) return;
    paused_ = paused;
    if (paused)
        alSourcePause(source_);
    else
        alSourcePlay(source_);
}

bool Voice::Playing() const {
    if (!source_ || Stale(source_, output_)) return false;
    // A stream has no end of its own: QueueStreamChunks restarts a source that ran dry, so it
    // plays until it is stopped or released.
    if (streaming_) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

float Voice::PlaybackSeconds() const {
    if (!source_ || Stale(source_, output_) || streaming_) return 0;
    ALfloat seconds = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

float Voice::Loudness() const {
    const AudioBus& route = bus ? *bus : AudioBus::Master();
    float level = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
    return level * route.EffectiveGain();
}

void Voice::Apply() {
    ALuint source = source_;
    const bool all = !sentAll_;
    sentAll_ = true;
    // Whether `now` differs from what was sent last, keeping it as sent when it does.
    auto changed = [all](auto& sent, auto now) {
        if (!all && sent == now) return false;
        sent = now;
        return true;
    };
    if (changed(sent_.gain, Loudness())) alSourcef(source, AL_GAIN, sent_.gain);
    // A pitch that is not finite plays as 1; 0 becomes 0.01 and 20 becomes 16.
    if (changed(sent_.pitch, std::isfinite(pitch) ? std::clamp(pitch, kLowestPitch, kHighestPitch) : 1.0f))
        alSourcef(source, AL_PITCH, sent_.pitch);
    // A looping source never reports its queued buffers as processed, so a stream would get no
    // refills.
    if (changed(sent_.looping, loop && !streaming_)) alSourcei(source, AL_LOOPING, sent_.looping ? AL_TRUE : AL_FALSE);
    bool placeChanged = changed(sent_.spatial, spatial);
    // A voice without a place is made relative to the listener and, further down, put at the
    // listener's own position with no rolloff.
    if (placeChanged) alSourcei(source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    if (spatial) {
        if (changed(sent_.position, position) || placeChanged) {
            // The mixer's z axis points the opposite way to the engine's, for position and
            // velocity alike.
            ALfloat place[3] = {position.x, position.y, -position.z};
            alSourcefv(source, AL_POSITION, place);
        }
        if (changed(sent_.velocity, velocity) || placeChanged) {
            ALfloat speed[3] = {velocity.x, velocity.y, -velocity.z};
            alSourcefv(source, AL_VELOCITY, speed);
        }
        if (changed(sent_.referenceDistance, std::max(referenceDistance, 0.01f)) || placeChanged)
            alSourcef(source, AL_REFERENCE_DISTANCE, sent_.referenceDistance);
        if (changed(sent_.maxDistance, std::max(maxDistance, referenceDistance)) || placeChanged)
            alSourcef(source, AL_MAX_DISTANCE, sent_.maxDistance);
        if (changed(sent_.rolloff, std::max(rolloff, 0.0f)) || placeChanged)
            alSourcef(source, AL_ROLLOFF_FACTOR, sent_.rolloff);
    } else if (placeChanged) {
        // These zeros are not noted in sent_. That is why placeChanged forces the place, velocity
        // and distances out again when the voice turns spatial.
        ALfloat at[3] = {0, 0, 0};
        alSourcefv(source, AL_POSITION, at);
        alSourcefv(source, AL_VELOCITY, at);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    }
    if (directFilter_ && changed(sent_.directHighs, highFrequencyGain)) {
        AudioInternal::SetLowPass(directFilter_, 1, highFrequencyGain);
        // A source takes a filter's settings at the moment it is attached, so each change needs
        // attaching again.
        alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(directFilter_));
    }
    bool effects = AudioInternal::Effects();
    // Each is kept as sent whether or not the others changed: `|` asks them all.
    bool sendChanged = changed(sent_.effects, effects) |
                       changed(sent_.reverbSlot, effects ? AudioInternal::ReverbSlot() : 0u) |
                       changed(sent_.sendGain, reverbSend) | changed(sent_.sendHighs, highFrequencyGain);
    // While effects are off nothing is sent, but sent_.effects records that, so their return
    // counts as a change and attaches the send.
    if (sendFilter_ && effects && sendChanged) {
        AudioInternal::SetLowPass(sendFilter_, reverbSend, highFrequencyGain);
        alSource3i(source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(AudioInternal::ReverbSlot()), 0,
                   static_cast<ALint>(sendFilter_));
    }
}

void Voice::QueueChunk(uint32_t buffer) {
    // Starts from silence, so whatever the generator leaves unwritten is heard as nothing.
    chunk_.assign(static_cast<size_t>(streamChunkFrames_) * streamChannels_, 0.0f);
    // A stream nobody can hear now queues silence without running its generator, which carries on from where it
    // stopped once the voice is heard again: a car's limiter streams at zero volume nearly all the time, and with
    // no sound card every stream does.
    if (Loudness() > 0 && !AudioInternal::Discarded()) fill_(chunk_, streamChannels_, streamRate_);
    for (float& sample : chunk_) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    ALenum format = streamChannels_ == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    // The mixer copies the data, so chunk_ can serve the next chunk at once.
    alBufferData(buffer, format, chunk_.data(), static_cast<ALsizei>(chunk_.size() * sizeof(float)), streamRate_);
    ALuint name = buffer;
    alSourceQueueBuffers(source_, 1, &name);
}

void Voice::QueueStreamChunks() {
    ALuint source = source_;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        // Returns the oldest finished buffer. Refilled, it goes to the back of the queue, so the
        // same few buffers circulate in order.
        alSourceUnqueueBuffers(source, 1, &buffer);
        QueueChunk(buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // The mixer ran dry (a long frame): carry on rather than fall silent for good.
    if (state == AL_STOPPED && !paused_) alSourcePlay(source);
}

void Voice::Update() {
    if (!source_) return;
    if (Stale(source_, output_)) {
        Release();
        return;
    }
    if (streaming_) {
        Apply();
        QueueStreamChunks();
        return;
    }
    // An ended sound gives its source back for other voices to use; a paused one counts as playing
    // and keeps it.
    if (!Playing()) {
        Release();
        return;
    }
    Apply();
}

void Voice::Release() {
    // Names from an output that has closed died with it.
    bool live = !Stale(source_, output_) && AudioInternal::Ready();
    if (source_ && live) {
        ALuint source = source_;
        alSourceStop(source);
        // Lets go of the buffers first, since the mixer refuses to delete one that a source still
        // uses.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        AudioInternal::DeleteFilter(directFilter_);
        AudioInternal::DeleteFilter(sendFilter_);
        if (!streamBuffers_.empty())
            alDeleteBuffers(static_cast<ALsizei>(streamBuffers_.size()), streamBuffers_.data());
    }
    // Forgotten even when nothing could be deleted, so that no dead name is used later and a
    // second call does nothing.
    streamBuffers_.clear();
    source_ = directFilter_ = sendFilter_ = 0;
    streaming_ = false;
    paused_ = false;
}

}  // namespace engine
