/*
 * Renders short one-shot sounds into mono float buffers, built from decaying sines, filtered noise
 * and ringing resonators. An impact is a sum: a zeroed buffer goes through each layer whose level
 * is above zero, and each adds to what is already there. The other sounds fill a buffer of their
 * own. All of them end in the same step, which scales the peak to a loudness and fades both ends,
 * so levels before it matter only relative to each other. No state survives a call and the noise
 * is seeded afresh, so equal arguments give equal samples.
 */
#include "content/sounds/impact_sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "content/sounds/synth_parts.h"

namespace content {

namespace {

constexpr float kAttackSeconds = 0.0015f;  ///< every layer ramps in this fast, so none starts with a step
constexpr float kTailSeconds = 0.03f;      ///< and fades to silence over this before the end

/// Ratios of a steel panel's first modes to its lowest (inharmonic, which is why it sounds like metal).
constexpr std::array<float, 8> kPanelModes = {1, 1.47f, 2.09f, 2.56f, 3.39f, 4.17f, 5.43f, 6.9f};

// The gain at time t, the product of two clamped ramps, so a time past the end gives 0. With
// seconds = 1 it is 0 at t = 0, 0.5 at 0.75 ms, 1 from 1.5 ms to 0.97 s, and 0.5 again at 0.985 s.
float Envelope(float t, float seconds) {
    float in = std::min(t / kAttackSeconds, 1.0f);
    float out = std::clamp((seconds - t) / kTailSeconds, 0.0f, 1.0f);
    return in * out;
}

void AddThump(std::vector<float>& out, const ImpactRecipe& recipe, float rate) {
    constexpr float kDropSeconds = 0.035f, kBodySeconds = 0.14f, kBurstSeconds = 0.018f;
    // Each layer derives its own noise stream from the recipe's seed with different constants, so
    // switching one layer off leaves the raw samples of the others unchanged.
    NoiseSource noise(recipe.seed * 31 + 7);
    OnePole burstFilter;
    burstFilter.SetCutoff(900, rate);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // The pitch starts at 3.5 times thumpHz and sinks towards it: for 70 Hz it is 245 Hz at
        // the strike and about 134 Hz after 35 ms.
        float hz = recipe.thumpHz * (1 + 2.5f * std::exp(-t / kDropSeconds));
        // The phase is accumulated because the pitch changes with every sample. The fmod keeps it
        // small, where a float still resolves fine steps.
        phase = std::fmod(phase + kTwoPi * hz / rate, kTwoPi);
        float body = std::sin(phase) * std::exp(-t / kBodySeconds);
        float burst = burstFilter.LowPass(noise.Next()) * 3 * std::exp(-t / kBurstSeconds);
        out[i] += recipe.thump * (body + burst);
    }
}

void AddMetal(std::vector<float>& out, const ImpactRecipe& recipe, float rate) {
    NoiseSource noise(recipe.seed * 131 + 3);
    std::array<Resonator, kPanelModes.size()> modes;
    for (size_t m = 0; m < modes.size(); ++m) {
        // Shifts each mode by up to 4 percent, so different seeds give slightly different panels.
        // The draws come from the stream that later feeds the clicks, so adding a mode changes the
        // noise after it too.
        float detune = 1 + 0.04f * noise.Next();
        // Higher modes die sooner: 0.3 s for the first, about 0.067 s for the eighth.
        float decay = 0.3f / (1 + 0.5f * static_cast<float>(m));
        modes[m].Tune(recipe.metalHz * kPanelModes[m] * detune, decay, rate);
    }
    OnePole scrapeLow, scrapeHigh, grain;
    scrapeLow.SetCutoff(900, rate);
    scrapeHigh.SetCutoff(6000, rate);
    grain.SetCutoff(40, rate);  // the crunch comes in bursts as panels give way one after another
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Buckling: clicks, thick at first, thinning as the panels settle.
        float density = std::exp(-t / recipe.crumpleSeconds) * 0.02f;
        // The density is a chance per sample, not per second: at 48000 Hz, 0.02 means about 960
        // clicks a second at the start. A second draw is taken only when a click falls.
        float impulse = noise.Unit() < density ? noise.Next() * 0.7f : 0.0f;
        // The first sample is a full strike, so the panel rings from the start whatever the noise
        // draws.
        if (i == 0) impulse = 1;
        float ring = 0;
        for (size_t m = 0; m < modes.size(); ++m) ring += modes[m].Next(impulse) / (1 + 0.3f * static_cast<float>(m));
        float n = noise.Next();
        // Slow noise, rectified and capped at 1, which swings this gain between 0.4 and 1.4.
        float bursts = 0.4f + std::min(std::abs(grain.LowPass(noise.Next())) * 12, 1.0f);
        // Subtracting two low-passes fed the same sample leaves roughly the band between 900 and
        // 6000 Hz. crumpleSeconds must be above zero, as the first sample would otherwise divide 0
        // by 0.
        float crunch = (scrapeHigh.LowPass(n) - scrapeLow.LowPass(n)) * bursts * std::exp(-t / recipe.crumpleSeconds);
        out[i] += recipe.metal * (ring * 0.35f + crunch * 2.5f);
    }
}

