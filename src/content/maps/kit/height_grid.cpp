/*
 * Keeps the heights row by row in one flat array and turns metres into grid indices and back
 * through the half-width. Access by index goes through one clamping lookup, so an index off the
 * grid reads or writes the nearest edge point. Filling replaces the heights but not the held
 * marks, so it has to come before any levelling.
 */
#include "content/maps/kit/height_grid.h"

#include <algorithm>
#include <cmath>

namespace content::kit {

// The size is rounded to whole cells: 100 metres at 3 a cell gives 34 points and a real size of
// 99. Two points are the least, because sampling needs a whole cell.
HeightGrid::HeightGrid(float size, float cell)
    : cell_(cell), points_(std::max(2, static_cast<int>(std::lround(size / cell)) + 1)) {
    half_ = Size() * 0.5f;
    heights_.assign(static_cast<size_t>(points_) * static_cast<size_t>(points_), 0.0f);
    held_.assign(heights_.size(), 0);
}

size_t HeightGrid::Index(int i, int j) const {
    i = std::clamp(i, 0, points_ - 1);
    j = std::clamp(j, 0, points_ - 1);
    return static_cast<size_t>(j) * static_cast<size_t>(points_) + static_cast<size_t>(i);
}

engine::Vec2 HeightGrid::PointAt(int i, int j) const {
    return {static_cast<float>(i) * cell_ - half_, static_cast<float>(j) * cell_ - half_};
}

void HeightGrid::Fill(const std::function<float(engine::Vec2 xz)>& height) {
    for (int j = 0; j < points_; ++j)
        for (int i = 0; i < points_; ++i) At(i, j) = height(PointAt(i, j));
}

float HeightGrid::Sample(engine::Vec2 xz) const {
    float limit = static_cast<float>(points_ - 1);
    float x = std::clamp((xz.x + half_) / cell_, 0.0f, limit), z = std::clamp((xz.y + half_) / cell_, 0.0f, limit);
    // Stopping at the last whole cell keeps i + 1 on the grid: at the far edge u is 1 instead.
    int i = std::min(static_cast<int>(x), points_ - 2), j = std::min(static_cast<int>(z), points_ - 2);
    float u = x - static_cast<float>(i), v = z - static_cast<float>(j);
    // The same diagonal split as the terrain mesh: from (i, j + 1) to (i + 1, j).
    float h00 = At(i, j), h10 = At(i + 1, j), h01 = At(i, j + 1), h11 = At(i + 1, j + 1);
    if (u + v <= 1) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    return h11 + (h01 - h11) * (1 - u) + (h10 - h11) * (1 - v);
}

engine::Vec3 HeightGrid::Normal(int i, int j) const {
    float dx = (At(i + 1, j) - At(i - 1, j)) / (2 * cell_);
    float dz = (At(i, j + 1) - At(i, j - 1)) / (2 * cell_);
    return engine::Normalised(engine::Vec3(-dx, 1, -dz));
}

void HeightGrid::ForPointsIn(engine::Vec2 low, engine::Vec2 high,
                             const std::function<void(int i, int j, engine::Vec2 xz)>& visit) const {
    // Rounds outwards to whole cells, so `visit` also gets points just outside the box: with half_
    // 10 and cell 2, a low.x of -3 starts at x = -4.
    int i0 = std::max(0, static_cast<int>(std::floor((low.x + half_) / cell_)));
    int j0 = std::max(0, static_cast<int>(std::floor((low.y + half_) / cell_)));
    int i1 = std::min(points_ - 1, static_cast<int>(std::ceil((high.x + half_) / cell_)));
    int j1 = std::min(points_ - 1, static_cast<int>(std::ceil((high.y + half_) / cell_)));
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) visit(i, j, PointAt(i, j));
}

}  // namespace content::kit
