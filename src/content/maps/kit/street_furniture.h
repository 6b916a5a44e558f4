#pragma once

#include "content/maps/kit/prop_batch.h"
#include "engine/math/vector.h"

namespace content::kit {

/// What stands on a pavement. Each is drawn into a batch at `at` (on the ground), facing `facing` degrees right of
/// +z, which for lamps and lights is the road they serve.
enum class StreetThing { LampPost, TrafficLight, Bench, Bin, Hydrant, Bollard, Tree };

struct StreetProp {
    StreetThing thing = StreetThing::LampPost;
    engine::Vec3 at{0};
    float facing = 0;
};
void StreetFurniture(PropBatch& batch, const StreetProp& prop);

}  // namespace content::kit