void AddGlass(std::vector<float>& out, const ImpactRecipe& recipe, float rate) {
    constexpr int kShards = 60;
    constexpr float kScatterSeconds = 0.18f;  ///< shards keep landing, most of them early
    NoiseSource noise(recipe.seed * 977 + 11);
    OnePole shatterLow;
    shatterLow.SetCutoff(3000, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float n = noise.Next();
        out[i] += recipe.glass * 1.5f * (n - shatterLow.LowPass(n)) * std::exp(-t / 0.07f);
    }
    for (int shard = 0; shard < kShards; ++shard) {
        // Turns an even draw into an exponential delay: 0.5 lands at about 0.125 s, 0.9 at about
        // 0.019 s. The floor of 1e-4 keeps the logarithm finite and the latest shard near 1.66 s;
        // those falling past the buffer are skipped.
        float at = -kScatterSeconds * std::log(std::max(noise.Unit(), 1e-4f));
        auto start = static_cast<size_t>(at * rate);
        if (start >= out.size()) continue;
        Resonator ping;
        ping.Tune(2500 + 6500 * noise.Unit(), 0.012f + 0.04f * noise.Unit(), rate);
        float strength = recipe.glass * (0.3f + 0.7f * noise.Unit());
        auto length = static_cast<size_t>(0.25f * rate);
        // Each ping is cut after a quarter of a second to bound the work. The slowest decay is
        // 0.052 s, so by then it has fallen below 1 percent.
        for (size_t i = start; i < std::min(out.size(), start + length); ++i)
            out[i] += ping.Next(i == start ? strength : 0.0f);
    }
}

// Noise left unfiltered for a hard, bright edge. It falls by e every 25 ms, to about 2 percent
// after a tenth of a second.
void AddCrack(std::vector<float>& out, const ImpactRecipe& recipe, float rate) {
    NoiseSource noise(recipe.seed * 53 + 5);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        out[i] += recipe.crack * 2 * noise.Next() * std::exp(-t / 0.025f);
    }
}

void Finish(std::vector<float>& out, float loudness, float seconds, float rate) {
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    float scale = peak > 0 ? loudness / peak : 0;
    for (size_t i = 0; i < out.size(); ++i) out[i] *= scale * Envelope(static_cast<float>(i) / rate, seconds);
}

}  // namespace

std::vector<float> RenderImpact(const ImpactRecipe& recipe, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    // The floor of 10 ms keeps a negative length from reaching the cast to size_t, which would be
    // undefined. The zeros matter, because the layers only add.
    std::vector<float> out(static_cast<size_t>(std::max(recipe.seconds, 0.01f) * rate), 0.0f);
    if (recipe.thump > 0) AddThump(out, recipe, rate);
    if (recipe.metal > 0) AddMetal(out, recipe, rate);
    if (recipe.glass > 0) AddGlass(out, recipe, rate);
    if (recipe.crack > 0) AddCrack(out, recipe, rate);
    Finish(out, recipe.loudness, recipe.seconds, rate);
    return out;
}

