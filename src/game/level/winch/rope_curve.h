#pragma once

#include <vector>

#include "engine/math/vector.h"

/// A shape over one variable, given as (x, value) keys in x order: linear between keys, held beyond the ends (or
/// repeated, for a wave), and 0 with no keys at all, so an unset curve switches off whatever it scales.
struct RopeCurve {
    std::vector<engine::Vec2> keys;
    bool repeats = false;  ///< x wraps into the keys' span
    float Evaluate(float x) const;
};
