/*
 * Splits an impact into a capped vector and a strike factor, then joins them into one vector in
 * the dented frame, whose direction is the way of the dent. A zero factor makes that vector zero,
 * and LocalDirection then reports no dent.
 */
#include "game/softbody/simple/impact_direction.h"

#include <cmath>

#include "engine/math/numbers.h"
#include "engine/scene/transform.h"

static constexpr float kSurfaceWeight = 0.3f;  ///< the surface factor's scale
static constexpr float kDentScale = 0.01f;     ///< from the surface factor to the dent vector's length

engine::Vec3 UnitOrZero(engine::Vec3 v) {
    const float length = glm::length(v);
    if (!std::isfinite(length) || length <= engine::kNormaliseEpsilon) return engine::Vec3(0);
    return v / length;
}

engine::Vec3 ImpactDirection::LocalDirection() const { return UnitOrZero(localDamageForceAndSurfaceDot); }

ImpactDirection DirectionOfImpact(engine::Vec3 force, engine::Vec3 normal, engine::Vec3 point, float damageFactor,
                                  float maxMagnitude, const engine::Transform& frame) {
    ImpactDirection impact;
    const float length = glm::length(force);
    // A length of 80 under a cap of 50 is scaled by 0.625; the direction stays.
    impact.clampForce = length > maxMagnitude ? force * (maxMagnitude / length) : force;
    impact.normalizedForce = UnitOrZero(impact.clampForce);
    const engine::Vec3 toOrigin = UnitOrZero(-point);
    // A head-on strike gives 0.6 when it heads for the world's origin, 0.3 when it runs square to
    // that direction and 0 when it heads straight away.
    impact.surfaceDot = engine::Clamp01(glm::dot(impact.normalizedForce, normal)) *
                        (glm::dot(impact.normalizedForce, toOrigin) + 1) * kSurfaceWeight;
    impact.deformSurfaceDot = damageFactor * impact.surfaceDot * kDentScale;
    impact.localDamageForceAndSurfaceDot = frame.InverseTransformDirection(impact.clampForce) * impact.deformSurfaceDot;
    impact.localPoint = frame.InverseTransformPoint(point);
    return impact;
}