std::vector<float> RenderFlutter(int sampleRate) {
    constexpr float kSeconds = 0.45f, kSurgeHz = 24, kLoudness = 0.5f;
    const auto rate = static_cast<float>(sampleRate);
    NoiseSource noise(0xF1u);
    OnePole low, high;
    low.SetCutoff(500, rate);
    high.SetCutoff(3500, rate);
    std::vector<float> out(static_cast<size_t>(kSeconds * rate));
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Cubing the raised cosine narrows the puffs: a quarter of the way through a cycle, 0.5
        // becomes 0.125. At 24 Hz a puff comes about every 42 ms, the first at full strength at t
        // = 0.
        float surge = std::pow(0.5f + 0.5f * std::cos(kTwoPi * kSurgeHz * t), 3.0f);
        float n = noise.Next();
        out[i] = (high.LowPass(n) - low.LowPass(n)) * surge * std::exp(-t / 0.15f);
    }
    Finish(out, kLoudness, kSeconds, rate);
    return out;
}

std::vector<float> RenderClick(int sampleRate) {
    // The length equals kTailSeconds, so the closing fade spans the whole click. Changing either
    // one alters its shape.
    constexpr float kSeconds = 0.03f, kHz = 2200, kLoudness = 0.4f;
    const auto rate = static_cast<float>(sampleRate);
    std::vector<float> out(static_cast<size_t>(kSeconds * rate));
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        out[i] = std::sin(kTwoPi * kHz * t) * std::exp(-t / 0.004f);
    }
    Finish(out, kLoudness, kSeconds, rate);
    return out;
}

std::vector<float> RenderShutter(int sampleRate) {
    constexpr float kSeconds = 0.16f;
    constexpr float kSecondClickAt = 0.075f;                    ///< s: the blades close again
    constexpr float kBladeHz = 3100, kBodyHz = 850;             ///< the blades' ring and the camera body's knock
    constexpr float kClickDecay = 0.006f, kBodyDecay = 0.012f;  ///< s
    constexpr float kLoudness = 0.55f;
    const auto rate = static_cast<float>(sampleRate);
    NoiseSource noise(0x5A77u);
    OnePole air;
    air.SetCutoff(6000, rate);
    std::vector<float> out(static_cast<size_t>(kSeconds * rate));
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float sample = 0;
        // The opening click is the louder; the closing one a little duller.
        for (auto [at, level] : {std::pair{0.0f, 1.0f}, std::pair{kSecondClickAt, 0.7f}}) {
            float since = t - at;
            // The closing click must stay out until its time comes: with a negative age its
            // exponential would grow instead of decay, reaching e to the 12.5 at t = 0.
            if (since < 0) continue;
            float snap = std::exp(-since / kClickDecay);
            sample += level * (air.HighPass(noise.Next()) * snap + 0.6f * std::sin(kTwoPi * kBladeHz * since) * snap +
                               0.5f * std::sin(kTwoPi * kBodyHz * since) * std::exp(-since / kBodyDecay));
        }
        out[i] = sample;
    }
    Finish(out, kLoudness, kSeconds, rate);
    return out;
}

