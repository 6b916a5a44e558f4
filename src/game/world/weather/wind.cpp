/*
 * Turns a drift direction into a ground velocity and a compass-like yaw, keeping no state.
 */
#include "game/world/weather/wind.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace wind {

engine::Vec3 Velocity(engine::Vec3 direction, float wetness, float calm, float storm) {
    engine::Vec3 along = engine::Normalised(engine::Vec3(direction.x, 0, direction.z));
    return along * glm::mix(calm, storm, std::clamp(wetness, 0.0f, 1.0f));
}

float Heading(engine::Vec3 direction) {
    if (direction.x == 0 && direction.z == 0) return 0;
    float degrees = glm::degrees(std::atan2(direction.x, direction.z));
    // atan2 gives -180 to 180; a drift along -x comes out as -90 and is returned as 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace wind
