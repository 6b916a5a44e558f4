#include "game/softbody/tyres/tyre_skin_weights.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTurn = 6.28318530718f;  ///< radians in a whole turn

/// A place on the tyre's profile: across the axle (x) and out from it.
Vec2 ProfileOf(Vec3 p) { return {p.x, std::sqrt(p.y * p.y + p.z * p.z)}; }

/// Radians round the axle, as the rings lay their nodes: 0 at +y, a quarter turn at +z.
float AngleOf(Vec3 p) { return std::atan2(p.z, p.y); }

/// Where a point lies along the profile's polyline: the segment nearest it and how far along it (0..1).
struct ProfilePlace {
    int segment = 0;
    float along = 0;
};

ProfilePlace PlaceOnProfile(Vec2 point, const std::vector<Vec2>& profile) {
    ProfilePlace best;
    float nearest = INFINITY;
    for (size_t s = 0; s + 1 < profile.size(); ++s) {
        Vec2 from = profile[s], span = profile[s + 1] - profile[s];
        float length = glm::dot(span, span);
        float t = length > 0 ? std::clamp(glm::dot(point - from, span) / length, 0.0f, 1.0f) : 0.0f;
        float distance = glm::distance(point, from + span * t);
        if (distance < nearest) {
            nearest = distance;
            best = {static_cast<int>(s), t};
        }
    }
    return best;
}

}  // namespace

VertexWeights TyreSkinWeights(std::span<const Vec3> vertices, std::span<const Vec3> nodes, int nodesPerRing) {
    VertexWeights weights;
    const int rings = nodesPerRing > 0 ? static_cast<int>(nodes.size()) / nodesPerRing : 0;
    std::vector<Vec2> profile;
    for (int ring = 0; ring < rings; ++ring) {
        Vec2 sum(0);
        for (int i = 0; i < nodesPerRing; ++i) sum += ProfileOf(nodes[static_cast<size_t>(ring * nodesPerRing + i)]);
        profile.push_back(sum / static_cast<float>(nodesPerRing));
    }
    const float phase = rings > 0 ? AngleOf(nodes[0]) : 0;
    const float spacing = kTurn / static_cast<float>(std::max(nodesPerRing, 1));
    for (const Vec3& vertex : vertices) {
        weights.first.push_back(static_cast<int>(weights.weight.size()));
        const float turns = (AngleOf(vertex) - phase) / spacing;
        // A vertex that is not a number follows nothing rather than some node picked from garbage.
        if (rings >= 2 && std::isfinite(turns) && std::isfinite(vertex.x)) {
            ProfilePlace place = PlaceOnProfile(ProfileOf(vertex), profile);
            float below = std::floor(turns);
            float around = turns - below;
            int first = static_cast<int>(below) % nodesPerRing;
            if (first < 0) first += nodesPerRing;
            const int second = (first + 1) % nodesPerRing;
            auto add = [&](int ring, int index, float weight) {
                if (weight <= 0) return;
                weights.weight.push_back(weight);
                weights.node.push_back(ring * nodesPerRing + index);
            };
            for (int side = 0; side < 2; ++side) {
                float across = side == 0 ? 1 - place.along : place.along;
                add(place.segment + side, first, across * (1 - around));
                add(place.segment + side, second, across * around);
            }
        }
        weights.count.push_back(static_cast<int>(weights.weight.size()) - weights.first.back());
    }
    return weights;
}
