/*
 * Works out a car's heading and slip from its rotation and velocity, both as atan2(x, z) over the
 * ground, so that 0 is +z and +90 is +x.
 */
#include "track_car.h"

#include <cmath>

namespace drive_test {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
constexpr float kStill = 0.5f;  ///< m/s below which a car has no slip angle
}  // namespace

float TrackCar::HeadingDegrees() const {
    engine::Vec3 forward = Rotation() * engine::kForward;
    return std::atan2(forward.x, forward.z) * kDegreesPerRadian;
}

float TrackCar::SlipAngleDegrees() const {
    engine::Vec3 v = Velocity();
    v.y = 0;
    if (glm::length(v) < kStill) return 0;
    engine::Vec3 forward = Rotation() * engine::kForward;
    float heading = std::atan2(forward.x, forward.z);
    float travel = std::atan2(v.x, v.z);
    // The difference can pass half a turn: travel at -170 and heading 170 give -340, wrapped to
    // +20.
    float slip = travel - heading;
    while (slip > 3.14159265f) slip -= 6.2831853f;
    while (slip < -3.14159265f) slip += 6.2831853f;
    return slip * kDegreesPerRadian;
}

}  // namespace drive_test
