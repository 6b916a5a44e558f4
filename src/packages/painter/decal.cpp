#include "packages/painter/decal.h"

#include <algorithm>
#include <cmath>

namespace painter {

using engine::Vec3;

namespace {
constexpr float kTinySize = 1e-4f;  ///< metres: a decal sized to nothing keeps this half-size, so it stays a point

float SafeSize(float size) { return std::abs(size) < kTinySize ? (size < 0 ? -kTinySize : kTinySize) : size; }
}  // namespace

DecalFrame::DecalFrame(const Decal& decal) : origin(decal.position) {
    Vec3 normal = engine::Normalised(decal.normal);
    if (normal == Vec3(0)) normal = Vec3(0, 0, -1);
    // The picture's top points along `up` laid onto the surface; when that is along the normal, world up does, or
    // forward for a decal facing straight up or down.
    Vec3 seed = engine::Normalised(decal.up);
    if (glm::length(glm::cross(normal, seed)) < 0.1f) seed = std::abs(normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    // Left-handed: seen from in front (looking along -normal), right is cross(normal, up).
    Vec3 right = engine::Normalised(glm::cross(normal, seed));
    Vec3 top = glm::cross(right, normal);
    float turn = glm::radians(decal.angle);
    Vec3 turnedRight = right * std::cos(turn) + top * std::sin(turn);
    Vec3 turnedTop = top * std::cos(turn) - right * std::sin(turn);
    float width = SafeSize(decal.radius * decal.scale.x * (decal.flipX ? -1.0f : 1.0f));
    float height = SafeSize(decal.radius * decal.scale.y * (decal.flipY ? -1.0f : 1.0f));
    // Deep enough to wrap round a curved panel, not so deep that it reaches the far side of the car.
    float depth = std::max(std::abs(width), std::abs(height));
    across = turnedRight / width;
    up = turnedTop / height;
    out = normal / depth;
}

Vec3 DecalFrame::Local(Vec3 point) const {
    Vec3 d = point - origin;
    return {glm::dot(d, across), glm::dot(d, up), glm::dot(d, out)};
}

}  // namespace painter
