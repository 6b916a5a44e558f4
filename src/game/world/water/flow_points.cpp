/*
 * Searches along a river's points and turns the result into a smoothed direction, with no state of
 * its own. The per-frame search has two passes: NearestSample picks a coarse sample number,
 * WindowAround turns that number into a range of point indices, and NearestIn measures the points
 * in that range. SegmentBefore then gives the run at the chosen point, and SmoothDamp eases a 2D
 * vector towards it.
 */
#include "game/world/water/flow_points.h"

#include <algorithm>

namespace flow {

namespace {
constexpr float kFar = 10000;  ///< metres: farther than any sample can win from
}

// Moves on by one point at most: with z values 10, 5, 0 and the car nearest the first, the result
// is 1, not 2.
int PointOnEntry(std::span<const engine::Vec3> points, engine::Vec3 car) {
    if (points.empty()) return -1;
    int best = 0;
    float bestDistance = glm::length(points[0] - car);
    for (size_t i = 1; i < points.size(); ++i) {
        float distance = glm::length(points[i] - car);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    auto next = static_cast<size_t>(best) + 1;
    if (next < points.size() && points[next].z < points[static_cast<size_t>(best)].z) ++best;
    return best;
}

// `best` is a sample number, not a point index. With 100 points and 10 sections, sample 0 gives 0
// to 10 and sample 5 gives 45 to 55. `sections` must not be zero.
Window WindowAround(int count, int sections, int best) {
    int step = count / sections;
    Window window;
    if (best == 0) {
        window = {0, step};
    } else if (best == sections - 1) {
        window = {count - 1 - step, count - 1};
    } else {
        int centre =
            static_cast<int>(static_cast<float>(best) / static_cast<float>(sections) * static_cast<float>(count));
        int half = step / 2;
        window = {centre - half, centre + half};
    }
    window.maxN = std::min(window.maxN, count - 1);
    return window;
}

// Returns the sample's number i, which only WindowAround can map back to points. The list must not
// be empty, or the clamp below would get an upper bound of -1.
int NearestSample(std::span<const engine::Vec3> points, engine::Vec3 camera, int sections, int samples) {
    auto count = static_cast<int>(points.size());
    int best = 0;
    float bestDistance = kFar;
    for (int i = 0; i < samples; ++i) {
        int index =
            i == samples - 1
                ? count - 1
                : static_cast<int>(static_cast<float>(i) / static_cast<float>(sections) * static_cast<float>(count));
        index = std::clamp(index, 0, count - 1);
        float distance = glm::length(points[static_cast<size_t>(index)] - camera);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

int NearestIn(std::span<const engine::Vec3> points, engine::Vec3 camera, Window window, int current) {
    float bestDistance = kFar;
    int best = current;
    int last = std::min(window.maxN, static_cast<int>(points.size()));
    for (int j = std::max(window.minN, 0); j < last; ++j) {
        float distance = glm::length(points[static_cast<size_t>(j)] - camera);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = j;
        }
    }
    return best;
}

// Point 5 gives points[4] - points[3]; points 0, 1 and 2 all give points[1] - points[0].
engine::Vec3 SegmentBefore(std::span<const engine::Vec3> points, int pointN) {
    if (points.size() < 2) return engine::Vec3(0);
    auto k = static_cast<size_t>(std::clamp(pointN - 1, 1, static_cast<int>(points.size()) - 1));
    return points[k] - points[k - 1];
}

// The caller must keep `velocity` from call to call, since it carries the motion. From rest, 1
// away from the target, with smoothTime 0.5 and deltaTime 0.1, omega is 4 and decay about 0.67,
// which leaves a distance of about 0.94. A deltaTime of 0 changes nothing.
engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 target, engine::Vec2& velocity, float smoothTime,
                        float deltaTime) {
    if (smoothTime <= 0) {
        velocity = engine::Vec2(0);
        return target;
    }
    // A spring at its critical damping, stepped with a rational fit of its exponential decay.
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    engine::Vec2 change = current - target;
    engine::Vec2 pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    return target + (change + pull) * decay;
}

}  // namespace flow
