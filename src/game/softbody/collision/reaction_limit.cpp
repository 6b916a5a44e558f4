#include "game/softbody/collision/reaction_limit.h"

float ReactionScale(engine::Vec3 total, float step, float mass, float speed) {
    float change = glm::length(total) * step / mass;
    if (!(change > speed)) return 1;
    return speed / change;
}
