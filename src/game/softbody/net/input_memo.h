#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"

/// The node positions and settings a result was last worked out from, kept to the bit. A part whose nodes nothing
/// moved gives the same inputs tick after tick, and a pure computation of the same inputs gives the same result,
/// so the work can be skipped and the result kept. Comparison is of bits, not values: a negative zero or a NaN
/// matches only itself, so a skip can never change what the computation would have given.
class InputMemo {
public:
    /// Whether these are, to the bit, the inputs last remembered.
    bool Matches(std::span<const engine::Vec3> positions, std::span<const float> settings) const;
    void Remember(std::span<const engine::Vec3> positions, std::span<const float> settings);
    /// Makes the next comparison fail, for when the result was changed by other means.
    void Forget() { remembered_ = false; }

private:
    std::vector<engine::Vec3> positions_;
    std::vector<float> settings_;
    bool remembered_ = false;
};
