#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// Colours along 0..1 from keys: colour keys and alpha keys apart, each blended linearly between its neighbours and
/// held beyond the first and last. Without keys it is opaque white.
struct Gradient {
    struct ColourKey {
        Vec3 colour;
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };
    std::vector<ColourKey> colourKeys;
    std::vector<AlphaKey> alphaKeys;

    Vec4 Evaluate(float t) const {
        Vec3 colour = Blend<Vec3>(colourKeys, t, Vec3(1), [](const ColourKey& key) { return key.colour; });
        float alpha = Blend<float>(alphaKeys, t, 1.0f, [](const AlphaKey& key) { return key.alpha; });
        return {colour, alpha};
    }

private:
    template <class V, class Keys, class Read>
    static V Blend(const Keys& unsorted, float t, V none, Read read) {
        if (unsorted.empty()) return none;
        Keys keys = unsorted;
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        if (!(t > keys.front().time)) return read(keys.front());
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t > keys[i].time) continue;
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return read(keys[i - 1]) + (read(keys[i]) - read(keys[i - 1])) * f;
        }
        return read(keys.back());
    }
};

}  // namespace engine
