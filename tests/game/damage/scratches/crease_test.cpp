// Where a panel is creased: how sharply it bends at each vertex, and what it bent at rest, carried for the paint.

#include "game/damage/scratches/crease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

/// A strip of sheet curled round the z axis at `radius` (0: flat), `rows` by `columns` vertices 5 cm apart along z and
/// around, with the normals of the curl.
engine::Mesh CurledSheet(float radius, int rows = 6, int columns = 6) {
    constexpr float kSpacing = 0.05f;
    engine::Mesh mesh;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            float along = kSpacing * static_cast<float>(c);
            if (radius > 0) {
                float angle = along / radius;
                mesh.positions.push_back({radius * std::sin(angle), radius * std::cos(angle), kSpacing * r});
                mesh.normals.push_back({std::sin(angle), std::cos(angle), 0});
            } else {
                mesh.positions.push_back({along, 0, kSpacing * r});
                mesh.normals.push_back({0, 1, 0});
            }
        }
    mesh.subMeshes.emplace_back();
    auto at = [&](int r, int c) { return static_cast<uint32_t>(r * columns + c); };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c)
            mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {at(r, c), at(r + 1, c), at(r, c + 1), at(r, c + 1),
                                                               at(r + 1, c), at(r + 1, c + 1)});
    return mesh;
}

float Largest(const std::vector<float>& values) { return *std::max_element(values.begin(), values.end()); }

}  // namespace

TEST(CreaseTest, ASheetBendsByOneOverItsRadius) {
    const struct {
        float radius;  ///< metres, 0 flat
        float bend;    ///< per metre
    } cases[] = {{0, 0}, {1, 1}, {0.25f, 4}, {0.1f, 10}};
    for (const auto& c : cases) {
        engine::Mesh sheet = CurledSheet(c.radius);
        std::vector<float> bend = VertexBend(sheet.positions, sheet.normals, sheet.subMeshes[0]);
        ASSERT_EQ(bend.size(), sheet.positions.size());
        // The largest turn runs along the diagonals too, whose chord is longer than their share of the curl.
        EXPECT_NEAR(Largest(bend), c.bend, c.bend * 0.05f + 1e-4f) << "radius " << c.radius;
    }
}

TEST(CreaseTest, APanelCarriesItsBendAtRestAndOnlyAFoldPastItReadsAsACrease) {
    engine::Mesh arch = CurledSheet(0.1f);  // a wheel arch's lip: sharp, and the panel's own shape
    StoreRestBend(arch);
    ASSERT_EQ(arch.uvs2.size(), arch.positions.size());
    std::vector<float> bend = VertexBend(arch.positions, arch.normals, arch.subMeshes[0]);
    for (size_t v = 0; v < bend.size(); ++v) {
        EXPECT_GT(arch.uvs2[v].x, 9.0f);
        EXPECT_LT(Fold(bend[v], arch.uvs2[v].x), kCreaseBend) << "the lip at rest is no crease";
    }

    // A flat panel folded along a line: the vertices of the fold bend far past their flat rest.
    engine::Mesh panel = CurledSheet(0);
    StoreRestBend(panel);
    for (size_t v = 0; v < panel.positions.size(); ++v)
        if (panel.positions[v].x > 0.12f) {
            panel.positions[v].y = (panel.positions[v].x - 0.12f) * 0.8f;
            panel.normals[v] = glm::normalize(Vec3(-0.8f, 1, 0));
        }
    std::vector<float> folded = VertexBend(panel.positions, panel.normals, panel.subMeshes[0]);
    int creased = 0;
    for (size_t v = 0; v < folded.size(); ++v) creased += Fold(folded[v], panel.uvs2[v].x) >= kCreaseBend;
    EXPECT_EQ(creased, 12) << "the two rows of vertices either side of the fold, six along it";
}
