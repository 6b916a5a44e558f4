#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/loop.h"
#include "content/maps/kit/path.h"
#include "content/maps/kit/placing.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/ramp.h"
#include "content/maps/kit/road.h"
#include "content/maps/kit/rocks.h"
#include "content/maps/kit/terrain.h"
#include "content/maps/kit/tunnel.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

using namespace content::kit;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

/// Rolling ground with a slope, so that levelling has something to do.
float Hills(Vec2 xz) { return 0.05f * xz.x + 3 * std::sin(xz.x / 17) * std::cos(xz.y / 23); }

/// The height of the mesh's triangles straight under `xz`, or NaN where none is.
float MeshHeightAt(const engine::Mesh& mesh, Vec2 xz) {
    const auto& t = mesh.subMeshes[0];
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        Vec3 a = mesh.positions[t[k]], b = mesh.positions[t[k + 1]], c = mesh.positions[t[k + 2]];
        float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(d) < 1e-9f) continue;
        float u = ((b.z - c.z) * (xz.x - c.x) + (c.x - b.x) * (xz.y - c.z)) / d;
        float v = ((c.z - a.z) * (xz.x - c.x) + (a.x - c.x) * (xz.y - c.z)) / d;
        if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
        return u * a.y + v * b.y + (1 - u - v) * c.y;
    }
    return NAN;
}

}  // namespace

TEST(HeightGrid, SampleFollowsTheTerrainTrianglesAndTilesFaceUp) {
    HeightGrid grid(64, 4);
    grid.Fill(Hills);
    auto tile = TerrainTile(
        grid, [](Vec3, Vec3) { return Vec4(1); }, 0, 0, grid.Points() - 1, grid.Points() - 1);
    EXPECT_EQ(tile->TriangleCount(), 2 * 16 * 16);
    for (Vec2 xz : {Vec2(0.3f, 0.2f), Vec2(-13.1f, 7.9f), Vec2(21.5f, -30.2f), Vec2(2, 2)})
        EXPECT_NEAR(grid.Sample(xz), MeshHeightAt(*tile, xz), 1e-3f) << xz.x << ", " << xz.y;
    // On grid points the sample is the stored height itself.
    EXPECT_NEAR(grid.Sample(grid.PointAt(5, 9)), Hills(grid.PointAt(5, 9)), 1e-4f);
    const auto& t = tile->subMeshes[0];
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        Vec3 a = tile->positions[t[k]], b = tile->positions[t[k + 1]], c = tile->positions[t[k + 2]];
        ASSERT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << k / 3 << " faces down";
    }
}

TEST(Path, PassesThroughItsPointsInEvenStepsAndKnowsLeftFromRight) {
    std::vector<Vec2> points = {{0, 0}, {0, 50}, {0, 100}, {80, 180}, {200, 190}};
    Path path(points, 4);
    for (Vec2 p : points) EXPECT_LT(std::abs(path.Closest(p).across), 0.05f);
    const auto& samples = path.Samples();
    for (size_t k = 1; k + 1 < samples.size(); ++k)
        EXPECT_NEAR(samples[k].distance - samples[k - 1].distance, 4, 0.01f);
    // Heading north (+z) along its straight first span, +x lies to the right.
    EXPECT_NEAR(path.Closest({5, 25}).across, 5, 0.05f);
    EXPECT_NEAR(path.Closest({-3, 25}).across, -3, 0.05f);
    EXPECT_NEAR(path.Closest({-3, 25}).along, 25, 0.5f);
}

TEST(Road, LevelsItsStripSoTheRibbonLiesOnTheGround) {
    HeightGrid grid(400, 5);
    grid.Fill(Hills);
    Road road(Path({{-150, -150}, {-20, -40}, {60, 30}, {150, 160}}), {.width = 8, .shoulder = 1, .grade = 60}, grid);
    auto ribbon = road.Ribbon();
    ASSERT_GT(ribbon->VertexCount(), 0);
    // Every vertex of the ribbon floats just above the terrain under it: never buried, never in the air.
    for (const Vec3& v : ribbon->positions) {
        float above = v.y - grid.Sample({v.x, v.z});
        ASSERT_GT(above, 0.0f) << "buried at " << v.x << ", " << v.z;
        ASSERT_LT(above, 0.15f) << "floating at " << v.x << ", " << v.z;
    }
    // Level across: both edges of the surface stand at the same height.
    for (float d = 10; d < road.Centre().Length(); d += 37)
        EXPECT_NEAR(road.PointAt(d, -4).y, road.PointAt(d, 4).y, 1e-4f);
    // The grade is gentle even though the hills are not.
    for (float d = 0; d + 4 < road.Centre().Length(); d += 4)
        EXPECT_LT(std::abs(road.HeightAt(d + 4) - road.HeightAt(d)) / 4, 0.12f) << d;
}

