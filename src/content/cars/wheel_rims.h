#pragma once

// The wheels' rims and tyres: 23 rim designs in six sets, every one made by the same few lines from a description,
// and the garage's wheel sets "wheels/wheel<n>" that offer them.

#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Mesh;
}

namespace content {

/// One rim: spokes from the hub to the barrel. Degrees and metres at the saloon's wheel; the rim scales with its tyre.
struct RimDesign {
    int spokes = 5;
    float spokeWidth = 0.05f;  ///< metres across a spoke, at the saloon's rim
    float lean = 8;            ///< degrees the spokes lean out towards the face
    float twist = 0;           ///< degrees each spoke is turned about its length: blades of a turbine wheel
    bool doubled = false;      ///< each spoke split in two
    bool dish = false;         ///< a deep face: spokes set back behind a wide lip
};

/// Every rim design, in catalogue order; a car's `rim` indexes it.
const std::vector<RimDesign>& RimDesigns();

/// How many rims each of the six sets holds, in order; together every design once.
const std::vector<int>& RimSetSizes();

/// Where a design sits in the sets: the set's number and the rim's place in it. A design out of range gives set 0.
struct RimInSet {
    int set = 0;
    int index = 0;
};
RimInSet RimSetOf(int design);

/// The scale that fits a set's rim, made at one tyre size, to a tyre of `radius` and `width`.
engine::Vec3 RimFit(float radius, float width);

/// The tyre and the rim of a wheel of `radius` and `width`, axle along x, outer face to +x.
std::shared_ptr<engine::Mesh> MakeTyre(float radius, float width);
std::shared_ptr<engine::Mesh> MakeRim(const RimDesign& design, float radius, float width);

/// Registers the six wheel sets under "wheels/wheel0" to "wheels/wheel5", made on first load.
void RegisterWheelSets();
/// "softWheels/tire" + each set: the tyres that cars marked for soft tyres wear where they are driven.
void RegisterSoftTyres();

}  // namespace content
