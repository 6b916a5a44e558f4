#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/vector.h"

namespace content::kit {

/// Ground heights on a square grid of points, centred on the origin. A map fills it from its height function, then
/// roads and pads level their strips of it; the terrain mesh, the roads and the props all read heights from here,
/// so whatever stands on the ground meets it.
class HeightGrid {
public:
    /// `size` metres across x and z, a point every `cell` metres.
    HeightGrid(float size, float cell);

    void Fill(const std::function<float(engine::Vec2 xz)>& height);

    int Points() const { return points_; }  ///< along each side
    float Cell() const { return cell_; }
    float Size() const { return cell_ * static_cast<float>(points_ - 1); }
    engine::Vec2 PointAt(int i, int j) const;  ///< i along x, j along z
    float& At(int i, int j) { return heights_[Index(i, j)]; }
    float At(int i, int j) const { return heights_[Index(i, j)]; }

    /// A point a road has levelled for its surface: later roads leave it be, so where a track meets a highway the
    /// highway keeps its ground.
    bool Held(int i, int j) const { return held_[Index(i, j)] != 0; }
    void Hold(int i, int j) { held_[Index(i, j)] = 1; }

    /// The height under `xz` as the terrain's triangles have it; the nearest edge beyond the grid.
    float Sample(engine::Vec2 xz) const;
    /// The surface normal at grid point (i, j), from its neighbours.
    engine::Vec3 Normal(int i, int j) const;

    /// Calls `visit` with every grid point inside the box [low, high] (x, z): how a road or a pad reaches the
    /// ground it levels.
    void ForPointsIn(engine::Vec2 low, engine::Vec2 high,
                     const std::function<void(int i, int j, engine::Vec2 xz)>& visit) const;

private:
    size_t Index(int i, int j) const;
    float cell_;
    int points_;
    float half_;
    std::vector<float> heights_;
    std::vector<uint8_t> held_;
};

}  // namespace content::kit
