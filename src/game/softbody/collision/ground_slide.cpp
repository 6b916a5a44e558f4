/*
 * Tells ground contact from a blow; a point moving away from the surface passes too.
 */
#include "game/softbody/collision/ground_slide.h"

bool SlidesOnGround(engine::Vec3 normal, engine::Vec3 carUp, engine::Vec3 pointVelocity) {
    return normal.y >= kGroundNormalUp && !FromBelowCar(normal, carUp) &&
           -glm::dot(pointVelocity, normal) < kSlideApproach;
}
