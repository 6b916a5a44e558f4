#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

/// Whether a point lies inside a collider, found by two rays along a direction that meet its surface from either
/// side: inside when the point lies exactly between the two surface points.
struct InsideTest {
    bool inside = false;
    engine::Vec3 fromBehind{0};  ///< the surface met coming from behind along the direction
    engine::Vec3 fromAhead{0};   ///< the surface met coming back against it
};
InsideTest CheckInside(const engine::Collider& collider, engine::Vec3 point, engine::Vec3 direction);

/// A probe for tuning the soft body: every frame it tests its own position against one collider along its rigid
/// body's velocity and, when inside, moves to the surface it came through.
class raySideTest : public engine::Component {
public:
    static constexpr float kRayStart = 77.5f;  ///< metres from the point at which each ray starts
    static constexpr float kRayLength = 77;    ///< metres each ray reaches

    engine::Ref<engine::Collider> col1;
    bool inside = false;
    engine::Ref<engine::RigidBody> rigid;
    engine::Vec3 p1{0}, p2{0}, p3{0};  ///< the last inside test's surface points and probe

    bool checkInside(engine::Vec3 nodePos, engine::Vec3& cPos, const engine::Collider& col);

private:
    void OnFrame() override;
};
