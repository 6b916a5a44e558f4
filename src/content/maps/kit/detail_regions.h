#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/roadside.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
}

namespace content::kit {

/// Drawn-only props scattered over a map in two versions on one grid of regions: the detailed one that a car drives
/// among and a simple one with the same things in fewer triangles, for regions seen only from afar. Whatever goes
/// into a region's `Near` batch goes into its `Far` batch too, in its simple form.
class DetailRegions {
public:
    /// `size` metres across, centred on the origin, in `regions` x `regions` regions.
    DetailRegions(const std::string& name, std::shared_ptr<engine::Material> material, float size, int regions);

    PropBatch& Near(engine::Vec2 xz) { return near_.At(xz); }
    PropBatch& Far(engine::Vec2 xz) { return far_.At(xz); }

    /// Each region's versions swap by the camera's distance from the region's middle: the detailed one nearer
    /// than `farFrom` metres (a whole-map `MapLODs`).
    void PlaceSwapped(const HeightGrid& ground, float farFrom, bool castShadows = true);
    /// Each region is a level-of-detail group of three levels, the detailed version, the simple one and nothing,
    /// forced by a `LODManager` past `farFrom` and `goneFrom` metres from the region's middle.
    void PlaceGrouped(const HeightGrid& ground, float farFrom, float goneFrom, bool castShadows = true);

private:
    /// Calls `place` for every region that holds something, with its middle on the ground.
    void EachRegion(const HeightGrid& ground, const std::function<void(PropBatch&, PropBatch&, engine::Vec3)>& place);

    std::string name_;
    RegionBatches near_, far_;
};

/// A shrub in both versions of its region: the simple one has fewer segments to its clumps.
void ScatterBush(DetailRegions& regions, const HeightGrid& ground, BushShape shape);

}  // namespace content::kit
