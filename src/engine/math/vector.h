#pragma once

// Left-handed: +x right, +y up, +z forward; metres. Euler angles in degrees, applied z, then x, then y.

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kNormaliseEpsilon = 1e-5f;  ///< vectors this short or shorter normalise to zero

/// Whether every component is a finite number.
inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

Vec3 Normalised(Vec3 v);
Vec2 Normalised(Vec2 v);

/// The rotation of Euler angles in degrees, applied about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// The Euler angles in degrees of a rotation, each in 0..360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation that looks along `forward` with `up` as near to up as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
/// The shortest rotation that turns direction `from` onto direction `to`; identity when either is too short.
Quat FromToRotation(Vec3 from, Vec3 to);
/// The smallest angle in degrees between two rotations.
float Angle(Quat a, Quat b);
/// The box along the axes that holds the box from `low` to `high` once `transform` has taken it: the bounds of its
/// eight corners, written back into `low` and `high`.
void BoundsUnder(const Mat4& transform, Vec3& low, Vec3& high);

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

}  // namespace engine
