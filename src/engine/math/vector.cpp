/*
 * Builds rotations from angles, axes and directions, converts them back to Euler angles, and
 * bounds transformed boxes. The direction-based functions normalise first, so a too short input
 * shows up as exactly zero and can be answered with identity.
 */
#include "engine/math/vector.h"

#include <cmath>

namespace engine {

Vec3 Normalised(Vec3 v) {
    float length = glm::length(v);
    return length > kNormaliseEpsilon ? v / length : Vec3(0);
}

Vec2 Normalised(Vec2 v) {
    float length = glm::length(v);
    return length > kNormaliseEpsilon ? v / length : Vec2(0);
}

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), Normalised(axis)); }

Quat FromEuler(Vec3 degrees) {
    // Applied to a vector z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

static float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay below
    // the top.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

Vec3 ToEuler(Quat q) {
    // Inverse of R = Ry * Rx * Rz. With m = R, m[2][1] (column 2, row 1) = -sin(x).
    Mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinX = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float x = std::asin(sinX);
    float y, z;
    // Near x = ±90 degrees both arguments of these atan2 calls shrink towards zero, leaving y and
    // z undetermined.
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn about the vertical axis.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalised(forward);
    if (f == Vec3(0)) return Quat(1, 0, 0, 0);
    Vec3 r = Normalised(glm::cross(up, f));
    // Up lies along f, so any perpendicular will do; the axis crossed with f is chosen not to be
    // nearly parallel to it.
    if (r == Vec3(0)) r = Normalised(glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f));
    Vec3 u = glm::cross(f, r);
    return glm::quat_cast(Mat3(r, u, f));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = Normalised(from), b = Normalised(to);
    if (a == Vec3(0) || b == Vec3(0)) return Quat(1, 0, 0, 0);
    float cosine = glm::dot(a, b);
    // Here 1 + cosine and the cross product both approach zero, leaving nothing reliable to
    // normalise below.
    if (cosine < -0.999999f) {
        // Opposite directions: half a turn about any axis square to them.
        Vec3 axis = Normalised(glm::cross(std::fabs(a.x) < 0.9f ? kRight : kUp, a));
        return Quat(0, axis.x, axis.y, axis.z);
    }
    Vec3 axis = glm::cross(a, b);
    // Normalising (1 + cos, cross) halves the angle without trigonometry: for 90 degrees, (1,
    // axis) becomes (0.707, 0.707 axis).
    return glm::normalize(Quat(1 + cosine, axis.x, axis.y, axis.z));
}

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign is dropped; the cap keeps acos in its domain.
    float d = std::fmin(std::fabs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

void BoundsUnder(const Mat4& transform, Vec3& low, Vec3& high) {
    Vec3 least(INFINITY), most(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 at((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        const Vec3 there(transform * Vec4(at, 1));
        least = glm::min(least, there);
        most = glm::max(most, there);
    }
    // Written only after the loop, since every corner is read from low and high.
    low = least;
    high = most;
}

}  // namespace engine
