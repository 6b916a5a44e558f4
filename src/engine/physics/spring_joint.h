#pragma once

#include "engine/physics/joint.h"

namespace engine {

/// A spring between two anchors that acts only while their distance leaves [minDistance - tolerance, maxDistance +
/// tolerance]. Integrated implicitly, so it stays stable at stiffness 100000; while both ends are kinematic it is
/// skipped.
class SpringJoint : public Joint {
public:
    SpringJoint() : Joint(Kind::Spring) {}
    float spring = 10;         ///< N per metre
    float damper = 0.2f;       ///< N per m/s
    float minDistance = 0;     ///< metres
    float maxDistance = 0;     ///< metres
    float tolerance = 0.025f;  ///< metres of slack either side
};

}  // namespace engine
