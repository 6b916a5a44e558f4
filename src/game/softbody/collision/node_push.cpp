/*
 * Stateless arithmetic for nodes and the hull meeting colliders: a cheap bounds test, the force
 * handed back to the car, the dent of a slow blow and the mark a wheel shows.
 */
#include "game/softbody/collision/node_push.h"

#include <algorithm>

bool NearBounds(engine::Vec3 position, engine::Vec3 low, engine::Vec3 high, float margin) {
    return glm::all(glm::greaterThanEqual(position, low - engine::Vec3(margin))) &&
           glm::all(glm::lessThanEqual(position, high + engine::Vec3(margin)));
}

engine::Vec3 NodeReaction(const NodeReactionInputs& in) {
    float s = in.speed, cf = in.collisionForce, md = in.stepDivisor;
    if (in.wheel) {
        float side = in.sideOn ? 0.75f : 1.0f;
        return in.normal * in.coefVel2 * s / cf / side / md;
    }
    float stiff = in.sideOn ? in.sideStiffness : 1.0f;
    // Push points into the collider and coefVel is negative by default, so the force points out:
    // 0.1 m at 10 m/s, with both divisors 1, gives 50000 N.
    if (s > in.minVel) return in.push * in.coefVel * s / cf / md * stiff;
    return in.normal * in.coefVel2 * s / cf / md * stiff;
}

float HullBlowDepth(float before, float after, float crush, float least, float deepest) {
    before = std::max(before, 0.0f);
    after = std::max(after, 0.0f);
    if (!(before - after > least)) return 0;
    // With crush 0.003, slowing from 8 to 2 m/s gives 0.18 m, which a deepest of 0.15 cuts.
    return std::min(crush * (before * before - after * after), deepest);
}

DamageMark WheelMark(size_t wheel, size_t wheelCount) {
    // The indicator's wheel by its id; a car of another wheel count lists its pairs after the first the other
    // way round.
    static constexpr int kFourWheels[6] = {0, 1, 2, 3, 2, 3};
    static constexpr int kOtherWheels[6] = {0, 1, 3, 2, 3, 2};
    if (wheel >= 6) return DamageMark::none;
    return WheelMarkOf(wheelCount == 4 ? kFourWheels[wheel] : kOtherWheels[wheel]);
}
