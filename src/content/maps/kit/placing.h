#pragma once

#include <vector>

#include "content/maps/driving_rig.h"
#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/ramp.h"
#include "content/maps/kit/road.h"
#include "engine/math/vector.h"

namespace content::kit {

/// The point of the ground under `xz`.
engine::Vec3 OnGround(const HeightGrid& ground, engine::Vec2 xz);

/// Whether `xz` lies within `clearance` metres of the running surface or verges of any of `roads`.
bool NearAnyRoad(const std::vector<const Road*>& roads, engine::Vec2 xz, float clearance);

/// A ramp standing on a road, `distance` metres along it and `across` to its right, facing the way it runs.
RampShape RampOn(const Road& road, float distance, float across, float length, float angle, bool kicker = false);

/// A track's centre line that starts at the verge of `from`, square to it, then runs through `points`.
Path Branch(const Road& from, const std::vector<engine::Vec2>& points);

/// A spawn slot on the ground under a road's centre line, `distance` metres along it and facing the way it runs,
/// `lift` metres up so that the car drops onto its wheels.
SpawnSlot SlotOn(const Road& road, const HeightGrid& ground, float distance, float lift);

}  // namespace content::kit
