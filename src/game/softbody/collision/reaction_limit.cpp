/*
 * Keeps node reactions in proportion to the car's speed and mass.
 */
#include "game/softbody/collision/reaction_limit.h"

#include <algorithm>

float ReactionScale(engine::Vec3 total, float step, float mass, float speed) {
    // 1400000 N over 0.01 s on 1400 kg makes 10 m/s; at 5 m/s the scale is 0.5.
    float change = glm::length(total) * step / mass;
    if (!(change > speed)) return 1;
    return speed / change;
}

float FrameStiffness(float mass, float referenceMass) {
    if (!(mass > 0) || !(referenceMass > 0)) return 1;
    return std::max(1.0f, mass / referenceMass);
}