std::vector<float> RenderFinishChime(int sampleRate) {
    constexpr float kSeconds = 1.9f;
    constexpr float kNotesHz[] = {659.26f, 783.99f, 1046.5f};                  ///< E5, G5, C6
    constexpr float kNoteGap = 0.16f;                                          ///< s between the notes' strikes
    constexpr float kRing = 0.55f;                                             ///< s a bell note takes to fall by e
    constexpr float kPartials[][2] = {{1, 1}, {2.76f, 0.35f}, {5.4f, 0.12f}};  ///< a bell's ratio and level
    constexpr float kLoudness = 0.6f;
    const auto rate = static_cast<float>(sampleRate);
    std::vector<float> out(static_cast<size_t>(kSeconds * rate));
    for (size_t n = 0; n < std::size(kNotesHz); ++n) {
        float strike = static_cast<float>(n) * kNoteGap;
        // The last note is the chord's top and rings on.
        float ring = n + 1 == std::size(kNotesHz) ? kRing * 2 : kRing;
        // Each note runs on to the end of the buffer, so the strikes at 0, 0.16 and 0.32 s overlap
        // into a chord.
        for (size_t i = static_cast<size_t>(strike * rate); i < out.size(); ++i) {
            float since = static_cast<float>(i) / rate - strike;
            float note = 0;
            // A partial's decay shortens with its ratio: on a 0.55 s note the 5.4 partial falls by
            // e in about 0.1 s, leaving a purer tone as the note rings.
            for (const auto& partial : kPartials)
                note += partial[1] * std::sin(kTwoPi * kNotesHz[n] * partial[0] * since) *
                        std::exp(-since * partial[0] / ring);
            // The shared envelope only softens the start of the buffer, so the later notes need
            // this 2 ms ramp of their own.
            out[i] += note * std::min(1.0f, since / 0.002f);  // struck, but without a click
        }
    }
    Finish(out, kLoudness, kSeconds, rate);
    return out;
}

std::vector<float> RenderGnomeVoice(int sampleRate) {
    constexpr int kSyllables = 3;
    constexpr float kSyllableSeconds = 0.22f, kGapSeconds = 0.07f;
    constexpr float kPitchHz = 330, kPitchFall = 0.86f;  ///< each "ho" a little lower than the last
    constexpr float kFirstFormantHz = 480, kSecondFormantHz = 880, kFormantWidthHz = 120;  ///< an "o" vowel
    constexpr int kHarmonics = 12;
    constexpr float kLoudness = 0.6f;
    const auto rate = static_cast<float>(sampleRate);
    const float seconds = kSyllables * (kSyllableSeconds + kGapSeconds);
    std::vector<float> out(static_cast<size_t>(seconds * rate));
    // The weight of a harmonic by its frequency, from two bell curves that stay put while the
    // pitch falls, which keeps the vowel the same in every syllable. At 480 Hz the first curve
    // gives 1; at 330 Hz, 150 Hz away, about 0.21.
    auto formant = [&](float hz) {
        auto peak = [&](float centre) { return std::exp(-std::pow((hz - centre) / kFormantWidthHz, 2.0f)); };
        return peak(kFirstFormantHz) + 0.6f * peak(kSecondFormantHz);
    };
    for (int syllable = 0; syllable < kSyllables; ++syllable) {
        float pitch = kPitchHz * std::pow(kPitchFall, static_cast<float>(syllable));
        auto start = static_cast<size_t>(static_cast<float>(syllable) * (kSyllableSeconds + kGapSeconds) * rate);
        for (size_t i = 0; i < static_cast<size_t>(kSyllableSeconds * rate) && start + i < out.size(); ++i) {
            float t = static_cast<float>(i) / rate;
            // A voice swells in and dies away, and sags in pitch as the breath runs out.
            float swell = std::sin(kTwoPi * 0.5f * t / kSyllableSeconds);
            float hz = pitch * (1 - 0.08f * t / kSyllableSeconds);
            float voice = 0;
            for (int h = 1; h <= kHarmonics; ++h) {
                float harmonicHz = hz * static_cast<float>(h);
                voice += formant(harmonicHz) * std::sin(kTwoPi * harmonicHz * t) / static_cast<float>(h);
            }
            // The squared swell is zero at both ends of a syllable, so it meets the silent gaps
            // without a step.
            out[start + i] += swell * swell * voice;
        }
    }
    Finish(out, kLoudness, seconds, rate);
    return out;
}

}  // namespace content
