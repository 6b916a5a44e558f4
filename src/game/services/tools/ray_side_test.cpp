#include "game/services/tools/ray_side_test.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace {
constexpr float kStillBelow = 0.00001f;  ///< m/s: slower than this the probe has no direction
constexpr float kOnLine = 0.0001f;       ///< metres: ray hits carry rounding, so "between" allows this much
}  // namespace

InsideTest CheckInside(const engine::Collider& collider, engine::Vec3 point, engine::Vec3 direction) {
    const engine::Vec3 d = glm::length(direction) <= kStillBelow ? engine::Vec3(0) : glm::normalize(direction);
    engine::RaycastHit ahead, behind;
    if (!collider.Raycast(point + d * raySideTest::kRayStart, -d, ahead, raySideTest::kRayLength)) return {};
    if (!collider.Raycast(point - d * raySideTest::kRayStart, d, behind, raySideTest::kRayLength)) return {};
    // Between the two surface points: on that line the point cannot be outside.
    const float around = glm::length(ahead.point - point) + glm::length(behind.point - point);
    if (std::abs(around - glm::length(behind.point - ahead.point)) > kOnLine) return {};
    return {true, behind.point, ahead.point};
}

bool raySideTest::checkInside(engine::Vec3 nodePos, engine::Vec3& cPos, const engine::Collider& col) {
    const InsideTest test = CheckInside(col, nodePos, rigid ? rigid->Velocity() : engine::Vec3(0));
    cPos = test.inside ? test.fromBehind : engine::Vec3(0);
    if (!test.inside) return false;
    p1 = test.fromBehind;
    p2 = test.fromAhead;
    p3 = nodePos;
    return true;
}

void raySideTest::OnFrame() {
    if (!col1) return;
    engine::Vec3 surface;
    inside = checkInside(Owner().Position(), surface, *col1);
    if (inside) Owner().SetPosition(surface);
}