TEST(Road, ALaterTrackLeavesAnEarlierRoadsGroundAlone) {
    HeightGrid grid(400, 5);
    grid.Fill(Hills);
    Road highway(Path({{0, -190}, {0, 190}}), {.width = 10, .shoulder = 1}, grid);
    std::vector<float> before;
    for (float z = -50; z <= 50; z += 5) before.push_back(grid.Sample({0, z}));
    Road track(Path({{7, 0}, {60, 20}, {150, 90}}), {.width = 6, .grade = 80}, grid);
    size_t k = 0;
    for (float z = -50; z <= 50; z += 5) EXPECT_FLOAT_EQ(grid.Sample({0, z}), before[k++]) << z;
}

TEST(Road, ATrackLeavingARoadOverHillsShowsNoGroundThroughItsSurface) {
    HeightGrid grid(400, 8);
    grid.Fill([](Vec2 xz) { return 0.08f * xz.y + 4 * std::sin(xz.x / 13) * std::cos(xz.y / 19); });
    RoadStyle plain{.width = 7, .shoulder = 1.2f, .grade = 200, .centreDashes = false, .edgeLines = false};
    Road road(Path({{0, -190}, {0, 190}}), plain, grid);
    Road track(Branch(road, {{70, 2}, {110, 14}, {160, 40}}), plain, grid);
    auto ribbon = track.Ribbon();
    // Across the running surface, at every quarter metre along, the ribbon lies above the ground drawn under it.
    int buried = 0;
    float deepest = 0;
    for (float d = 0; d < track.Centre().Length(); d += 0.25f)
        for (float across = -3.2f; across <= 3.2f; across += 0.8f) {
            Vec3 at = track.PointAt(d, across);
            float surface = MeshHeightAt(*ribbon, {at.x, at.z});
            if (std::isnan(surface)) continue;
            float under = grid.Sample({at.x, at.z}) - surface;
            if (under > 0) ++buried;
            deepest = std::max(deepest, under);
        }
    EXPECT_EQ(buried, 0) << "the ground shows through by up to " << deepest << " m";
}

using KitSceneTest = testing_support::EngineTest;

