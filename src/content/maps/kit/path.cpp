/*
 * Turns a few control points into samples spaced evenly along a smooth curve, then answers queries
 * from those samples alone. The constructor fills `samples_` in two passes, positions and
 * distances first and directions after, as a direction needs the neighbours on both sides. `At`
 * goes from a distance to a place, and `Closest` from a place back to a distance and a sideways
 * offset. Both give a default result when the path was built from fewer than two points.
 */
#include "content/maps/kit/path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content::kit {

engine::Vec2 RightOf(engine::Vec2 forward) { return {forward.y, -forward.x}; }

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, so spans that
// share a point join smoothly.
static engine::Vec2 CatmullRom(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// `spacing` must be above 0, since the inner sampling loop ends only once `next` has moved past
// the current step.
Path::Path(const std::vector<engine::Vec2>& points, float spacing) {
    if (points.size() < 2) return;
    // A dense curve first, then even steps along it.
    std::vector<engine::Vec2> dense;
    constexpr int kStepsPerSpan = 64;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        // The first and last points stand in for their own missing neighbours.
        engine::Vec2 p0 = points[k == 0 ? 0 : k - 1], p1 = points[k], p2 = points[k + 1];
        engine::Vec2 p3 = points[std::min(k + 2, points.size() - 1)];
        for (int s = 0; s < kStepsPerSpan; ++s)
            dense.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / kStepsPerSpan));
    }
    dense.push_back(points.back());
    float travelled = 0, next = 0;
    for (size_t k = 0; k + 1 < dense.size(); ++k) {
        float step = glm::length(dense[k + 1] - dense[k]);
        // One dense step may hold several samples or none. With 1.9 travelled, a step of 0.3 and
        // `next` at 2, the sample falls a third of the way along. Repeated points give a zero
        // step, which is skipped before the division.
        while (next <= travelled + step && step > 0) {
            float t = (next - travelled) / step;
            samples_.push_back({dense[k] + (dense[k + 1] - dense[k]) * t, {0, 1}, next});
            next += spacing;
        }
        travelled += step;
    }
    // Keeps the true end: a curve 10.5 long at spacing 2 gets samples up to 10 and one more at
    // 10.5, so the last gap may be shorter.
    if (samples_.empty() || samples_.back().distance < travelled - 0.01f)
        samples_.push_back({dense.back(), {0, 1}, travelled});
    for (size_t k = 0; k < samples_.size(); ++k) {
        size_t a = k == 0 ? 0 : k - 1, b = std::min(k + 1, samples_.size() - 1);
        engine::Vec2 d = samples_[b].at - samples_[a].at;
        samples_[k].forward = glm::length(d) > 0 ? d / glm::length(d) : engine::Vec2(0, 1);
    }
}

Path::Sample Path::At(float distance) const {
    if (samples_.empty()) return {};
    // The search below relies on this clamp, as a distance beyond the last sample would find
    // nothing to dereference.
    distance = std::clamp(distance, 0.0f, Length());
    auto after = std::lower_bound(samples_.begin(), samples_.end(), distance,
                                  [](const Sample& s, float d) { return s.distance < d; });
    if (after == samples_.begin()) return samples_.front();
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    float t = (distance - a.distance) / std::max(1e-6f, b.distance - a.distance);
    engine::Vec2 forward = a.forward + (b.forward - a.forward) * t;
    return {a.at + (b.at - a.at) * t, glm::length(forward) > 0 ? forward / glm::length(forward) : a.forward, distance};
}

Path::Nearest Path::Closest(engine::Vec2 xz) const {
    Nearest best;
    float bestSquared = std::numeric_limits<float>::max();
    for (size_t k = 0; k + 1 < samples_.size(); ++k) {
        engine::Vec2 a = samples_[k].at, d = samples_[k + 1].at - a;
        float length2 = glm::dot(d, d);
        float t = length2 > 0 ? std::clamp(glm::dot(xz - a, d) / length2, 0.0f, 1.0f) : 0.0f;
        engine::Vec2 offset = xz - (a + d * t);
        float squared = glm::dot(offset, offset);
        // Strictly less, so the earliest segment wins a tie.
        if (squared < bestSquared) {
            bestSquared = squared;
            float segment = samples_[k + 1].distance - samples_[k].distance;
            engine::Vec2 forward = length2 > 0 ? d / std::sqrt(length2) : samples_[k].forward;
            // The offset is positive to the right: from (3, 4) to a segment running from (0, 0) to
            // (0, 10), t is 0.4 and the offset +3.
            best = {k, samples_[k].distance + segment * t, glm::dot(offset, RightOf(forward))};
        }
    }
    return best;
}

}  // namespace content::kit
