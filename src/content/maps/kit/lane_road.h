#pragma once

#include <memory>

#include "game/scenarios/endless/lanes.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace content::kit {

/// The pieces of the endless three-lane road along +z: each is `kSegmentLength` long from its own origin, its lanes
/// at `EndlesRoad::kLaneX`.
namespace laneRoad {

constexpr float kSegmentLength = 50;  ///< metres
constexpr float kLaneWidth = 3;       ///< metres
constexpr float kShoulder = 1.5f;     ///< metres of tarmac outside the outer lanes
constexpr float kSlabDepth = 0.5f;    ///< metres
constexpr float kDashLength = 3;      ///< metres
constexpr float kDashGap = 6;         ///< metres

/// Metres from the middle of the road to the edge of its tarmac.
constexpr float HalfWidth() { return kLaneWidth * EndlesRoad::kLaneX.size() / 2 + kShoulder; }

/// A piece's solid slab, drawn in `asphalt`, and its edge lines and lane dashes in `paint`.
void Surface(engine::Object& root, std::shared_ptr<engine::Material> asphalt, std::shared_ptr<engine::Material> paint,
             bool shadows);

}  // namespace laneRoad

}  // namespace content::kit
