/*
 * Supplies the steps of a sine dent, in the order a deformer uses them. `Ranges` measures the
 * vertices, `RandomProfile` and `ProfileCurve` make a height curve, and `Coordinate` picks the
 * component to be scaled into that curve. `Displace` then moves a vertex by the height read from
 * it, and `Blend` fades the move in. Nothing is kept between calls except what the caller holds in
 * a `Ranges`.
 */
#include "game/deform/sine_wave.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace sineWave {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kHoodPeakCap = 2;       ///< metres
constexpr float kHoodSpeedScale = 100;  ///< km/h for a hood factor of 1
}  // namespace

// 150 km/h with factor 1.2 gives 1.8 m; 200 km/h would give 2.4 and is capped at 2.
float HoodPeak(float speedKmh, float factor) { return std::min(speedKmh / kHoodSpeedScale * factor, kHoodPeakCap); }

// Adds to the span already held, so a new mesh needs a fresh `Ranges`. The low y depends on vertex
// order: heights 0.2, -0.1, 0.5 end with -0.2 to 0.5, because the low end is not revisited when
// the top rises.
void Ranges::Read(std::span<const engine::Vec3> vertices) {
    for (engine::Vec3 v : vertices) {
        smallestX = std::min(smallestX, v.x);
        largestX = std::max(largestX, v.x);
        smallestZ = std::min(smallestZ, v.z);
        largestZ = std::max(largestZ, v.z);
        largestY = std::max(largestY, v.y);
        if (v.y < smallestY) smallestY = -largestY;
    }
}

bool Ranges::Along(int axis, float& low, float& high) const {
    switch (axis) {
        case 0:
            low = smallestX, high = largestX;
            return true;
        case 1:
            low = smallestY, high = largestY;
            return true;
        case 2:
            low = smallestZ, high = largestZ;
            return true;
        default:
            // `low` and `high` stay untouched here, and the deformers rely on that to keep their
            // last range.
            return false;
    }
}

std::vector<float> RandomProfile(int count, int centre, float minMiddle, float maxMiddle, float drop) {
    std::vector<float> profile(static_cast<size_t>(std::max(count, 0)), 0.0f);
    // A peak outside the profile gives all zeros, hence no dent.
    if (centre < 0 || centre >= count) return profile;
    profile[static_cast<size_t>(centre)] = engine::Random::Range(minMiddle, maxMiddle);
    // Each side is built outwards from the peak, since each point is drawn from its inner
    // neighbour: after 0.7 with drop 0.3 comes 0.4 to 0.7. Once a point is 0, all beyond it on
    // that side are 0.
    for (int k = centre + 1; k < count; ++k) {
        float previous = profile[static_cast<size_t>(k - 1)];
        profile[static_cast<size_t>(k)] = std::max(engine::Random::Range(previous - drop, previous), 0.0f);
    }
    for (int k = centre - 1; k >= 0; --k) {
        float previous = profile[static_cast<size_t>(k + 1)];
        profile[static_cast<size_t>(k)] = std::max(engine::Random::Range(previous - drop, previous), 0.0f);
    }
    return profile;
}

SpeedCurve ProfileCurve(std::span<const float> profile) {
    SpeedCurve curve;
    auto count = static_cast<float>(profile.size());
    for (size_t k = 0; k < profile.size(); ++k) {
        bool end = k == 0 || k + 1 == profile.size();
        // With 11 points the keys run from 0 to 10/11, about 0.91, not to 1.
        curve.keys.push_back({.time = static_cast<float>(k) / count, .value = end ? 0 : profile[k]});
    }
    return curve;
}

// Any axis other than 0 and 2 reads y, whereas `Along` refuses unknown axes.
float Coordinate(engine::Vec3 v, int axis) { return axis == 0 ? v.x : axis == 2 ? v.z : v.y; }

engine::Vec3 Displace(engine::Vec3 v, float h, int deformAxis, float peak, float frequency, float phase,
                      bool predictable) {
    switch (deformAxis) {
        case 2:
            v.z += h * peak * std::sin((v.x + v.y) * frequency + phase);
            break;
        case 1:
            // Here the height scales the wave's size. In the other branch it scales the angle, so
            // a height of 0.5 with x * frequency + phase = 1 gives sin(pi / 2), the full peak, and
            // a height of 0 still gives no move.
            if (predictable)
                v.y += h * peak * std::sin(v.x * frequency + phase);
            else
                v.y += peak * std::sin(h * (v.x * frequency + phase) * kPi);
            break;
        case 0:
            v.x += h * peak * std::sin((v.y + v.z) * frequency + phase);
            break;
        default:
            break;
    }
    return v;
}

std::shared_ptr<engine::Mesh> OwnMeshOf(engine::Object& holder) {
    auto* renderer = holder.Get<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) return nullptr;
    // The pointer is read after this call, so that the caller gets the private mesh.
    renderer->OwnMesh();
    return renderer->mesh;
}

engine::Vec3 Blend(engine::Vec3 from, engine::Vec3 to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

}  // namespace sineWave
