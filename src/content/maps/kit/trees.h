#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/prop_batch.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content::kit {

/// The kinds of tree a forest grows.
enum class TreeKind : int { Spruce, Pine, Birch, Count };

/// Where one tree grows.
struct TreeSpot {
    engine::Vec2 at{0};
    TreeKind kind = TreeKind::Spruce;
    float scale = 1;  ///< of the kind's standard height
    float yaw = 0;    ///< degrees
};

/// The shared meshes of every kind of tree, near and far, in one vertex-tinted material: trees of one kind are
/// drawn in one instanced call however many stand. Trees standing on their own sway in the wind (`swaying`, whose
/// bend is measured up each tree's own height); trees merged into a map's batches keep the still `material`.
struct TreeLooks {
    std::array<std::shared_ptr<engine::Mesh>, static_cast<size_t>(TreeKind::Count)> near;
    std::array<std::shared_ptr<engine::Mesh>, static_cast<size_t>(TreeKind::Count)> far;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Material> swaying;
};
TreeLooks MakeTreeLooks();

/// Adds the near shape of a tree of `kind` to `batch`, standing at `foot`.
void AddTree(PropBatch& batch, TreeKind kind, engine::Vec3 foot, float scale, float yaw, bool far);

/// A breakable forest under one object named `name`: the spots are taken four at a time as the groups of a
/// `treesManager`. Far away a group shows its far shapes; close by each tree becomes a solid one that a car fast
/// enough knocks over.
void Forest(const std::string& name, const HeightGrid& ground, const std::vector<TreeSpot>& spots,
            const TreeLooks& looks);

}  // namespace content::kit
