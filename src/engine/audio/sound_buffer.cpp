/*
 * Keeps cleaned PCM samples in memory and uploads them to OpenAL when a voice first needs them.
 * Both factories pass through Checked, so the stored samples are finite, within -1..1 and made of
 * whole frames. Native caches the mixer's name together with the output opening it was made in,
 * and uploads again once that opening is no longer the current one.
 */
#include "engine/audio/sound_buffer.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_internal.h"

namespace engine {

namespace {
constexpr float kInt16Scale = 32767.0f;
constexpr int kMinRate = 1;

std::vector<float> Checked(std::span<const float> interleaved, int channels) {
    std::vector<float> samples(interleaved.begin(), interleaved.end());
    // Drops an incomplete last frame: 7 stereo samples become 6. The channel count must be at
    // least 1 here, which FromFloat sees to.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    for (float& sample : samples) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return samples;
}
}  // namespace

SoundBuffer::SoundBuffer(std::vector<float> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

std::shared_ptr<SoundBuffer> SoundBuffer::FromFloat(std::span<const float> interleaved, int channels, int sampleRate) {
    channels = std::clamp(channels, 1, 2);
    // The constructor is private, so std::make_shared cannot reach it. A rate of at least 1 keeps
    // Seconds from dividing by zero.
    return std::shared_ptr<SoundBuffer>(
        new SoundBuffer(Checked(interleaved, channels), channels, std::max(sampleRate, kMinRate)));
}

std::shared_ptr<SoundBuffer> SoundBuffer::FromInt16(std::span<const int16_t> interleaved, int channels,
                                                    int sampleRate) {
    std::vector<float> floats(interleaved.size());
    // The lowest input, -32768, lands just below -1, and Checked then clamps it.
    std::transform(interleaved.begin(), interleaved.end(), floats.begin(),
                   [](int16_t sample) { return static_cast<float>(sample) / kInt16Scale; });
    return FromFloat(floats, channels, sampleRate);
}

SoundBuffer::~SoundBuffer() {
    // A name from an earlier opening may by now belong to another buffer, so only one from the
    // current opening is deleted.
    if (native_ && nativeOutput_ == AudioInternal::OutputGeneration() && AudioInternal::Ready()) {
        ALuint name = native_;
        alDeleteBuffers(1, &name);
    }
}

uint32_t SoundBuffer::Native() const {
    // Opening comes first because it can start a new generation, which the cached name is then
    // compared with.
    Audio::EnsureOpen();
    if (native_ && nativeOutput_ == AudioInternal::OutputGeneration()) return native_;
    ALuint name = 0;
    alGenBuffers(1, &name);
    ALsizei frames = Frames();
    if (AudioInternal::FloatSamples()) {
        ALenum format = channels_ == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
        alBufferData(name, format, samples_.data(), frames * channels_ * static_cast<ALsizei>(sizeof(float)),
                     sampleRate_);
    } else {
        std::vector<int16_t> shorts(samples_.size());
        // Samples within -1..1 cannot overflow 16 bits: 1 gives 32767, and 0.5 gives 16383.5,
        // rounded to 16384.
        std::transform(samples_.begin(), samples_.end(), shorts.begin(),
                       [](float sample) { return static_cast<int16_t>(std::lround(sample * kInt16Scale)); });
        ALenum format = channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(name, format, shorts.data(), frames * channels_ * static_cast<ALsizei>(sizeof(int16_t)),
                     sampleRate_);
    }
    native_ = name;
    nativeOutput_ = AudioInternal::OutputGeneration();
    return native_;
}

}  // namespace engine
