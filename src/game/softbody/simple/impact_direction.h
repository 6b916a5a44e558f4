#pragma once

#include "engine/math/vector.h"

namespace engine {
class Transform;
}

/// Which way an impact dents, shared by the cars' cheap dents and the dented props: the impact vector shortened to a
/// cap, and a surface factor that is zero when the impact leaves the surface rather than strikes it.
struct ImpactDirection {
    engine::Vec3 clampForce{0};                     ///< the impact vector, at most the cap long
    engine::Vec3 normalizedForce{0};                ///< its unit vector, or zero
    float surfaceDot = 0;                           ///< how squarely it strikes: 0..0.6
    float deformSurfaceDot = 0;                     ///< `surfaceDot` times the dent scale and 0.01
    engine::Vec3 localDamageForceAndSurfaceDot{0};  ///< `clampForce` turned into the dented frame, times that
    engine::Vec3 localPoint{0};                     ///< the point in the dented frame
    /// The unit dent direction in the dented frame, or zero for no dent.
    engine::Vec3 LocalDirection() const;
};

/// The unit vector of `v`, or zero when it is too short (or not finite) to have a direction.
engine::Vec3 UnitOrZero(engine::Vec3 v);

/// `force` strikes a surface of `normal` at `point` (world) of what `frame` places. The factor also leans on the
/// direction from the point towards the world's origin, as the dents were always tuned with it.
ImpactDirection DirectionOfImpact(engine::Vec3 force, engine::Vec3 normal, engine::Vec3 point, float damageFactor,
                                  float maxMagnitude, const engine::Transform& frame);
