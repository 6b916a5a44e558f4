#pragma once

#include <optional>

/// One node's rattle after a blow, counted in ticks of game time: it waits while the wave runs out to the node, then
/// goes out to its peak and back in even steps, one a tick, and stops at its last step short of rest, which the node
/// keeps until its next rattle. Ticks of game time, not frames, give the same shake at every frame rate.
struct RattleShake {
    static constexpr double kTick = 1.0 / 60;  ///< s of game time a step of the shake lasts

    int waitTicks = 0;  ///< ticks before the wave reaches the node
    float perTick = 1;  ///< share of the peak the node moves in a tick

    /// The shake of a node `distance` metres from the blow, the wave running at `waveSpeed` m/s and the node going
    /// out at `shakeSpeed` peaks a second.
    static RattleShake Of(float distance, float waveSpeed, float shakeSpeed);
    /// The node's share of its peak offset at `tick` ticks after the blow: the steps out and back, and nothing before
    /// the wave has reached it or after the last step back (the node keeps that step's offset).
    std::optional<float> ShareAt(int tick) const;
    /// The first tick after the last step back.
    int EndTick() const;
};
