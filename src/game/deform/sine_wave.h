#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "game/special/tank/speed_curve.h"

namespace engine {
class Mesh;
class Object;
}  // namespace engine

/// The arithmetic the procedural body deformers share (`SineDeformer`, `softDeform`), over plain data.
namespace sineWave {

/// The span of a mesh's vertices, grown from 0 so that it always holds 0. A y below the lowest seen sets the low end
/// to minus the highest y seen so far, not to that y: the dent profile then stays symmetric about 0.
struct Ranges {
    float smallestX = 0, largestX = 0, smallestY = 0, largestY = 0, smallestZ = 0, largestZ = 0;
    void Read(std::span<const engine::Vec3> vertices);
    /// The low and high end along axis 0 x, 1 y, 2 z; false for another axis.
    bool Along(int axis, float& low, float& high) const;
};

/// A dent profile of `count` points with its peak at `centre`: the peak between `minMiddle` and `maxMiddle`, every
/// point further out at most `drop` lower than its inner neighbour and never below 0.
std::vector<float> RandomProfile(int count, int centre, float minMiddle, float maxMiddle, float drop);

/// The curve through a profile: point k at time k / count, the first and last at 0.
SpeedCurve ProfileCurve(std::span<const float> profile);

/// Component `axis` of `v`.
float Coordinate(engine::Vec3 v, int axis);

/// `v` displaced by a sine wave of height `h` along `deformAxis`: z by the wave over x + y, y by the wave over x
/// (`predictable`, else y by a wave whose phase the height scales), x by the wave over y + z.
engine::Vec3 Displace(engine::Vec3 v, float h, int deformAxis, float peak, float frequency, float phase,
                      bool predictable);

/// The hood's dent height for a crash at `speedKmh` km/h with the car's `factor`: 1 m at 100 km/h, at most 2 m.
float HoodPeak(float speedKmh, float factor);

/// The mesh of `holder`'s renderer, made private to it for bending; none without a renderer or mesh.
std::shared_ptr<engine::Mesh> OwnMeshOf(engine::Object& holder);

/// `from` moved towards `to` by `factor`, clamped to [0, 1].
engine::Vec3 Blend(engine::Vec3 from, engine::Vec3 to, float factor);

}  // namespace sineWave
