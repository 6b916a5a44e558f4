#pragma once

// The wheels' rims and tyres: 23 rim designs and six tyres, every one made by the same few lines from a description,
// and the garage's wheel sets "wheels/wheel<n>", one per tyre, each offering every rim.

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

/// One tyre: its profile across the tread and the ring on its sidewalls. Metres at the saloon's tyre.
struct TyreDesign {
    float shoulder = 0.03f;                        ///< metres from a tyre's edge to where its flat tread begins
    float bulge = 0.005f;                          ///< metres the sidewall swells out beyond the tyre's width
    int grooves = 0;                               ///< rings cut round the tread
    float grooveDepth = 0.01f;                     ///< metres
    float grooveWidth = 0.012f;                    ///< metres
    engine::Vec4 rubber{0.07f, 0.07f, 0.075f, 1};  ///< sRGB
    float gloss = 0.25f;
    engine::Vec4 band{0, 0, 0, 0};          ///< sRGB: a ring painted on both sidewalls; clear: none
    float bandFrom = 0.45f, bandTo = 0.7f;  ///< where the ring lies across the sidewall, from the rim out
};

/// The six tyre sets in order; set 0 is the tyre every car is built with.
const std::vector<TyreDesign>& TyreDesigns();

/// The tyre set that goes with a rim design: road, sport, off-road, turbine, luxury and truck rims each have theirs.
int TyreSetOf(int rimDesign);

/// The scale that fits a set's rim, made at one tyre size, to a tyre of `radius` and `width`.
engine::Vec3 RimFit(float radius, float width);

/// The tyre and the rim of a wheel of `radius` and `width`, axle along x, outer face to +x.
std::shared_ptr<engine::Mesh> MakeTyre(float radius, float width);
std::shared_ptr<engine::Mesh> MakeTyre(const TyreDesign& design, float radius, float width);
std::shared_ptr<engine::Mesh> MakeRim(const RimDesign& design, float radius, float width);

/// Registers the six wheel sets under "wheels/wheel0" to "wheels/wheel5", made on first load, and their tyres'
/// materials under `WheelsTypeData::RubberPath`.
void RegisterWheelSets();
/// "softWheels/tire" + each set: the tyres that cars marked for soft tyres wear where they are driven.
void RegisterSoftTyres();

}  // namespace content
