// Every car body's paint lies on one texture layout in which no two places of the skin share a texel: a decal
// painted onto the layout, or a scratch, shows where it was put and nowhere else, on the driven car as in the
// paint shop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_geometry.h"

using namespace content;
using engine::Vec2;

namespace {

constexpr int kGrid = 384;        ///< texels across the layout the test fills
constexpr float kInside = 0.02f;  ///< texels: a texel centre closer than this to a triangle's edge counts for neither
constexpr int kLastCar = 81;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

struct Coverage {
    int texels = 0;   ///< covered once or more
    int shared = 0;   ///< covered by two triangles or more
    int outside = 0;  ///< UVs outside 0..1
};

/// Fills the layout's grid with each paint triangle of every panel and counts texels covered twice.
Coverage CoverLayout(const CarGeometry& geometry) {
    std::vector<uint8_t> hits(static_cast<size_t>(kGrid) * kGrid, 0);
    Coverage found;
    for (const CarPart& part : geometry.parts) {
        const engine::Mesh& mesh = *part.mesh;
        if (mesh.subMeshes.size() <= static_cast<size_t>(PaintSurface)) continue;
        for (const Vec2& uv : mesh.uvs) found.outside += uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1;
        const std::vector<uint32_t>& indices = mesh.subMeshes[PaintSurface];
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vec2 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = mesh.uvs[indices[t + static_cast<size_t>(k)]] * static_cast<float>(kGrid);
            float area = Cross(p[1] - p[0], p[2] - p[0]);
            if (std::abs(area) < 1e-6f) continue;  // a point or a line covers no texel
            float sign = area > 0 ? 1.0f : -1.0f;
            int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
            int x1 = std::min(kGrid - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
            int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
            int y1 = std::min(kGrid - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    Vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    bool inside = true;
                    for (int k = 0; k < 3 && inside; ++k) {
                        Vec2 a = p[k], b = p[(k + 1) % 3];
                        float along = glm::length(b - a);
                        inside = along > 0 && Cross(b - a, c - a) * sign / along > kInside;
                    }
                    if (!inside) continue;
                    uint8_t& count = hits[static_cast<size_t>(y) * kGrid + static_cast<size_t>(x)];
                    found.texels += count == 0;
                    found.shared += count == 1;
                    count = static_cast<uint8_t>(std::min(count + 1, 2));
                }
        }
    }
    return found;
}

}  // namespace

TEST(CarUvLayout, NoTwoPlacesOfTheBodyShareATexel) {
    int cars = 0;
    for (int id = 0; id <= kLastCar; ++id) {
        const CarDescription* body = FindCarBody(id);
        if (!body) continue;
        ++cars;
        Coverage found = CoverLayout(GenerateCarGeometry(*body));
        EXPECT_EQ(found.shared, 0) << "car " << id << ": texels painted by two places of the body";
        EXPECT_EQ(found.outside, 0) << "car " << id << ": UVs beyond the layout";
        // Sides, roof, hood and doors: most of the layout is the paint's (the glass and trim take the rest).
        EXPECT_GT(found.texels, kGrid * kGrid / 4) << "car " << id;
    }
    EXPECT_EQ(cars, kLastCar + 1);
}
