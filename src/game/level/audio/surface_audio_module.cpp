/*
 * Turns wheel samples into four flags, then slides four sound levels towards 0 or 1 by them. The
 * levels belong to the caller, and the module itself holds no state. At a standstill the flags are
 * all false, so the sounds fade out rather than cut off.
 */
#include "game/level/audio/surface_audio_module.h"

#include <cmath>

// Drift and mud together give 0x01000001.
uint32_t SurfaceAudioSnapshot::Packed() const {
    return uint32_t(IsDrift) | uint32_t(AnyDirt) << 8 | uint32_t(AnyWater) << 16 | uint32_t(AnyMud) << 24;
}

SurfaceAudioSnapshot SurfaceAudioModule::Evaluate(std::span<const WheelAudioSample> wheels, bool inWater, bool inMud,
                                                  float speed) const {
    bool dirt = false, drift = false;
    for (const WheelAudioSample& wheel : wheels) {
        if (!wheel.present) continue;
        if (wheel.ground == kDirtGround) dirt = true;  // and stays so for the wheels after it
        // Wheel order matters: a side slip of 0.15 drifts after a wheel on dirt, but not before
        // one.
        float threshold = dirt ? kDirtSlipThreshold : kSlipThreshold;
        // A locked wheel (negative slip) slides but does not drift.
        if (std::abs(wheel.sideSlip) > threshold || wheel.forwardSlip > threshold) drift = true;
    }
    bool water = false;
    // Water silences skid and dirt; mud is left as it was.
    if (inWater && speed > kMovingKmh) {
        water = true;
        drift = false;
        dirt = false;
    }
    if (speed < kMovingKmh) return {};
    return {.IsDrift = drift, .AnyDirt = dirt, .AnyWater = water, .AnyMud = inMud};
}

float SurfaceAudioModule::MoveLevel(float currentValue, float targetValue, float step) {
    // Landing on the target avoids overshoot: with a step of 0.04, 0.97 goes to 1, not 1.01.
    if (std::abs(targetValue - currentValue) <= step) return targetValue;
    return currentValue + (targetValue > currentValue ? step : -step);
}

void SurfaceAudioModule::UpdateLevels(float& water, float& mud, float& dirt, float& skid, float dampMove,
                                      float frameSeconds, SurfaceAudioSnapshot snapshot) const {
    float step = frameSeconds * dampMove;
    water = MoveLevel(water, snapshot.AnyWater ? 1.0f : 0.0f, step);
    mud = MoveLevel(mud, snapshot.AnyMud ? 1.0f : 0.0f, step);
    // Dirt sounds only while drifting, and then trades places with skid.
    if (snapshot.IsDrift) {
        dirt = MoveLevel(dirt, snapshot.AnyDirt ? 1.0f : 0.0f, step);
        skid = MoveLevel(skid, snapshot.AnyDirt ? 0.0f : 1.0f, step);
    } else {
        skid = MoveLevel(skid, 0, step);
        dirt = MoveLevel(dirt, 0, step);
    }
}
