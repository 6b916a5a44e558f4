#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/path.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content::kit {

struct RoadStyle {
    float width = 9;                               ///< metres of running surface
    float shoulder = 1.2f;                         ///< metres of verge each side, levelled with the road
    float blend = 16;                              ///< metres over which the ground eases back to its own height
    float grade = 80;                              ///< metres over which the road's rise is averaged: no sudden humps
    engine::Vec4 surface{0.22f, 0.22f, 0.23f, 1};  ///< asphalt
    engine::Vec4 verge{0.55f, 0.45f, 0.36f, 1};
    bool centreDashes = true;
    bool edgeLines = true;
    engine::Vec4 centreTint{0.95f, 0.78f, 0.2f, 1};
    engine::Vec4 lineTint{0.93f, 0.92f, 0.88f, 1};
    bool ruts = false;  ///< two darker wheel tracks worn into a dirt surface
    engine::Vec4 rutTint{0.6f, 0.38f, 0.25f, 1};
    bool kerbs = false;  ///< red and white kerbs along both edges, flush enough to drive over
};

/// A road or track laid along a path onto the ground: it levels its strip of the height grid to a smoothed grade
/// (so the terrain meets it), then draws as one ribbon of surface, verges and markings.
class Road {
public:
    Road(Path path, RoadStyle style, HeightGrid& ground);

    const Path& Centre() const { return path_; }
    const RoadStyle& Style() const { return style_; }
    /// The road surface's height `distance` metres along.
    float HeightAt(float distance) const;
    /// A point on the surface: `distance` along, `across` metres right of the centre line.
    engine::Vec3 PointAt(float distance, float across) const;
    /// The same point of the drawn surface, which rides over ground lying higher than the grade there.
    engine::Vec3 SurfaceAt(float distance, float across) const;
    /// Degrees right of +z that the road runs at `distance`.
    float HeadingAt(float distance) const;

    std::shared_ptr<engine::Mesh> Ribbon() const;
    /// Draws the ribbon, named `name`, with `material` (a ground material tinted by the ribbon's vertex colours).
    void Draw(const std::string& name, std::shared_ptr<engine::Material> material) const;

private:
    void Level(HeightGrid& ground);

    Path path_;
    RoadStyle style_;
    std::vector<float> heights_;  ///< surface height at each path sample
    const HeightGrid* ground_;    ///< the ground the road lies on, which its drawn surface never sinks into
};

}  // namespace content::kit
