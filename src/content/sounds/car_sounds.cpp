/*
 * Turns each sound of the driving game into an EventDescription and hands it to SoundEvents under
 * its path. Sounds that answer to live parameters register a factory that makes a fresh streaming
 * synth, while fixed ones register a function that renders a mono buffer. Most descriptions start
 * from CarEvent, which ties them to the game's pitch; the finish chime, the click and the
 * co-driver start from a bare one to stay free of it. RegisterCarSounds runs the four groups, and
 * the engine paths and the public list of kinds both come from the one table in Engines. The only
 * state shared between voices is the cache of spoken calls, which a mutex guards.
 */
#include "content/sounds/car_sounds.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "content/sounds/co_driver_voice.h"
#include "content/sounds/engine_sound.h"
#include "content/sounds/impact_sound.h"
#include "content/sounds/siren_sound.h"
#include "content/sounds/tyre_sound.h"
#include "engine/audio/sound_buffer.h"
#include "game/level/driver/co_driver_point.h"
#include "packages/soundevents/sound_events.h"

namespace content {

namespace {

using soundevents::EventDescription;
using soundevents::ParameterDrive;
using soundevents::Synth;
using soundevents::SynthContext;

// Rate of every pre-rendered buffer. The streaming synths take their rate from the context
// instead.
constexpr int kRate = 48000;
constexpr float kLoopSeconds = 2.5f;  ///< length of the surface beds
constexpr float kLimiterCutHz = 14;   ///< how fast the fuel cut stutters
constexpr float kLimiterRpm = 6800;   ///< what the limiter's engine runs at when nobody says
// The MainPitch value that means normal speed: MainPitchDrive's pitch curve reaches 1 at this
// point, so the two must change together.
constexpr float kNormalMainPitch = 0.5f;

/// Every car sound follows the game's pitch: silent at a standstill of time, lower in slow motion.
ParameterDrive MainPitchDrive() {
    // Gain is already full at 0.05, below the 0.1 where pitch is at its lowest 0.6, so slow motion
    // is heard as a lower pitch and only a near stop fades the sound out.
    return {.parameter = "MainPitch", .pitch = {{0.1f, 0.6f}, {0.5f, 1}}, .gain = {{0, 0}, {0.05f, 1}}};
}

// Common base for sounds that belong to the scene. Callers may add drives or change fields
// afterwards, but must do so before the description is moved into a register call. The default
// MainPitch lets an event play at its natural pitch until someone sets the parameter.
EventDescription CarEvent(std::string_view path) {
    EventDescription description;
    description.path = path;
    description.bus = kCarBus;
    description.referenceDistance = 5;
    description.drives.push_back(MainPitchDrive());
    description.defaults["MainPitch"] = kNormalMainPitch;
    return description;
}

template <class Make>
std::function<Synth()> Streamed(Make make) {
    return [make] { return make(); };
}

// For endless sounds made as they play. The factory is stored, not called here, and loop is set
// for all of them, so a sound that should end by itself must be registered another way.
void RegisterSynth(std::string_view path, std::function<Synth()> synth, float reverbSend = 1) {
    EventDescription description = CarEvent(path);
    description.synth = std::move(synth);
    description.loop = true;
    description.reverbSend = reverbSend;
    soundevents::SoundEvents::Register(std::move(description));
}

// For sounds computed ahead of playing. Only the function is stored, so registering costs no
// rendering. The samples must be mono and made at kRate, because the buffer is labelled so
// whatever the function did.
void RegisterBuffer(EventDescription description, std::function<std::vector<float>()> render, bool loop) {
    description.render = [render = std::move(render)] { return engine::SoundBuffer::FromFloat(render(), 1, kRate); };
    description.loop = loop;
    soundevents::SoundEvents::Register(std::move(description));
}

void RegisterImpact(std::string_view path, ImpactRecipe recipe) {
    // The recipe is captured by value, since callers pass temporaries that are gone when the
    // render function runs.
    RegisterBuffer(
        CarEvent(path), [recipe] { return RenderImpact(recipe, kRate); }, false);
}

// One row of the engine table. The name becomes the last part of both event paths, and voicing is
// ignored when electric is set.
struct EngineKind {
    std::string name;
    bool electric = false;
    EngineVoicing voicing;
};

const std::vector<EngineKind>& Engines() {
    // The order is part of the contract: EngineKinds publishes it as the car record's variant
    // number, so a new kind goes at the end. Fields a row leaves out keep EngineVoicing's
    // defaults. The table is built once and never changes, so references to its rows stay valid.
    static const std::vector<EngineKind> kinds = {
        {.name = "inline4", .voicing = {.cylinders = 4, .irregularity = 0.12f, .brightness = 1.9f, .rasp = 0.3f}},
        {.name = "inline6",
         .voicing = {.cylinders = 6, .irregularity = 0.06f, .brightness = 1.7f, .loadBrightness = 0.4f, .rasp = 0.2f}},
        {.name = "v8",
         .voicing = {.cylinders = 8, .irregularity = 0.45f, .brightness = 1.6f, .rasp = 0.4f, .gain = 0.55f}},
        {.name = "electric", .electric = true},
        // A supercar's flat-plane eight fires evenly and screams: bright harmonics, a hard exhaust edge.
        {.name = "flatplane8",
         .voicing = {.cylinders = 8,
                     .irregularity = 0.05f,
                     .brightness = 1.2f,
                     .loadBrightness = 0.7f,
                     .rasp = 0.55f,
                     .idleGain = 0.4f,
                     .gain = 0.55f}},
        // A van's diesel four: a dull, heavy drone with little exhaust, loud even off the throttle.
        {.name = "diesel4",
         .voicing = {.cylinders = 4,
                     .irregularity = 0.3f,
                     .brightness = 2.6f,
                     .loadBrightness = 0.25f,
                     .rasp = 0.08f,
                     .idleGain = 0.65f,
                     .gain = 0.45f}},
        // An off-roader's big, slow six: deep and lumpy, its uneven beat coming through the low orders.
        {.name = "lumpy6",
         .voicing = {.cylinders = 6,
                     .irregularity = 0.5f,
                     .brightness = 2.2f,
                     .loadBrightness = 0.35f,
                     .rasp = 0.2f,
                     .idleGain = 0.55f,
                     .gain = 0.5f}},
    };
    return kinds;
}

// Two layers: the outer function is the factory kept by the event, and each call to it returns an
// inner one that owns its synth. Two cars with the same engine therefore never share oscillator
// state.
std::function<Synth()> EngineSynthOf(const EngineKind& kind) {
    if (kind.electric)
        return [] {
            // The lambda is mutable because Fill advances the synth it holds, carrying its state
            // from one block to the next.
            return [synth = ElectricSynth(ElectricVoicing{})](std::span<float> out, const SynthContext& c) mutable {
                synth.Fill(out, c.parameter("RPM"), c.parameter("Throttle"), static_cast<float>(c.sampleRate));
            };
        };
    // A copy, so the factory does not depend on how long the caller's kind lives.
    EngineVoicing voicing = kind.voicing;
    return [voicing] {
        return [synth = EngineSynth(voicing)](std::span<float> out, const SynthContext& c) mutable {
            synth.Fill(out, c.parameter("RPM"), c.parameter("Throttle"), static_cast<float>(c.sampleRate));
        };
    };
}

/// The engine bouncing off its rev limiter: the same engine, its fuel cut on and off.
std::function<Synth()> LimiterSynthOf(const EngineKind& kind) {
    // Reusing the engine's own factory keeps the limiter in the same voice as the engine, the
    // electric one included.
    std::function<Synth()> engineSynth = EngineSynthOf(kind);
    return [engineSynth] {
        return [synth = engineSynth(), gate = Glide(0.006f), phase = 0.0f](std::span<float> out,
                                                                           const SynthContext& c) mutable {
            auto rate = static_cast<float>(c.sampleRate);
            // Only the parameter lookup is replaced; the rate and channels pass through unchanged.
            // The lookup refers to c, so this copy must not outlive the call.
            SynthContext atLimit = c;
            atLimit.parameter = [&c](std::string_view name) {
                // A limiter is only heard at full load, so the throttle is held open whatever the
                // emitter says.
                if (name == "Throttle") return 1.0f;
                float rpm = c.parameter(name);
                // An RPM of zero or less counts as not given: 0 becomes 6800, while 7200 is kept.
                // Other parameters pass through as they are.
                return name == "RPM" && rpm <= 0 ? kLimiterRpm : rpm;
            };
            // The engine must fill the block first, as the gate below scales what is already in
            // it.
            synth(out, atLimit);
            gate.Prepare(rate);
            for (float& sample : out) {
                // At 48000 Hz the phase moves 14 / 48000 a sample, so one cut cycle lasts about
                // 3429 samples, or 71 ms. Wrapping keeps it in 0..1, and as it lives in the lambda
                // the stutter runs on evenly across blocks.
                phase = std::fmod(phase + kLimiterCutHz / rate, 1.0f);
                // Fuel is on for 55% of the cycle, about 39 ms, then the level drops to 0.15 for
                // the other 32 ms. The glide rounds the steps, which would click if applied bare.
                sample *= gate.Next(phase < 0.55f ? 1.0f : 0.15f);
            }
        };
    };
}

void RegisterEngines() {
    // Each kind gets both events, so "v8" yields "event:/car/engine/v8" and
    // "event:/car/limiter/v8".
    for (const EngineKind& kind : Engines()) {
        RegisterSynth(EnginePath(kind.name), EngineSynthOf(kind));
        RegisterSynth(LimiterPath(kind.name), LimiterSynthOf(kind));
    }
    RegisterSynth(SoundPaths::kTransmission, [] {
        return [synth = TransmissionSynth()](std::span<float> out, const SynthContext& c) mutable {
            synth.Fill(out, c.parameter("SpeedKph"), c.parameter("Throttle"), static_cast<float>(c.sampleRate));
        };
    });
    RegisterSynth(SoundPaths::kTurbo, [] {
        return [synth = TurboSynth()](std::span<float> out, const SynthContext& c) mutable {
            synth.Fill(out, c.parameter("RPM"), static_cast<float>(c.sampleRate));
        };
    });
    RegisterBuffer(
        CarEvent(SoundPaths::kTurboFlutter), [] { return RenderFlutter(kRate); }, false);
    // A backfire is built as a short impact. Its seed is the one RegisterImpacts skips, so no two
    // impacts share a seed.
    RegisterImpact(SoundPaths::kBlow, {.seconds = 0.35f, .thump = 0.8f, .crack = 0.9f, .thumpHz = 150, .seed = 9});
}

void RegisterTyres() {
    constexpr float kTyreReverb = 0.4f;  ///< road noise is close and dry
    RegisterSynth(
        SoundPaths::kTireSpeed,
        [] {
            return [synth = TyreRollSynth()](std::span<float> out, const SynthContext& c) mutable {
                synth.Fill(out, c.parameter("SpeedKph"), static_cast<float>(c.sampleRate));
            };
        },
        kTyreReverb);
    // Unlike the rolling tyre, the skid reads no parameter of its own; beyond the shared
    // MainPitch, its level has to be set by whoever plays it.
    RegisterSynth(SoundPaths::kSkid, [] {
        return [synth = SkidSynth()](std::span<float> out, const SynthContext& c) mutable {
            synth.Fill(out, static_cast<float>(c.sampleRate));
        };
    });
    // The surface beds are rendered once as 2.5 s, or 120000 samples, and repeated, rather than
    // synthesised live.
    RegisterBuffer(
        CarEvent(SoundPaths::kDirt), [] { return GravelBed(kLoopSeconds, kRate); }, true);
    RegisterBuffer(
        CarEvent(SoundPaths::kWater), [] { return WaterBed(kLoopSeconds, kRate); }, true);
    // The mud is told ten times the speed, so its curve reads in tens of km/h.
    EventDescription mud = CarEvent(SoundPaths::kMud);
    // Added beside the MainPitch drive, not in its place. With the speed told tenfold, 30 km/h
    // arrives as 300 and gives full gain, and 60 km/h as 600 gives the top pitch of 1.25. At 0 the
    // gain is still 0.2, so a standing car is not silent.
    mud.drives.push_back({.parameter = "SpeedKph", .pitch = {{0, 0.8f}, {600, 1.25f}}, .gain = {{0, 0.2f}, {300, 1}}});
    RegisterBuffer(
        std::move(mud), [] { return MudBed(kLoopSeconds, kRate); }, true);
}

// One-shot hits, each a recipe for RenderImpact. The slow, normal and fast crashes form a scale:
// longer (0.9, 1.4, 2.2 s), deeper (75, 65, 52 Hz) and with more metal. Fields left out take the
// recipe's defaults, and those given must follow its declaration order to compile.
void RegisterImpacts() {
    RegisterImpact(SoundPaths::kCrashSlow, {.seconds = 0.9f, .thump = 1, .metal = 0.35f, .thumpHz = 75, .seed = 1});
    RegisterImpact(SoundPaths::kCrash,
                   {.seconds = 1.4f, .thump = 1, .metal = 0.8f, .glass = 0.25f, .thumpHz = 65, .seed = 2});
    RegisterImpact(SoundPaths::kCrashFast, {.seconds = 2.2f,
                                            .thump = 1,
                                            .metal = 1,
                                            .glass = 0.7f,
                                            .crack = 0.4f,
                                            .thumpHz = 52,
                                            .metalHz = 260,
                                            .crumpleSeconds = 0.5f,
                                            .loudness = 0.95f,
                                            .seed = 3});
    RegisterImpact(SoundPaths::kCrashSmash,
                   {.seconds = 1.6f, .thump = 0.6f, .metal = 0.5f, .glass = 1, .crack = 0.3f, .seed = 4});
    RegisterImpact(SoundPaths::kCrashSuspension,
                   {.seconds = 0.5f, .thump = 0.8f, .metal = 0.15f, .thumpHz = 90, .metalHz = 520, .seed = 5});
    RegisterImpact(SoundPaths::kSuspension, {.seconds = 0.25f,
                                             .thump = 0.5f,
                                             .metal = 0.1f,
                                             .thumpHz = 110,
                                             .metalHz = 700,
                                             .crumpleSeconds = 0.05f,
                                             .loudness = 0.5f,
                                             .seed = 6});
    RegisterImpact(SoundPaths::kSuspensionTire,
                   {.seconds = 0.2f, .thump = 0.4f, .thumpHz = 140, .loudness = 0.4f, .seed = 7});
    // Thump is written as 0 instead of being left to the recipe's default, so the glass has no
    // body under it.
    RegisterImpact(SoundPaths::kGlass, {.seconds = 1.0f, .thump = 0, .glass = 1, .loudness = 0.7f, .seed = 8});
    // A bot blowing up: a deep boom with the crack of the charge and its shell flying apart.
    RegisterImpact(SoundPaths::kBotExplode, {.seconds = 2.4f,
                                             .thump = 1,
                                             .metal = 0.45f,
                                             .crack = 1,
                                             .thumpHz = 38,
                                             .metalHz = 180,
                                             .crumpleSeconds = 0.15f,
                                             .loudness = 0.95f,
                                             .seed = 10});
    // The tank's cannon: a hard crack over a deep boom, and the ring of the barrel.
    RegisterImpact(SoundPaths::kTankShoot, {.seconds = 1.8f,
                                            .thump = 1,
                                            .metal = 0.3f,
                                            .crack = 1,
                                            .thumpHz = 46,
                                            .metalHz = 240,
                                            .crumpleSeconds = 0.04f,
                                            .loudness = 1,
                                            .seed = 11});
    // The shutter is a sound of the scene, so it slows and fades with MainPitch, unlike the finish
    // and the click below.
    RegisterBuffer(
        CarEvent(SoundPaths::kPhoto), [] { return RenderShutter(kRate); }, false);
    // The finish is the game telling the player, not a sound of the place: in the ears, at the game's own speed.
    EventDescription finish;
    // Starting from a bare description, not CarEvent, is what leaves out the MainPitch drive;
    // changing the bus alone would still let slow motion bend the chime.
    finish.path = SoundPaths::kFinish;
    finish.bus = kNoPitchBus;
    finish.spatial = false;
    RegisterBuffer(
        std::move(finish), [] { return RenderFinishChime(kRate); }, false);
    EventDescription click;
    click.path = SoundPaths::kClick;
    click.bus = kNoPitchBus;
    click.spatial = false;
    RegisterBuffer(
        std::move(click), [] { return RenderClick(kRate); }, false);
}

/// A call spoken at a rate, made on first asking and kept; the mixer's thread may ask while the game's thread does.
const std::vector<float>& SpokenCall(int call, int sampleRate) {
    // The mutex and the map are allocated and never freed, so the mixer's thread can still use
    // them while the program's statics are being destroyed at exit.
    static std::mutex& guard = *new std::mutex;
    static auto& spoken = *new std::map<std::pair<int, int>, std::vector<float>>;
    std::lock_guard lock(guard);
    // The key holds the rate too, so call 3 at 44100 and at 48000 are two entries. Map nodes do
    // not move and none are erased, which is why the returned reference stays good after the lock
    // is released.
    auto [found, made] = spoken.try_emplace({call, sampleRate});
    // Rendered under the lock, so two threads asking for the same new call cannot both make it or
    // see it half done. A call with a word the voice lacks renders empty, and that empty result is
    // kept as well.
    if (made) found->second = RenderCoDriverCall(coDriverPoint::CallName(call), sampleRate);
    return found->second;
}

/// The co-driver reads the call its "ID" names when it starts, then says nothing until started again.
class CoDriverSynth {
public:
    void Fill(std::span<float> out, const SynthContext& context) {
        // The ID is read on the first block only, so changing it mid-call has no effect. Rounding
        // guards against a float such as 2.9999, which a plain cast would turn into call 2.
        if (!call_) call_ = &SpokenCall(static_cast<int>(std::lround(context.parameter("ID"))), context.sampleRate);
        // Steps a frame at a time. The block must hold whole frames, because the inner loop writes
        // every channel of each one.
        for (size_t i = 0; i < out.size(); i += static_cast<size_t>(context.channels)) {
            // One spoken sample goes to each frame with no resampling, which works because the
            // call was rendered at the context's own rate. Past its end, or for an empty call, the
            // output is zeros.
            float s = next_ < call_->size() ? (*call_)[next_++] : 0;
            for (int channel = 0; channel < context.channels; ++channel) out[i + static_cast<size_t>(channel)] = s;
        }
    }

private:
    // Not owned: points into SpokenCall's cache. Null means that no block has been filled yet.
    const std::vector<float>* call_ = nullptr;
    // Counts frames spoken, not floats written, so it does not depend on the number of channels.
    size_t next_ = 0;
};

void RegisterVoices() {
    RegisterBuffer(
        CarEvent(SoundPaths::kGnome), [] { return RenderGnomeVoice(kRate); }, false);
    // The co-driver speaks over the intercom: in the ears, and at the game's own speed in slow motion.
    EventDescription coDriver;
    coDriver.path = SoundPaths::kCoDriver;
    coDriver.bus = kNoPitchBus;
    coDriver.spatial = false;
    coDriver.reverbSend = 0;
    // Each start needs a new CoDriverSynth from this factory, since a used one keeps its call and
    // its place in it.
    coDriver.synth = [] {
        return [synth = CoDriverSynth()](std::span<float> out, const SynthContext& c) mutable { synth.Fill(out, c); };
    };
    // Registered directly, because RegisterSynth would begin from CarEvent and bring back the
    // pitch drive.
    soundevents::SoundEvents::Register(std::move(coDriver));
    // Loud and far-reaching: heard down the street, as a siren is meant to be.
    constexpr float kSirenReach = 30;  ///< metres of full loudness
    EventDescription siren = CarEvent(SoundPaths::kSiren);
    // Replaces CarEvent's 5 metres, six times the distance. RegisterSynth takes only a path and
    // could not carry this change, so the loop and synth are set by hand.
    siren.referenceDistance = kSirenReach;
    siren.loop = true;
    siren.synth = [] {
        return [synth = SirenSynth()](std::span<float> out, const SynthContext& c) mutable {
            synth.Fill(out, static_cast<float>(c.sampleRate));
        };
    };
    soundevents::SoundEvents::Register(std::move(siren));
}

}  // namespace

const std::vector<std::string>& EngineKinds() {
    // Taken from the table once, on first use, so the names and their order cannot drift from the
    // engines registered.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const EngineKind& kind : Engines()) list.push_back(kind.name);
        return list;
    }();
    return names;
}

// Plain joining with no check: a kind missing from the table still gives a path, but one that
// RegisterEngines never registered.
std::string EnginePath(std::string_view kind) { return "event:/car/engine/" + std::string(kind); }
std::string LimiterPath(std::string_view kind) { return "event:/car/limiter/" + std::string(kind); }

// The groups use separate paths and none relies on another, so their order is free. Nothing is
// rendered here; the events only have to be registered before they are played.
void RegisterCarSounds() {
    RegisterEngines();
    RegisterTyres();
    RegisterImpacts();
    RegisterVoices();
}

}  // namespace content
