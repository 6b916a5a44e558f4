/*
 * Turns a height grid into ground objects: TerrainTile meshes one rectangle of cells, and Terrain
 * cuts the grid into tiles and gives each a renderer, a collider or both. When the drawn and
 * collided tile counts agree, one mesh serves both uses; otherwise the grid is laid twice, once
 * for physics and once for the eye. Both layers take their vertices from the same grid points, so
 * the seen and the solid ground coincide.
 */
#include "content/maps/kit/terrain.h"

#include <algorithm>
#include <string>

#include "content/maps/kit/looks.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::kit {

std::shared_ptr<engine::Mesh> TerrainTile(const HeightGrid& grid, const GroundTint& tint, int firstI, int firstJ,
                                          int cellsI, int cellsJ) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "terrain tile";
    // One more vertex than cells each way. Neighbouring tiles each hold their own copy of the
    // border points.
    int across = cellsI + 1;
    for (int b = 0; b <= cellsJ; ++b)
        for (int a = 0; a < across; ++a) {
            int i = firstI + a, j = firstJ + b;
            engine::Vec2 xz = grid.PointAt(i, j);
            engine::Vec3 at(xz.x, grid.At(i, j), xz.y);
            engine::Vec3 normal = grid.Normal(i, j);
            mesh->positions.push_back(at);
            mesh->normals.push_back(normal);
            mesh->uvs.push_back(xz);
            mesh->colors.push_back(Linear(tint(at, normal)));
        }
    auto& triangles = mesh->subMeshes.emplace_back();
    auto stride = static_cast<uint32_t>(across);
    for (uint32_t b = 0; b < static_cast<uint32_t>(cellsJ); ++b)
        for (uint32_t a = 0; a < static_cast<uint32_t>(cellsI); ++a) {
            // With cellsI = 2 the stride is 3, and the cell at a = 1, b = 1 has corners 4, 5, 7
            // and 8.
            uint32_t p00 = b * stride + a, p10 = p00 + 1, p01 = p00 + stride, p11 = p01 + 1;
            // Split along (i, j + 1)-(i + 1, j), as HeightGrid::Sample assumes; wound to face up.
            triangles.insert(triangles.end(), {p00, p01, p10, p11, p10, p01});
        }
    mesh->MarkChanged();
    return mesh;
}

void Terrain(const HeightGrid& grid, const GroundTint& tint, std::shared_ptr<engine::Material> material,
             const TerrainSettings& settings) {
    engine::Object& terrain = engine::NewObject("terrain");
    int cells = grid.Points() - 1;
    auto lay = [&](int tiles, bool drawn, bool solid) {
        for (int tj = 0; tj < tiles; ++tj)
            for (int ti = 0; ti < tiles; ++ti) {
                // Multiplying before dividing spreads the remainder: 10 cells in 4 tiles are cut
                // at 0, 2, 5, 7 and 10. Each tile ends where the next begins, so no cell is lost
                // or doubled.
                int i0 = cells * ti / tiles, i1 = cells * (ti + 1) / tiles;
                int j0 = cells * tj / tiles, j1 = cells * (tj + 1) / tiles;
                auto mesh = TerrainTile(grid, tint, i0, j0, i1 - i0, j1 - j0);
                engine::Object& tile = engine::NewObject(
                    (solid ? "terrain tile " : "terrain view ") + std::to_string(ti) + "," + std::to_string(tj),
                    &terrain);
                if (drawn)
                    tile.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
                        renderer.mesh = mesh;
                        renderer.materials = {material};
                        renderer.castShadows = false;
                    });
                if (solid)
                    tile.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) { collider.SetMesh(mesh); });
            }
    };
    // More tiles than cells would leave some empty. The grid needs at least two points a side, as
    // clamp requires its upper bound to be no less than 1.
    int tiles = std::clamp(settings.tiles, 1, cells);
    int drawnTiles = settings.drawnTiles > 0 ? std::clamp(settings.drawnTiles, 1, cells) : tiles;
    if (drawnTiles == tiles) {
        lay(tiles, true, true);
        return;
    }
    lay(tiles, false, true);
    lay(drawnTiles, true, false);
}

}  // namespace content::kit
