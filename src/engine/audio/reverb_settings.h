#pragma once

namespace engine {

/// The room a listener is in, as the mixer's reverb models it. Gains are linear, times in seconds.
struct ReverbSettings {
    float density = 1;                          ///< 0..1: modal density of the late tail
    float diffusion = 1;                        ///< 0..1: how smeared the echoes are
    float gain = 0.32f;                         ///< 0..1: level of the whole effect
    float highFrequencyGain = 0.89f;            ///< 0..1: damping of the highs in the room
    float decaySeconds = 1.49f;                 ///< 0.1..20: time for the tail to fall 60 dB
    float decayHighFrequencyRatio = 0.83f;      ///< 0.1..2: decay of the highs against the lows
    float reflectionsGain = 0.05f;              ///< 0..3.16: the early reflections
    float reflectionsDelay = 0.007f;            ///< 0..0.3 s: first wall echo
    float lateGain = 1.26f;                     ///< 0..10: the late tail
    float lateDelay = 0.011f;                   ///< 0..0.1 s: from the first reflection to the tail
    float airAbsorptionHighFrequency = 0.994f;  ///< 0.892..1: air damping per metre

    bool operator==(const ReverbSettings&) const = default;

    /// Wide open country: a short faint tail.
    static ReverbSettings OpenAir() {
        return {.density = 1,
                .diffusion = 0.5f,
                .gain = 0.2f,
                .highFrequencyGain = 0.6f,
                .decaySeconds = 0.9f,
                .decayHighFrequencyRatio = 0.5f,
                .reflectionsGain = 0.03f,
                .reflectionsDelay = 0.04f,
                .lateGain = 0.3f,
                .lateDelay = 0.03f};
    }
    /// A concrete tunnel: long, bright slap-back.
    static ReverbSettings Tunnel() {
        return {.density = 1,
                .diffusion = 0.8f,
                .gain = 0.5f,
                .highFrequencyGain = 0.75f,
                .decaySeconds = 3.2f,
                .decayHighFrequencyRatio = 0.7f,
                .reflectionsGain = 0.6f,
                .reflectionsDelay = 0.015f,
                .lateGain = 1.6f,
                .lateDelay = 0.02f};
    }
    /// A closed garage or car park.
    static ReverbSettings Garage() {
        return {.density = 1,
                .diffusion = 1,
                .gain = 0.4f,
                .highFrequencyGain = 0.7f,
                .decaySeconds = 1.8f,
                .decayHighFrequencyRatio = 0.6f,
                .reflectionsGain = 0.4f,
                .reflectionsDelay = 0.01f,
                .lateGain = 1.2f,
                .lateDelay = 0.015f};
    }
};

}  // namespace engine