TEST_F(KitSceneTest, GroundDrawnInFewerTilesThanItCollidesInCoversTheSameGround) {
    engine::Scenes::Register("kit", [](engine::Scene&) {
        HeightGrid grid(64, 4);
        grid.Fill(Hills);
        Terrain(grid, [](Vec3, Vec3) { return Vec4(1); }, PropLook(0.1f), {.tiles = 4, .drawnTiles = 2});
        // Stones that collide and are drawn by another batch.
        PropBatch stones("stones", nullptr, true);
        Rock(stones, {});
        stones.PlaceCollider();
    });
    engine::Scenes::Start("kit");
    int drawn = 0, solid = 0;
    size_t drawnTriangles = 0, solidTriangles = 0;
    engine::Object* stones = nullptr;
    for (engine::Object* root : engine::Scenes::Active().Roots()) {
        if (root->name == "stones") stones = root;
        if (root->name != "terrain") continue;
        for (engine::Object* tile : root->Children()) {
            auto* renderer = tile->Get<engine::MeshRenderer>();
            auto* collider = tile->Get<engine::MeshCollider>();
            EXPECT_TRUE(!renderer != !collider) << tile->name << " both draws and collides, or neither";
            if (renderer) {
                ++drawn;
                drawnTriangles += static_cast<size_t>(renderer->mesh->TriangleCount());
            }
            if (collider) {
                ++solid;
                solidTriangles += static_cast<size_t>(collider->SharedMesh()->TriangleCount());
            }
        }
    }
    EXPECT_EQ(drawn, 2 * 2);
    EXPECT_EQ(solid, 4 * 4);
    EXPECT_EQ(drawnTriangles, size_t{2 * 16 * 16});
    EXPECT_EQ(solidTriangles, drawnTriangles);
    ASSERT_NE(stones, nullptr);
    EXPECT_NE(stones->Get<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(stones->Get<engine::MeshRenderer>(), nullptr);
}

TEST(Ramp, RisesToItsAngleAndReachesBelowTheGround) {
    struct Case {
        RampShape shape;
        float top;  // metres, from the shape's own figures
    };
    for (const Case& c : {Case{{.length = 12, .angle = 20}, 12 * std::tan(glm::radians(20.0f))},
                          Case{{.length = 8, .angle = 30, .kicker = true}, 0.5f * 8 * std::tan(glm::radians(30.0f))}}) {
        auto mesh = RampMesh(c.shape);
        EXPECT_NEAR(mesh->BoundsMax().y, c.top, 0.05f);
        EXPECT_NEAR(mesh->BoundsMax().z, c.shape.length, 1e-4f);
        EXPECT_LT(mesh->BoundsMin().y, -1.0f);
        // The lip meets the ground: the deck's lowest front edge is within a few centimetres of zero.
        float lip = 1e9f;
        for (const Vec3& v : mesh->positions)
            if (v.z < 1e-4f && v.y > -0.5f) lip = std::min(lip, std::abs(v.y));
        EXPECT_LT(lip, 0.05f);
        // The deck (neither a side nor the back) faces up.
        for (size_t k = 0; k < mesh->normals.size(); ++k) {
            bool deck = std::abs(mesh->normals[k].x) < 0.5f && mesh->normals[k].z < 0.5f;
            if (deck) {
                ASSERT_GT(mesh->normals[k].y, 0.3f);
            }
        }
    }
}

/// How far the deck rises into a car's nose on the way up a loop: the car stands with both axles on the deck's left
/// edge and its nose juts past the front wheels; the largest height of the deck above that wheel line, under the
/// nose, anywhere between the pad and the deck turning vertical. Metres.
float DeckUnderTheNose(const LoopShape& shape, float wheelbase, float overhang) {
    auto mesh = LoopMesh(shape);
    // The rising deck's left edge: faces looking up into the loop, on the side the way out has moved away from.
    std::vector<Vec2> edge;  // (along, up)
    for (size_t k = 0; k < mesh->positions.size(); ++k) {
        const Vec3& at = mesh->positions[k];
        const Vec3& facing = mesh->normals[k];
        if (at.x < -shape.width * 0.5f + 1 && std::abs(facing.x) < 0.5f && facing.y > 0.05f)
            edge.push_back({at.z, at.y});
    }
    std::sort(edge.begin(), edge.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    constexpr float kStep = 0.02f;  ///< metres between the samples taken along the edge
    std::vector<Vec2> fine;
    for (size_t k = 0; k + 1 < edge.size(); ++k) {
        int steps = std::max(1, static_cast<int>(glm::length(edge[k + 1] - edge[k]) / kStep));
        for (int s = 0; s < steps; ++s) fine.push_back(glm::mix(edge[k], edge[k + 1], float(s) / float(steps)));
    }
    float worst = 0;
    for (size_t rear = 0; rear < fine.size(); ++rear) {
        size_t front = rear;
        while (front < fine.size() && glm::length(fine[front] - fine[rear]) < wheelbase) ++front;
        if (front >= fine.size()) break;
        Vec2 ahead = glm::normalize(fine[front] - fine[rear]);
        for (size_t k = front; k < fine.size() && glm::dot(fine[k] - fine[front], ahead) <= overhang; ++k) {
            Vec2 offset = fine[k] - fine[front];
            worst = std::max(worst, ahead.x * offset.y - ahead.y * offset.x);
        }
    }
    return worst;
}

TEST(Loop, EasesOffThePadSoACarsNoseClearsTheDeck) {
    // A saloon: 2.7 m between its axles, a metre of nose past the front wheels, its bumper a quarter metre up.
    constexpr float kWheelbase = 2.7f, kOverhang = 1.0f, kBumper = 0.25f;
    struct Case {
        float crown, entry;
        bool clears;
    };
    // The stunt park's teardrop, and the plain circle a car used to hang on by its bumper.
    for (const Case& c : {Case{5, 12, true}, Case{7, 7, false}}) {
        LoopShape shape{.radius = c.crown, .entryRadius = c.entry};
        EXPECT_EQ(DeckUnderTheNose(shape, kWheelbase, kOverhang) < kBumper, c.clears) << c.crown << " " << c.entry;
        auto mesh = LoopMesh(shape);
        // The crown stands the two radii up; the way out lands on the pad, ahead of the way in by half their
        // difference times pi, so a car rolls off it straight.
        EXPECT_NEAR(mesh->BoundsMax().y, c.crown + c.entry, 0.6f);
        float landing = -1e9f;
        for (const Vec3& at : mesh->positions)
            if (at.x > shape.width && std::abs(at.y) < 0.02f) landing = std::max(landing, at.z);
        EXPECT_NEAR(landing, (c.entry - c.crown) * 0.5f * glm::pi<float>(), 0.05f);
    }
}

TEST(Loop, EasesItsCurvatureInAndKeepsTheWayOutClearOfTheWayIn) {
    constexpr float kEase = 10, kEntry = 12, kCrown = 5;
    constexpr float kNear = 0.5f;  ///< metres: points of the two branches this close in height and along z meet
    struct Case {
        float ease;
        float width;
    };
    for (const Case& c : {Case{0, 5}, Case{kEase, 5}, Case{kEase, 7}}) {
        LoopShape shape{.radius = kCrown, .entryRadius = kEntry, .ease = c.ease, .width = c.width};
        std::vector<LoopPoint> line = LoopLine(shape);
        ASSERT_GT(line.size(), 100u);
        // It turns once, and leaves the pad level where it came in, at least a deck and a metre to the side.
        EXPECT_NEAR(line.back().angle, 2 * glm::pi<float>(), 1e-4f);
        EXPECT_NEAR(line.back().at.y, line.front().at.y, 1e-3f);
        EXPECT_GE(line.back().at.x - line.front().at.x, c.width + 1 - 1e-3f);
        // Curvature: the turn per metre of deck, measured over a metre at the entry, where the ease ends, and at
        // the crown.
        auto curvature = [&](float along) {
            auto at = [&](float where) {
                return *std::lower_bound(line.begin(), line.end(), where,
                                         [](const LoopPoint& p, float a) { return p.along < a; });
            };
            return (at(along + 0.5f).angle - at(along - 0.5f).angle);
        };
        float crown = line[line.size() / 2].along;
        if (c.ease > 0) {
            EXPECT_LT(curvature(0.5f), 0.1f / kEntry) << "it leaves the pad nearly flat";
            EXPECT_NEAR(curvature(c.ease * 0.5f), 0.5f / kEntry, 0.05f / kEntry) << "and bends up steadily";
        } else {
            EXPECT_NEAR(curvature(0.5f), 1 / kEntry, 0.05f / kEntry);
        }
        EXPECT_NEAR(curvature(crown), 1 / kCrown, 0.05f / kCrown);
        // Where the way down passes over the way up low on the loop, their decks stand apart by more than a deck.
        constexpr size_t kStride = 10;  ///< points of the line skipped between those compared: 5 cm apart
        float closest = 1e9f;
        for (size_t i = 0; i < line.size(); i += kStride)
            for (size_t j = 0; j < line.size(); j += kStride) {
                const LoopPoint &up = line[i], &down = line[j];
                if (up.angle < glm::half_pi<float>() && down.angle > 1.5f * glm::pi<float>() &&
                    std::abs(up.at.y - down.at.y) < kNear && std::abs(up.at.z - down.at.z) < kNear)
                    closest = std::min(closest, std::abs(down.at.x - up.at.x));
            }
        EXPECT_GT(closest, c.width) << "ease " << c.ease << ", width " << c.width;
    }
    // The pylons stand clear of the decks at every height below the crown, and their beam over it.
    LoopShape shape{.radius = kCrown, .entryRadius = kEntry, .ease = kEase};
    std::vector<LoopPoint> line = LoopLine(shape);
    float crownBack = line[line.size() / 2].at.y;
    auto pylons = LoopPylonsMesh(shape);
    ASSERT_FALSE(pylons->positions.empty());
    EXPECT_GT(pylons->BoundsMax().y, crownBack);
    for (const Vec3& corner : pylons->positions) {
        if (corner.y >= crownBack) continue;
        for (const LoopPoint& point : line) {
            if (std::abs(point.at.y - corner.y) < 1 && std::abs(point.at.z - corner.z) < 1) {
                ASSERT_GT(std::abs(point.at.x - corner.x), shape.width * 0.5f + 1) << corner.x << " " << corner.y;
            }
        }
    }
    // A shape with no sensible radius still makes a loop that turns once.
    for (float nonsense : {0.0f, -3.0f, 1e30f, std::nanf("")}) {
        std::vector<LoopPoint> odd = LoopLine({.radius = nonsense, .entryRadius = kEntry, .ease = nonsense});
        EXPECT_NEAR(odd.back().angle, 2 * glm::pi<float>(), 1e-4f) << nonsense;
    }
    // Eased in, the deck rises less under a saloon's nose than the teardrop that bends at once.
    constexpr float kWheelbase = 2.7f, kOverhang = 1.0f;
    EXPECT_LT(DeckUnderTheNose({.radius = kCrown, .entryRadius = kEntry, .ease = kEase}, kWheelbase, kOverhang),
              DeckUnderTheNose({.radius = kCrown, .entryRadius = kEntry}, kWheelbase, kOverhang));
}

TEST(Rocks, AreTheSameForTheSameSeedAndFacetedOutwards) {
    PropBatch a("a", nullptr, false), b("b", nullptr, false), c("c", nullptr, false);
    RockShape shape{.at = {3, 1, -2}, .seed = 7};
    Rock(a, shape);
    Rock(b, shape);
    shape.seed = 8;
    Rock(c, shape);
    ASSERT_EQ(a.Mesh().positions.size(), b.Mesh().positions.size());
    EXPECT_EQ(a.Mesh().positions, b.Mesh().positions);
    EXPECT_NE(a.Mesh().positions, c.Mesh().positions);
    Butte(a, {.at = {100, 0, 0}, .radius = 20, .height = 30});
    const engine::Mesh& m = a.Mesh();
    const auto& t = m.subMeshes[0];
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        Vec3 p = m.positions[t[k]], q = m.positions[t[k + 1]], r = m.positions[t[k + 2]];
        Vec3 face = engine::Normalised(glm::cross(q - p, r - p));
        // Flat shading: each corner carries its face's normal.
        ASSERT_GT(glm::dot(face, m.normals[t[k]]), 0.999f);
        // Outwards: away from the centre of whichever shape it belongs to.
        Vec3 mid = (p + q + r) / 3.0f;
        Vec3 centre = p.x > 50 ? Vec3(100, std::clamp(mid.y, 1.0f, 29.0f), 0) : shape.at + Vec3(0, 0.5f, 0);
        ASSERT_GT(glm::dot(face, mid - centre), 0) << "triangle " << k / 3;
    }
}

TEST(Tunnel, LeavesTheRoadClearAndCoversIt) {
    HeightGrid grid(400, 5);
    grid.Fill(Hills);
    Road road(Path({{-20, -180}, {10, 0}, {60, 180}}), {.width = 10, .shoulder = 1}, grid);
    TunnelShape shape{.from = 100, .length = 60, .width = 14, .height = 7};
    auto mesh = TunnelMesh(road, shape);
    ASSERT_GT(mesh->TriangleCount(), 0);
    bool roofOverTheMiddle = false;
    for (const Vec3& v : mesh->positions) {
        Path::Nearest at = road.Centre().Closest({v.x, v.z});
        float up = v.y - road.HeightAt(at.along);
        // A car-sized envelope over the running surface stays free of rock.
        bool inEnvelope = std::abs(at.across) < road.Style().width * 0.5f && up > 0.1f && up < 4.5f &&
                          at.along > shape.from + 0.5f && at.along < shape.from + shape.length - 0.5f;
        ASSERT_FALSE(inEnvelope) << "rock at " << at.along << " m along, " << at.across << " across, " << up << " up";
        if (std::abs(at.across) < 0.5f && std::abs(up - shape.height) < 0.3f) roofOverTheMiddle = true;
    }
    EXPECT_TRUE(roofOverTheMiddle);
}
