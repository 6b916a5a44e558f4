#pragma once

#include <span>
#include <string>

#include "engine/audio/reverb_settings.h"
#include "engine/math/vector.h"

namespace engine {

class AudioBus;

/// The game's sound output. Voices (voice.h) play through it; buses (audio_bus.h) set their levels. The mix goes
/// through a limiter, so however many loud voices play it never clips.
namespace Audio {

enum class Output {
    Device,    ///< the sound card; without one the game plays silently and says so once
    Silent,    ///< mixes in step with the game and throws the result away: voices start and end as usual
    Loopback,  ///< mixes only when `Render` asks: for tests that measure the sound
};

struct Settings {
    Output output = Output::Device;
    std::string deviceName;  ///< empty: the system's default device
    int sampleRate = 48000;  ///< of the loopback output; a device picks its own
};

/// Opens the output, closing an earlier one; false when it fell back to silence. Registers the audio update as a
/// `BeforeDraw` system.
bool Open(const Settings& settings);
/// Stops every voice and closes the output.
void Close();
bool IsOpen();
/// True when a sound card is playing the mix.
bool Audible();
/// Opens a silent output when none is open, so that voices work before (or without) `Open`.
void EnsureOpen();
/// Samples per second of the mix.
int SampleRate();

/// Loopback only: mixes the next `stereoFrames.size() / 2` frames, left and right interleaved.
void Render(std::span<float> stereoFrames);
/// Pushes listener, voices and buses to the mixer and refills streams; runs every frame before drawing.
void Update();

/// Holds the whole mix where it is (a scene switch behind a loading screen): nothing is heard and no voice moves on
/// until `ResumeMixer`, when every voice carries on from where it was. Voices may start and stop meanwhile. A new
/// output or a new game starts with the mixer running.
void SuspendMixer();
void ResumeMixer();
bool MixerSuspended();

/// The ears: world position, rotation (forward +z, up +y) and velocity in metres per second.
void SetListener(Vec3 position, Quat rotation, Vec3 velocity = Vec3(0));
Vec3 ListenerPosition();
/// The ears' volume over the whole mix, 0..1.
void SetListenerVolume(float volume);
float ListenerVolume();

/// The room every voice's reverb send goes into.
void SetReverb(const ReverbSettings& settings);
const ReverbSettings& Reverb();
/// The reverb's return: its effective gain scales the whole wet signal (unity return at +10 dB, for tunnels).
AudioBus& ReverbBus();

}  // namespace Audio

}  // namespace engine
