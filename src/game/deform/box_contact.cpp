/*
 * Measures a point against a box by clamping it in the box's local frame, and normalises vectors
 * with a guard for tiny lengths.
 */
#include "game/deform/box_contact.h"

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"

namespace {
constexpr float kTiny = 1e-5f;  ///< metres: shorter directions count as none
}

BoxContact BoxContact::Of(const engine::BoxCollider& box, engine::Vec3 point) {
    const engine::Object& owner = box.Owner();
    engine::Vec3 local = owner.InverseTransformPoint(point) - box.Centre();
    engine::Vec3 half = box.Size() * 0.5f;
    BoxContact contact;
    // A point exactly on a face counts as outside, yet clamping leaves it where it is. With half
    // sizes of 1, local (3, 0.5, 0) clamps to (1, 0.5, 0).
    contact.inside = std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
    engine::Vec3 clamped = glm::clamp(local, -half, half);
    contact.closest = contact.inside ? point : owner.TransformPoint(clamped + box.Centre());
    contact.distance = glm::distance(contact.closest, point);
    return contact;
}

engine::Vec3 DirectionOrZero(engine::Vec3 v) {
    float length = glm::length(v);
    return length <= kTiny ? engine::Vec3(0) : v / length;
}
