#include "engine/math/best_fit_turn.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 Centre(std::span<const Vec3> points) {
    Vec3 sum(0);
    for (const Vec3& point : points) sum += point;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

Quat BestFitTurn(std::span<const Vec3> from, std::span<const Vec3> to, Quat start) {
    constexpr int kRefinements = 32;     ///< enough from any start; a good start stops after a few
    constexpr float kSettled = 1e-7f;    ///< radians of a refinement below which the turn has settled
    constexpr float kNoSpread = 1e-12f;  ///< below this the points have no spread to turn
    size_t count = std::min(from.size(), to.size());
    if (count < 2) return Quat(1, 0, 0, 0);
    Vec3 centreFrom = Centre(from.first(count)), centreTo = Centre(to.first(count));
    Mat3 spread(0);  // sum of (to - its centre) (from - its centre)^T: carries from's spread onto to's
    for (size_t i = 0; i < count; ++i) spread += glm::outerProduct(to[i] - centreTo, from[i] - centreFrom);
    Quat turn = glm::normalize(start);
    for (int step = 0; step < kRefinements; ++step) {
        Mat3 r = glm::mat3_cast(turn);
        Vec3 torque = glm::cross(r[0], spread[0]) + glm::cross(r[1], spread[1]) + glm::cross(r[2], spread[2]);
        float along = std::fabs(glm::dot(r[0], spread[0]) + glm::dot(r[1], spread[1]) + glm::dot(r[2], spread[2]));
        if (!(along > kNoSpread)) break;
        Vec3 omega = torque / along;
        float angle = glm::length(omega);
        if (!(angle > kSettled)) break;
        turn = glm::normalize(glm::angleAxis(angle, omega / angle) * turn);
    }
    return turn;
}

}  // namespace engine
