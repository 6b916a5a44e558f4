#pragma once

#include <vector>

/// A curve through keys with a slope at each, eased between them as a cubic: the tank's speed and downforce
/// responses. Before the first key it holds the first value, after the last the last.
struct SpeedCurve {
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;   ///< value per unit of time arriving at the key
        float outSlope = 0;  ///< value per unit of time leaving it
    };
    std::vector<Key> keys;

    float Evaluate(float time) const;
    /// The straight line through (0, 0) and (1, 1), slope 1 at both ends: what a curve that was left unset becomes.
    static SpeedCurve Linear();
};
