/*
 * Reads a curve of straight segments between keys, which must be sorted by rising x.
 */
#include "game/level/winch/rope_curve.h"

#include <cmath>

float RopeCurve::Evaluate(float x) const {
    if (keys.empty()) return 0;
    const float span = keys.back().x - keys.front().x;
    // Wraps x into the key range: with keys from 0 to 1, 2.25 reads at 0.25 and -0.25 at 0.75.
    if (repeats && span > 0 && std::isfinite(x))
        x = keys.front().x + (x - keys.front().x) - std::floor((x - keys.front().x) / span) * span;
    if (x <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (x > keys[i].x) continue;
        const float span = keys[i].x - keys[i - 1].x;
        const float share = span > 0 ? (x - keys[i - 1].x) / span : 1;
        return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * share;
    }
    // Past the last key the curve holds its value.
    return keys.back().y;
}
