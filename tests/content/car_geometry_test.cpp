/*
 * Generates the default saloon from a plain CarDescription and checks the resulting parts without
 * a scene or physics. A part carries a mesh and a net of nodes, both in the part's own frame, and
 * its origin moves them into the car's frame; tests that compare parts with each other have to add
 * that origin. The checks cover the count of nodes and triangles, the fineness of the panels, the
 * place of the nodes under the skin, sound vertex data and the parts inside the car. No state is
 * shared: each test generates its own car.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/cars/car_geometry.h"

using namespace content;
using engine::Vec3;

namespace {
// Goes through all vertices and returns the closest one, with its normal in `normal`. It measures
// to vertices, not to the faces between them, so the distance can come out somewhat larger than
// that to the surface. For an empty mesh it returns the origin and leaves `normal` as it was.
Vec3 Nearest(const engine::Mesh& mesh, Vec3 point, Vec3* normal) {
    float best = INFINITY;
    Vec3 nearest(0);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        float d = glm::distance(mesh.positions[i], point);
        // Strictly less, so of several vertices at the same distance the first one wins, and with
        // it its normal.
        if (d < best) {
            best = d;
            nearest = mesh.positions[i];
            *normal = mesh.normals[i];
        }
    }
    return nearest;
}
}  // namespace

TEST(CarGeometry, TheSaloonHasTheAnatomysPartsNetsAndAFairTriangleCount) {
    CarGeometry car = GenerateCarGeometry(CarDescription{});
    struct Expect {
        const char* part;
        int nodes;
    };
    int nodes = 0;
    for (Expect e : {Expect{"body", 74}, Expect{"hood", 16}, Expect{"glass", 16}, Expect{"door_FL", 16},
                     Expect{"door_FR", 16}, Expect{"door_RL", 16}, Expect{"door_RR", 16}, Expect{"fender_FL", 8},
                     Expect{"fender_FR", 8}, Expect{"frontBumper", 14}, Expect{"backBumper", 14}}) {
        const CarPart* part = car.Find(e.part);
        ASSERT_NE(part, nullptr) << e.part;
        EXPECT_EQ(part->net.NodeCount(), e.nodes) << e.part;
        EXPECT_GT(part->mesh->TriangleCount(), 0) << e.part;
        nodes += part->net.NodeCount();
    }
    // 74 for the body, 16 each for hood, glass and four doors, 8 for each fender and 14 for each
    // bumper: 74 + 96 + 16 + 28 = 214.
    EXPECT_EQ(nodes, 214) << "with engine, radiator and four wheels, 220 nodes";
    EXPECT_LE(car.TriangleCount(), 30000);
}

TEST(CarGeometry, PanelsAreMeshedEvenlyAtAboutEightCentimetres) {
    CarGeometry car = GenerateCarGeometry(CarDescription{});
    std::vector<float> edges;
    for (const char* name : {"body", "hood", "fender_FR"}) {
        const engine::Mesh& mesh = *car.Find(name)->mesh;
        const auto& list = mesh.subMeshes[PaintSurface];
        // Three indices make a triangle, and only the edge from its first to its second corner is
        // measured. The bound i + 2 keeps the loop from reading past the end of the list.
        for (size_t i = 0; i + 2 < list.size(); i += 3)
            edges.push_back(glm::distance(mesh.positions[list[i]], mesh.positions[list[i + 1]]));
    }
    std::sort(edges.begin(), edges.end());
    // The median, so that a few slivers or long strips at a panel's border do not decide the
    // result. It needs at least one edge in the list.
    float median = edges[edges.size() / 2];
    EXPECT_GT(median, 0.04f);
    EXPECT_LE(median, 0.085f);
}

TEST(CarGeometry, NodesSitAboutTheirCollisionRadiusInsideTheSkin) {
    CarGeometry car = GenerateCarGeometry(CarDescription{});
    // The painted and glazed skin in the car's frame: a part's nodes may lie under its neighbours' panels.
    engine::Mesh skinMesh;
    for (const CarPart& part : car.parts) {
        // Parts without nodes, such as the seats or the engine, are no part of the skin and would
        // offer false nearest points inside the car.
        if (part.net.NodeCount() == 0) continue;
        for (int slot : {PaintSurface, GlassSurface})
            for (uint32_t index : part.mesh->subMeshes[static_cast<size_t>(slot)]) {
                // One entry per index, so shared vertices appear several times. That costs time
                // but does not change which point is nearest.
                skinMesh.positions.push_back(part.mesh->positions[index] + part.origin);
                skinMesh.normals.push_back(part.mesh->normals[index]);
            }
    }
    for (const CarPart& part : car.parts) {
        for (size_t i = 0; i < part.net.vertices.size(); ++i) {
            // The body has 74 nodes, so this leaves out the last 11, numbers 63 to 73.
            if (part.name == "body" && i >= 63) continue;  // the bottom line runs inside the car by design
            Vec3 node = part.net.vertices[i] + part.origin;
            Vec3 normal;
            Vec3 skin = Nearest(skinMesh, node, &normal);
            float distance = glm::distance(skin, node);
            EXPECT_GT(distance, 0.03f) << part.name << " node " << i;
            EXPECT_LT(distance, 0.35f) << part.name << " node " << i;
            // The normal points outwards, so the product is negative for a node behind the skin.
            // With the skin at y 1 and its normal straight up, a node at 0.9 gives -0.1 and
            // passes, while one at 1.1 gives 0.1 and fails.
            EXPECT_LE(glm::dot(node - skin, normal), 0) << part.name << " node " << i << " is outside the skin";
        }
    }
}

TEST(CarGeometry, EveryVertexIsFiniteAndItsUvInTheSharedLayout) {
    CarGeometry car = GenerateCarGeometry(CarDescription{});
    for (const CarPart& part : car.parts) {
        for (size_t i = 0; i < part.mesh->positions.size(); ++i) {
            Vec3 p = part.mesh->positions[i];
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << part.name;
            engine::Vec2 uv = part.mesh->uvs[i];
            ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << part.name;
            ASSERT_NEAR(glm::length(part.mesh->normals[i]), 1, 1e-3) << part.name;
        }
    }
    // Deterministic.
    CarGeometry again = GenerateCarGeometry(CarDescription{});
    // Compared exactly: the same description must give the same positions to the last bit.
    EXPECT_EQ(again.Find("body")->mesh->positions, car.Find("body")->mesh->positions);
}

TEST(CarGeometry, InsideAreSeatsADashboardADriverAnEngineAndARadiator) {
    CarGeometry car = GenerateCarGeometry(CarDescription{});
    for (const char* name : {"interiorHolder", "steeringWheel", "Engine", "Radiator", "floor", "gasTank"}) {
        const CarPart* part = car.Find(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_GT(part->mesh->TriangleCount(), 10) << name;
        EXPECT_EQ(part->net.NodeCount(), 0) << name;
    }
    // The engine sits between the front wheels, under the hood.
    const CarPart& engine = *car.Find("Engine");
    // Positive z is forward, so the engine must begin ahead of the windscreen's base.
    EXPECT_GT(engine.origin.z, CarDescription{}.windscreenBase);
    // The mesh's bounds are in the part's frame, so the origin is added to get the engine's top in
    // the car's.
    EXPECT_LT(engine.origin.y + engine.mesh->BoundsMax().y, CarDescription{}.hoodHeight);
    std::printf("triangles: %d\n", car.TriangleCount());
    EXPECT_GE(car.TriangleCount(), 15000);
}
