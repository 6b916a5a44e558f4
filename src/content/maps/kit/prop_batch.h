#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace content::kit {

/// Many small static things of one material gathered into one mesh, tinted by vertex colours: a map's hundreds of
/// rocks or bushes cost one draw call. Solid batches collide as one static triangle mesh.
class PropBatch {
public:
    PropBatch(std::string name, std::shared_ptr<engine::Material> material, bool solid);

    engine::Mesh& Mesh() { return *mesh_; }
    /// Tints every vertex added since `firstVertex` with the sRGB `colour`.
    void Tint(size_t firstVertex, engine::Vec4 colour);
    /// Gives every triangle added since `firstIndex` its own vertices and flat normal: the faceted look of
    /// low-poly rock.
    void Facet(size_t firstIndex);
    /// Everything added as one finished mesh, for a caller that places it itself (many times, instanced).
    std::shared_ptr<engine::Mesh> Finish();
    /// Creates the object that draws (and, when solid, collides with) everything added.
    engine::Object& Place(bool castShadows = true);
    /// Creates only the collider of everything added, for shapes that another batch draws together with things
    /// a car passes through: one draw call for both.
    void PlaceCollider();

private:
    std::string name_;
    std::shared_ptr<engine::Material> material_;
    std::shared_ptr<engine::Mesh> mesh_;
    bool solid_;
};

/// Prop batches laid out on a square grid of regions over the map, so that what is behind the camera is culled:
/// scattered scrub and stones go into the batch of the region they stand in.
class RegionBatches {
public:
    /// `size` metres across, centred on the origin, in `regions` x `regions` batches.
    RegionBatches(const std::string& name, std::shared_ptr<engine::Material> material, bool solid, float size,
                  int regions);
    PropBatch& At(engine::Vec2 xz);
    void Place(bool castShadows = true);
    void PlaceColliders();

    size_t Count() const { return batches_.size(); }
    PropBatch& Region(size_t region) { return batches_[region]; }
    /// The middle of a region, x and z.
    engine::Vec2 Centre(size_t region) const;

private:
    std::vector<PropBatch> batches_;
    float size_;
    int regions_;
};

}  // namespace content::kit
