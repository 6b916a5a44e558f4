/*
 * Owns the one OpenAL device and context of the process and drives them once per frame. Open tries
 * the sound card, and falls back to a loopback device whose mix is thrown away; Close undoes it in
 * reverse order. All functions share the state behind S(), where setters mostly just store values
 * that Update later sends to the mixer, followed by the reverb, the voices and, for the silent
 * output, a stretch of mixing. Voices register themselves by raw pointer and reach filters and the
 * reverb slot through AudioInternal.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/voice.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/loop.h"

namespace engine {

namespace {

constexpr int kSilentSampleRate = 8000;         ///< Hz: enough to advance voices, too little to cost anything
// The slot's gain stops at 1, so the bus gain is divided by this: a bus at 1 gives a slot gain of
// about 0.316, and a bus at 3.16 gives 1.
constexpr float kReverbReturnHeadroom = 3.16f;  ///< linear (+10 dB): the reverb bus gain that gives a full return
constexpr double kLongestSilentStep = 0.25;     ///< seconds mixed at most per frame in silence, as frames are clamped
constexpr const char* kSystemName = "audio";
constexpr int kMixBlockFrames = 64;  ///< frames per render call of the loopback mixer (1.3 ms at 48 kHz)

// EFX is an OpenAL extension, so its functions are fetched at run time; each pointer is null until
// LoadEffects finds it.
struct Efx {
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF slotf = nullptr;
};

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    Audio::Output output = Audio::Output::Silent;
    // Also true for the silent and loopback outputs; `audible` is true only with a sound card.
    bool open = false;
    bool audible = false;
    bool floatSamples = false;
    int sampleRate = kSilentSampleRate;
    // Goes up when an output opens and when it closes. Mixer ids obtained under another value
    // belong to a context that is gone.
    uint64_t generation = 0;
    Efx efx;
    // Guards every use of `efx`, `effect` and `slot`: true only after LoadEffects has created both
    // objects without an error.
    bool effects = false;
    ALuint effect = 0;
    ALuint slot = 0;
    ReverbSettings reverb = ReverbSettings::OpenAir();
    // Set when `reverb` differs from what the effect object holds, so that the parameters are sent
    // once and not every frame.
    bool reverbDirty = true;
    Vec3 listenerPosition{0};
    Quat listenerRotation{1, 0, 0, 0};
    Vec3 listenerVelocity{0};
    float listenerVolume = 1;
    // Not owned: a voice has to be taken out with RemoveVoice before it is destroyed, because
    // Update and Close call through these pointers.
    std::vector<Voice*> voices;
    // Target of the silent mix, never read; kept here so that its memory is reused from frame to
    // frame.
    std::vector<float> scratch;
    std::vector<float> carried;  ///< a mixed block, of which the first `carriedAt` samples were handed out
    size_t carriedAt = 0;
    double silentFrames = 0;  ///< frames owed to the silent mix, fractions carried from frame to frame
    bool saidOutOfVoices = false;
    bool suspended = false;  ///< the mix is held: no sound, no voice moves on
};

State& S() {
    static State& state = *new State;  // never freed: voices may outlive static destruction order
    return state;
}

/// Our world is left-handed with +z forward; the mixer's is right-handed with -z forward.
ALfloat* Mixer(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping z alone changes handedness: our forward (0, 0, 1) becomes (0, 0, -1).
    out[2] = -v.z;
    return out;
}

template <class T>
void Load(T& function, const char* name) {
    function = reinterpret_cast<T>(alGetProcAddress(name));
}

// Needs the new context to be current, as the objects are created in it. Any early return leaves
// `effects` false, and the sound then plays dry and unfiltered.
void LoadEffects(State& state) {
    state.effects = false;
    if (!alcIsExtensionPresent(state.device, "ALC_EXT_EFX")) return;
    Efx& e = state.efx;
    Load(e.genEffects, "alGenEffects");
    Load(e.deleteEffects, "alDeleteEffects");
    Load(e.effecti, "alEffecti");
    Load(e.effectf, "alEffectf");
    Load(e.genFilters, "alGenFilters");
    Load(e.deleteFilters, "alDeleteFilters");
    Load(e.filteri, "alFilteri");
    Load(e.filterf, "alFilterf");
    Load(e.genSlots, "alGenAuxiliaryEffectSlots");
    Load(e.deleteSlots, "alDeleteAuxiliaryEffectSlots");
    Load(e.sloti, "alAuxiliaryEffectSloti");
    Load(e.slotf, "alAuxiliaryEffectSlotf");
    if (!e.genEffects || !e.effecti || !e.effectf || !e.genFilters || !e.filteri || !e.filterf || !e.genSlots ||
        !e.sloti || !e.slotf)
        return;
    // Clears an older error, so that the check below reports only on the calls in between.
    alGetError();
    e.genEffects(1, &state.effect);
    e.effecti(state.effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    e.genSlots(1, &state.slot);
    if (alGetError() != AL_NO_ERROR) return;
    state.effects = true;
    // A new effect object starts with default parameters, so the stored settings must be sent
    // again.
    state.reverbDirty = true;
}

void ApplyReverb(State& state) {
    if (!state.effects) return;
    Efx& e = state.efx;
    const ReverbSettings& r = state.reverb;
    // OpenAL rejects a value outside a parameter's range and keeps the old one; clamping gets the
    // nearest legal value instead. A decay of 30 seconds becomes 20.
    auto set = [&](ALenum parameter, float value, float low, float high) {
        e.effectf(state.effect, parameter, std::clamp(value, low, high));
    };
    if (state.reverbDirty) {
        set(AL_REVERB_DENSITY, r.density, 0, 1);
        set(AL_REVERB_DIFFUSION, r.diffusion, 0, 1);
        set(AL_REVERB_GAIN, r.gain, 0, 1);
        set(AL_REVERB_GAINHF, r.highFrequencyGain, 0, 1);
        set(AL_REVERB_DECAY_TIME, r.decaySeconds, 0.1f, 20);
        set(AL_REVERB_DECAY_HFRATIO, r.decayHighFrequencyRatio, 0.1f, 2);
        set(AL_REVERB_REFLECTIONS_GAIN, r.reflectionsGain, 0, 3.16f);
        set(AL_REVERB_REFLECTIONS_DELAY, r.reflectionsDelay, 0, 0.3f);
        set(AL_REVERB_LATE_REVERB_GAIN, r.lateGain, 0, 10);
        set(AL_REVERB_LATE_REVERB_DELAY, r.lateDelay, 0, 0.1f);
        set(AL_REVERB_AIR_ABSORPTION_GAINHF, r.airAbsorptionHighFrequency, 0.892f, 1);
        // Re-attaching is how the slot picks up the effect's new parameters.
        e.sloti(state.slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(state.effect));
        state.reverbDirty = false;
    }
    // Worked out on each call, not only when dirty, because the gain or mute of the bus can change
    // at any time.
    float wet = Audio::ReverbBus().EffectiveGain() / kReverbReturnHeadroom;
    e.slotf(state.slot, AL_EFFECTSLOT_GAIN, std::clamp(wet, 0.0f, 1.0f));
}

/// Opening a device makes the sound libraries below print their complaints; the game says it in one line instead.
ALCdevice* OpenDeviceQuietly(const char* name) {
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Standard error is redirected only when a copy of it exists to restore. Until then, output
    // from every thread to that descriptor is lost.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(name);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
}

// `extra` holds key and value pairs without the closing 0, which is added here. On failure `state`
// is untouched and the device still belongs to the caller, who must close it.
bool CreateContext(State& state, ALCdevice* device, const std::vector<ALCint>& extra) {
    std::vector<ALCint> attributes = extra;
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) return false;
    alcMakeContextCurrent(context);
    state.device = device;
    state.context = context;
    return true;
}

bool OpenLoopback(State& state, int sampleRate) {
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback) return false;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return false;
    // Mix relies on this format: it reads floats, two per frame.
    std::vector<ALCint> format = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                  ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate};
    if (!CreateContext(state, device, format)) {
        alcCloseDevice(device);
        return false;
    }
    state.sampleRate = sampleRate;
    return true;
}

/// The mixer's reverb crashes when one render call follows another of a different length, so it always mixes
/// blocks of one size; what a caller does not take yet waits for its next call.
void Mix(State& state, std::span<float> stereoFrames) {
    // Looked up once per process. Mix may run only after OpenLoopback has succeeded, which shows
    // that the library has the loopback functions.
    static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    size_t at = 0;
    while (at < stereoFrames.size()) {
        if (state.carried.empty()) {
            state.carried.resize(kMixBlockFrames * 2);
            render(state.device, state.carried.data(), kMixBlockFrames);
            state.carriedAt = 0;
        }
        // Counts samples, not frames. A block holds 64 * 2 = 128: a request for 100 leaves 28, and
        // the next request for 100 takes those 28 and then 72 from a new block.
        size_t take = std::min(stereoFrames.size() - at, state.carried.size() - state.carriedAt);
        std::copy_n(state.carried.begin() + static_cast<long>(state.carriedAt), take,
                    stereoFrames.begin() + static_cast<long>(at));
        at += take;
        state.carriedAt += take;
        // An empty buffer is the sign for the loop to mix the next block.
        if (state.carriedAt == state.carried.size()) state.carried.clear();
    }
}

void SayNoDevice(const std::string& why) { Log::Warning("no sound device ({}): the game plays silently", why); }

}  // namespace

namespace AudioInternal {
uint64_t OutputGeneration() { return S().generation; }
bool Ready() { return S().open && S().context; }
bool FloatSamples() { return S().floatSamples; }
// True as well when a missing sound card turned the requested output into the silent one.
bool Discarded() { return S().open && S().output == Audio::Output::Silent; }
bool Effects() { return S().effects; }
uint32_t ReverbSlot() { return S().slot; }
void AddVoice(Voice* voice) { S().voices.push_back(voice); }
void RemoveVoice(Voice* voice) { std::erase(S().voices, voice); }
// Warns once per opened output, since Open resets the flag; a full mixer would otherwise fill the
// log.
void ReportOutOfVoices() {
    if (S().saidOutOfVoices) return;
    S().saidOutOfVoices = true;
    Log::Warning("the mixer has no free voice: further sounds are dropped while it is full");
}
// Returns 0 when there are no effects. SetLowPass and DeleteFilter ignore 0, so callers can pass
// the result on unchecked.
uint32_t NewLowPass() {
    State& state = S();
    if (!state.effects || !state.efx.genFilters) return 0;
    ALuint filter = 0;
    state.efx.genFilters(1, &filter);
    state.efx.filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    return filter;
}
void SetLowPass(uint32_t filter, float gain, float highFrequencyGain) {
    State& state = S();
    if (!filter || !state.effects) return;
    state.efx.filterf(filter, AL_LOWPASS_GAIN, std::clamp(gain, 0.0f, 1.0f));
    state.efx.filterf(filter, AL_LOWPASS_GAINHF, std::clamp(highFrequencyGain, 0.0f, 1.0f));
}
void DeleteFilter(uint32_t filter) {
    State& state = S();
    if (!filter || !state.effects || !state.efx.deleteFilters) return;
    ALuint name = filter;
    state.efx.deleteFilters(1, &name);
}
}  // namespace AudioInternal

namespace Audio {

bool Open(const Settings& settings) {
    // There is one state for one device, so the earlier output has to go before its handles are
    // overwritten.
    Close();
    State& state = S();
    // The mixer's own log goes to standard error unless told otherwise; the game's log says what matters.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    state.output = settings.output;
    state.audible = false;
    bool fellBack = false;
    if (settings.output == Output::Device) {
        ALCdevice* device = OpenDeviceQuietly(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
        if (device && CreateContext(state, device, {})) {
            state.audible = true;
            ALCint rate = 0;
            alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
            // The card decides its own rate; the requested one stands in only if the query gives
            // nothing usable.
            state.sampleRate = rate > 0 ? rate : settings.sampleRate;
        } else {
            if (device) alcCloseDevice(device);
            SayNoDevice(settings.deviceName.empty() ? "no default output" : "no output '" + settings.deviceName + "'");
            state.output = Output::Silent;
            fellBack = true;
        }
    }
    // No context exists here in three cases: silent was asked for, loopback was asked for, or the
    // sound card failed. All three use a loopback device, and only a real loopback request gets
    // the caller's sample rate.
    if (!state.context) {
        int rate = state.output == Output::Loopback ? settings.sampleRate : kSilentSampleRate;
        if (!OpenLoopback(state, rate)) {
            Log::Warning("the sound mixer cannot start: the game runs without sound");
            return false;
        }
    }
    state.open = true;
    state.saidOutOfVoices = false;
    ++state.generation;
    state.floatSamples = alIsExtensionPresent("AL_EXT_FLOAT32");
    // The distance model is part of the context, so each new one has to be told.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Reverb and filters only shape what is heard: a silent mix, thrown away, keeps its voices going without them.
    if (state.output != Output::Silent) LoadEffects(state);
    state.suspended = false;
    Loop::RemoveSystem(kSystemName);
    Loop::AddSystem(Loop::Phase::BeforeDraw, kSystemName, [] { Update(); });
    // Frees a mix that was still held when the game resets.
    Loop::AddSystem(Loop::Phase::Reset, kSystemName, [] { ResumeMixer(); });
    // Sends the stored listener and reverb at once, so that a sound started before the next frame
    // is already placed correctly.
    Update();
    // False after a fallback, although the output is open and voices run; IsOpen tells this from a
    // mixer that could not start.
    return !fellBack;
}

/// Holds or frees the mix. A sound card mixes on its own thread: it is paused there. The other outputs mix only when
/// asked, and `Render` and `Update` look at the flag.
static void HoldMix(bool hold) {
    State& state = S();
    // Holding twice is the same as holding once: one ResumeMixer ends it, however many suspends
    // came before.
    if (state.suspended == hold) return;
    state.suspended = hold;
    if (!state.open || state.output != Output::Device || !alcIsExtensionPresent(state.device, "ALC_SOFT_pause_device"))
        return;
    if (hold)
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(state.device, "alcDevicePauseSOFT"))(state.device);
    else
        reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(state.device, "alcDeviceResumeSOFT"))(state.device);
}

void SuspendMixer() { HoldMix(true); }
void ResumeMixer() { HoldMix(false); }
bool MixerSuspended() { return S().suspended; }

void Close() {
    State& state = S();
    Loop::RemoveSystem(kSystemName);
    if (!state.open) return;
    // Voices let go of their mixer objects while the context still exists. The list itself is
    // kept, and must not change during this loop, as that would invalidate its iterators.
    for (Voice* voice : state.voices) voice->Release();
    if (state.effects) {
        // The effect is detached first, then the slot and the effect are deleted, all while their
        // context is current.
        state.efx.sloti(state.slot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
        state.efx.deleteSlots(1, &state.slot);
        state.efx.deleteEffects(1, &state.effect);
    }
    state.effects = false;
    state.slot = state.effect = 0;
    // A context must not be current when it is destroyed, and a device can be closed only after
    // its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(state.context);
    alcCloseDevice(state.device);
    state.context = nullptr;
    state.device = nullptr;
    state.open = false;
    state.audible = false;
    // Left-over samples belong to the old mix and would otherwise be heard at the start of the
    // next one.
    state.carried.clear();
    ++state.generation;
}

bool IsOpen() { return S().open; }
bool Audible() { return S().audible; }
// A later Open replaces this silent output, because it closes whatever is open first.
void EnsureOpen() {
    if (!S().open) Open({.output = Output::Silent});
}
int SampleRate() { return S().sampleRate; }

void Render(std::span<float> stereoFrames) {
    State& state = S();
    if (!state.open || state.output != Output::Loopback || state.suspended) {
        // A held mix gives zeros and leaves `carried` alone, so that after resuming the sound goes
        // on at the very next sample.
        std::fill(stereoFrames.begin(), stereoFrames.end(), 0.0f);
        return;
    }
    Mix(state, stereoFrames);
}

void Update() {
    State& state = S();
    if (!state.open) return;
    ALfloat v[3];
    alListenerfv(AL_POSITION, Mixer(state.listenerPosition, v));
    alListenerfv(AL_VELOCITY, Mixer(state.listenerVelocity, v));
    ALfloat forward[3], up[3];
    // The rotation itself is not converted: its forward and up vectors are worked out in our world
    // and then flipped like any other vector.
    Mixer(state.listenerRotation * kForward, forward);
    Mixer(state.listenerRotation * kUp, up);
    // OpenAL expects the forward vector first, then up.
    ALfloat orientation[6] = {forward[0], forward[1], forward[2], up[0], up[1], up[2]};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, state.listenerVolume);
    ApplyReverb(state);
    // A stream's callback could make or drop voices: walk by index and re-check the length.
    for (size_t i = 0; i < state.voices.size(); ++i) state.voices[i]->Update();
    if (state.output == Output::Silent && !state.suspended) {
        // At 60 frames a second and 8000 Hz a frame owes about 133.33 mixed frames: 133 are mixed
        // and the fraction waits, so roughly every third time 134 are. The cap of 0.25 seconds
        // limits one step to 2000. Unscaled time keeps voices at normal speed when the game slows
        // down.
        state.silentFrames += std::min<double>(Time::UnscaledDelta(), kLongestSilentStep) * state.sampleRate;
        auto frames = static_cast<size_t>(state.silentFrames);
        if (frames == 0) return;
        state.silentFrames -= static_cast<double>(frames);
        state.scratch.resize(frames * 2);
        Mix(state, state.scratch);
    }
}

// Only stores the values; the mixer hears of them at the next Update.
void SetListener(Vec3 position, Quat rotation, Vec3 velocity) {
    S().listenerPosition = position;
    S().listenerRotation = rotation;
    S().listenerVelocity = velocity;
}
Vec3 ListenerPosition() { return S().listenerPosition; }
void SetListenerVolume(float volume) { S().listenerVolume = std::clamp(volume, 0.0f, 1.0f); }
float ListenerVolume() { return S().listenerVolume; }

void SetReverb(const ReverbSettings& settings) {
    S().reverb = settings;
    S().reverbDirty = true;
    // Applied at once when an output is open; otherwise the dirty flag keeps the settings for the
    // next one that has effects.
    if (S().open) ApplyReverb(S());
}

const ReverbSettings& Reverb() { return S().reverb; }

AudioBus& ReverbBus() {
    static AudioBus& reverb = []() -> AudioBus& {
        auto* made = new AudioBus;  // apart from the master tree: it scales the wet return, not the voices
        made->name = "reverb";
        return *made;
    }();
    return reverb;
}

}  // namespace Audio

}  // namespace engine
