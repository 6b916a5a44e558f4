#pragma once

#include <algorithm>

#include "engine/scene/object.h"
#include "game/softbody/net/simulate_cloth.h"

namespace testing_support {

/// The largest distance of a body node from its rest position, in the car's frame: how far the car is crushed.
inline float Crush(engine::Object& car) {
    SimulateCloth& body = *car.Find("Car/Chassis/Shell/Parts/body")->Get<SimulateCloth>();
    float worst = 0;
    for (size_t i = 0; i < body.controlPoints.size(); ++i) {
        engine::Vec3 now = body.Owner().InverseTransformPoint(body.controlPoints[i]->Position());
        worst = std::max(worst, glm::distance(now, body.initVertices[i]));
    }
    return worst;
}

}  // namespace testing_support
