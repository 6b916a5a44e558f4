#pragma once

// How a tyre's drawn rubber follows its nodes. The nodes stand on rings round the axle (x), so each vertex is tied to
// the four nodes around it: the two nearest rings along the tyre's profile (tread across, then down the sidewall to
// the rim) and, on each, the two nodes either side of its angle. The weights blend them linearly both ways, so a dent
// bends the rubber in one smooth sheet from node to node instead of in a tent round each node.

#include <span>

#include "engine/math/vector.h"
#include "game/softbody/skin/vertex_weights.h"

/// `nodes` in the tyre's frame, ring after ring of `nodesPerRing` equally spaced nodes each, the rings in order across
/// the tyre's profile.
VertexWeights TyreSkinWeights(std::span<const engine::Vec3> vertices, std::span<const engine::Vec3> nodes,
                              int nodesPerRing);
