#pragma once

#include <cstdint>
#include <span>

#include "game/level/audio/wheel_audio_sample.h"

/// What the wheels are doing, for the surface sounds.
struct SurfaceAudioSnapshot {
    bool IsDrift = false;  ///< a wheel slips beyond its threshold
    bool AnyDirt = false;  ///< a wheel is on dirt-like ground
    bool AnyWater = false;
    bool AnyMud = false;

    /// Bytes 0..3 in field order.
    uint32_t Packed() const;
};

/// Sorts the wheels into skid, dirt, water and mud and moves the four sound levels towards what it found.
class SurfaceAudioModule {
public:
    static constexpr int kDirtGround = 2;
    static constexpr float kSlipThreshold = 0.2f;
    static constexpr float kDirtSlipThreshold = 0.1f;  ///< loose ground slides sooner
    static constexpr float kMovingKmh = 1;             ///< slower than this, nothing sounds

    SurfaceAudioSnapshot Evaluate(std::span<const WheelAudioSample> wheels, bool inWater, bool inMud,
                                  float speed) const;
    /// Moves each level at `dampMove` per second over `frameSeconds`.
    void UpdateLevels(float& water, float& mud, float& dirt, float& skid, float dampMove, float frameSeconds,
                      SurfaceAudioSnapshot snapshot) const;
    static float MoveLevel(float currentValue, float targetValue, float step);
};
