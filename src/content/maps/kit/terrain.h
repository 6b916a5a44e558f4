#pragma once

#include <functional>
#include <memory>

#include "content/maps/kit/height_grid.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content::kit {

/// The tint of the ground at a point, from where it is and which way it faces: sand on the flat, rock on a cliff.
using GroundTint = std::function<engine::Vec4(engine::Vec3 at, engine::Vec3 normal)>;

struct TerrainSettings {
    int tiles = 8;  ///< along each side; each tile is drawn, culled and collided on its own
    /// Along each side, when the ground is drawn in other tiles than it collides in: fewer, larger ones cost fewer
    /// draw calls where most of a map is in view. 0 draws the collision tiles.
    int drawnTiles = 0;
};

/// The mesh of grid cells [firstI, firstI + cellsI) along x by [firstJ, firstJ + cellsJ) along z: vertices on the grid
/// points, normals from the heights (so tiles meet without a seam), tints from `tint`, UVs in metres.
std::shared_ptr<engine::Mesh> TerrainTile(const HeightGrid& grid, const GroundTint& tint, int firstI, int firstJ,
                                          int cellsI, int cellsJ);

/// Draws the whole grid as solid ground, tile by tile, under one object named "terrain".
void Terrain(const HeightGrid& grid, const GroundTint& tint, std::shared_ptr<engine::Material> material,
             const TerrainSettings& settings = {});

}  // namespace content::kit
