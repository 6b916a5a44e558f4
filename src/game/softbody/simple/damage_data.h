#pragma once

#include <deque>
#include <functional>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
struct Contact;
}  // namespace engine

/// One impact, as every damage source hands it on (a car's contacts, a dented prop's, the lava) and as health and
/// hinges hear it. Copied by value.
struct DamageData {
    engine::Vec3 DamagePoint{0};  ///< world position of the impact
    /// World impact vector: for a collision the relative velocity of the two bodies (m/s, so its length is the
    /// hitting speed); other sources put a force here.
    engine::Vec3 DamageForce{0};
    engine::Vec3 Normal{0};          ///< world surface normal at the point
    bool fromStayCollision = false;  ///< a lasting contact (the lava) rather than a collision's first touch
    float damageFactor = 1;          ///< scale of the dent
    engine::Ref<engine::Transform> DamagedObjectRoot;  ///< the root of whatever hit; may be empty
};

/// One impact per point of a collision: at the point, with the collision's relative velocity and the point's normal,
/// from the root of whatever hit, queued in the points' order.
void QueueImpacts(const engine::Contact& contact, std::deque<DamageData>& queue);
/// Hands the waiting impacts to `apply`, oldest first, and those queued meanwhile after them.
void ApplyWaiting(std::deque<DamageData>& queue, const std::function<void(const DamageData&)>& apply);
