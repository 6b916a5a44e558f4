#pragma once

// The race's world: a three-lane highway along +Z laid piece by piece as the cars drive it, with guard rails and,
// in obstacle levels, barriers in the lanes; meadow and woods either side of it for kilometres.

#include "engine/math/vector.h"

namespace EndlesRoad {
class EndlesRoadSpawn;
}

namespace content::race {

inline constexpr float kSegmentLength = 150;  ///< m of road in one piece
inline constexpr float kRoadStartZ = -125;    ///< m: the first piece starts this far behind the start line

/// The road's spawner in race mode, with the pool of its pieces and its start point; the road is laid when the
/// level starts it.
EndlesRoad::EndlesRoadSpawn& BuildRaceRoad();

/// The ground and the woods beside the road, from behind the start to `length` metres ahead.
void BuildRoadside(float length);

}  // namespace content::race
