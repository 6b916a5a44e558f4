#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// PCM samples ready to play: mono or stereo, from floats or 16-bit integers. The samples stay in memory as floats and
/// are handed to the mixer on first use, so a buffer outlives a change of output device.
class SoundBuffer {
public:
    /// `interleaved` holds `channels` (1 or 2) samples per frame; floats are in -1..1.
    static std::shared_ptr<SoundBuffer> FromFloat(std::span<const float> interleaved, int channels, int sampleRate);
    static std::shared_ptr<SoundBuffer> FromInt16(std::span<const int16_t> interleaved, int channels, int sampleRate);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int Frames() const { return static_cast<int>(samples_.size()) / channels_; }
    float Seconds() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& Samples() const { return samples_; }

    /// The mixer's name for these samples in the current output, uploaded on first call; engine-internal.
    uint32_t Native() const;

private:
    SoundBuffer(std::vector<float> samples, int channels, int sampleRate);

    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    mutable uint32_t native_ = 0;
    mutable uint64_t nativeOutput_ = 0;  ///< which opening of the output `native_` belongs to
};

}  // namespace engine
