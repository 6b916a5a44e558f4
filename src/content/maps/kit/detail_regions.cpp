/*
 * Keeps two matching grids of batches, one for detailed geometry and one for simple, and places
 * each region as a pair whose choice depends on distance. Bushes have to be scattered into both
 * grids before either placing method runs, as placing reads what the batches hold at that moment.
 * The two methods share one walk over the regions and differ in who does the switching: one
 * component for all regions, or one group per region.
 */
#include "content/maps/kit/detail_regions.h"

#include <string>
#include <utility>

#include "engine/render/lod_group.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/lod/lod_manager.h"
#include "game/world/lod/map_lods.h"

namespace content::kit {

namespace {

constexpr float kRegroupInterval = 0.5f;  ///< seconds between a group's looks at the camera

}  // namespace

// Both grids get the same size and region count, so an index or a position means the same region
// in each.
DetailRegions::DetailRegions(const std::string& name, std::shared_ptr<engine::Material> material, float size,
                             int regions)
    : name_(name), near_(name, material, false, size, regions), far_(name + " far", material, false, size, regions) {}

void DetailRegions::EachRegion(const HeightGrid& ground,
                               const std::function<void(PropBatch&, PropBatch&, engine::Vec3)>& place) {
    for (size_t region = 0; region < near_.Count(); ++region) {
        PropBatch& near = near_.Region(region);
        // Only the near batch is tested, so simple geometry without detailed geometry in the same
        // region is never placed.
        if (near.Mesh().positions.empty()) continue;
        engine::Vec2 middle = near_.Centre(region);
        place(near, far_.Region(region), {middle.x, ground.Sample(middle), middle.y});
    }
}

void DetailRegions::PlaceSwapped(const HeightGrid& ground, float farFrom, bool castShadows) {
    engine::Object& sections = engine::NewObject(name_ + " sections");
    MapLODs& lods = sections.Add<MapLODs>([&](MapLODs& m) { m.minDist = farFrom; });
    EachRegion(ground, [&](PropBatch& near, PropBatch& far, engine::Vec3 middle) {
        engine::Object& detailed = near.Place(castShadows);
        engine::Object& simple = far.Place(castShadows);
        engine::Object& pose = engine::NewObject(name_ + " middle", &sections);
        pose.SetPosition(middle);
        detailed.SetParent(&sections);
        simple.SetParent(&sections);
        // The three lists run in parallel: entry k in each belongs to the same region, so they
        // must grow together.
        lods.HighLODs.emplace_back(&detailed);
        lods.LowLODs.emplace_back(&simple);
        lods.poses.emplace_back(&pose);
    });
}

void DetailRegions::PlaceGrouped(const HeightGrid& ground, float farFrom, float goneFrom, bool castShadows) {
    EachRegion(ground, [&](PropBatch& near, PropBatch& far, engine::Vec3 middle) {
        engine::Object& region = engine::NewObject(name_ + " region");
        engine::Object& detailed = near.Place(castShadows);
        engine::Object& simple = far.Place(castShadows);
        detailed.SetParent(&region);
        simple.SetParent(&region);
        engine::Object& pose = engine::NewObject("middle", &region);
        pose.SetPosition(middle);
        auto& group = region.Add<engine::LodGroup>([&](engine::LodGroup& g) {
            // The third level is left empty, so a region beyond goneFrom draws nothing.
            g.levels = {{{detailed.Get<engine::MeshRenderer>()}}, {{simple.Get<engine::MeshRenderer>()}}, {}};
        });
        region.Add<LODManager>([&](LODManager& manager) {
            // The group is added first because the manager keeps its address; both sit on the same
            // region object.
            manager.lodGroup = &group;
            manager.transform_position = &pose;
            manager.lod1Dist = farFrom;
            manager.lod2Dist = goneFrom;
            manager.updateInterval = kRegroupInterval;
        });
    });
}

// The shape is taken by value, so lowering its segments for the far copy leaves the caller's
// untouched. Position and seed stay the same, which keeps both copies in the same region and at
// the same spot.
void ScatterBush(DetailRegions& regions, const HeightGrid& ground, BushShape shape) {
    Bush(regions.Near(shape.at), ground, shape);
    shape.segments = kFarBushSegments;
    Bush(regions.Far(shape.at), ground, shape);
}

}  // namespace content::kit
