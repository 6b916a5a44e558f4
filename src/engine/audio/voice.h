#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_bus.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class SoundBuffer;

/// One sound being mixed: a buffer played once or looped, or a stream that a callback fills. The fields are read
/// when it starts and again at every audio update, so changing them takes effect within a frame.
class Voice {
public:
    /// Fills `interleaved` (frames x channels samples) with the next stretch of a stream.
    using Fill = std::function<void(std::span<float> interleaved, int channels, int sampleRate)>;

    float gain = 1;   ///< linear, before the bus
    float pitch = 1;  ///< playback-rate factor; 2 is an octave up
    bool loop = false;
    bool spatial = false;         ///< placed at `position`; otherwise heard straight, without distance
    Vec3 position{0};             ///< world metres
    Vec3 velocity{0};             ///< world metres per second, for the Doppler shift
    float referenceDistance = 2;  ///< metres within which it plays at full gain
    float maxDistance = 200;      ///< metres beyond which it gets no quieter
    float rolloff = 1;            ///< how fast it fades past `referenceDistance` (inverse distance)
    float highFrequencyGain = 1;  ///< 0..1: below 1 muffles it (a low-pass filter)
    float reverbSend = 1;         ///< 0..1: how much of it reaches the reverb
    Ref<AudioBus> bus;            ///< empty: the master bus

    Voice();
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void SetBuffer(std::shared_ptr<const SoundBuffer> buffer);
    const std::shared_ptr<const SoundBuffer>& Buffer() const { return buffer_; }
    /// Makes this a stream: `fill` is called for about `chunkSeconds` of sound at a time, a few chunks ahead.
    void SetStream(Fill fill, int channels, int sampleRate, float chunkSeconds = 0.02f);

    /// Starts from the beginning (a running voice restarts).
    void Play();
    void Stop();
    void SetPaused(bool paused);
    /// Started and not yet ended or stopped (a paused voice counts as playing).
    bool Playing() const;
    /// Seconds into the buffer; 0 for a stream.
    float PlaybackSeconds() const;

    /// Pushes the fields to the mixer and refills a stream; the audio update calls it for every voice.
    void Update();
    /// Gives back its mixer source, as when the output closes; it reads as stopped.
    void Release();

private:
    void Apply();
    /// The linear gain the mixer plays this voice at: its own (0 when not a finite positive number) times its bus's.
    float Loudness() const;
    void QueueStreamChunks();
    /// Fills one stream buffer from the callback and queues it.
    void QueueChunk(uint32_t buffer);
    bool AcquireSource();

    std::shared_ptr<const SoundBuffer> buffer_;
    Fill fill_;
    int streamChannels_ = 1;
    int streamRate_ = 48000;
    int streamChunkFrames_ = 0;
    std::vector<float> chunk_;

    uint32_t source_ = 0;
    uint32_t directFilter_ = 0;
    uint32_t sendFilter_ = 0;
    std::vector<uint32_t> streamBuffers_;
    uint64_t output_ = 0;  ///< which opening of the output the mixer names belong to
    bool paused_ = false;
    bool streaming_ = false;

    /// What the mixer was last told of this voice, so that an update sends only what changed: a car's sounds move
    /// and change pitch every frame, but their distances, looping and filters hardly ever.
    struct Sent {
        float gain = 0, pitch = 0;
        bool looping = false, spatial = false;
        Vec3 position{0}, velocity{0};
        float referenceDistance = 0, maxDistance = 0, rolloff = 0;
        float directHighs = 0, sendGain = 0, sendHighs = 0;
        bool effects = false;
        uint32_t reverbSlot = 0;
    };
    Sent sent_;
    bool sentAll_ = false;  ///< the source holds everything in `sent_`; false for a source just made
};

}  // namespace engine
