#include <gtest/gtest.h>

#include <random>

#include "engine/physics/reference_penetration.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kAgreement = 1e-3f;  ///< metres: the closed forms and the library's pair test agree this closely

class PenetrationTest : public PhysicsTest {
protected:
    /// A convex, closed mesh: an octahedron-like rock of 8 faces.
    static std::shared_ptr<Mesh> Rock() {
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{1.2f, 0, 0}, {-0.9f, 0, 0}, {0, 0.8f, 0}, {0, -1.1f, 0}, {0, 0, 1}, {0, 0, -1.3f}};
        mesh->subMeshes = {{0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5}};
        mesh->MarkChanged();
        return mesh;
    }
    /// A bumpy terrain patch: a concave triangle mesh.
    static std::shared_ptr<Mesh> Terrain() {
        auto mesh = TiledFloor(6, 0.5f);
        for (Vec3& p : mesh->positions) p.y = 0.3f * std::sin(p.x * 2.1f) * std::cos(p.z * 1.7f);
        mesh->MarkChanged();
        return mesh;
    }
};

/// Every collider kind, rotated, scaled and offset, against many random spheres around it.
TEST_F(PenetrationTest, TheClosedFormsAgreeWithTheLibrarysPairTest) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    struct Kind {
        const char* name;
        std::function<Collider&(Object&)> add;
    };
    const Kind kinds[] = {
        {"box",
         [](Object& o) -> Collider& {
             return o.Add<BoxCollider>([](BoxCollider& c) {
                 c.SetSize({1.5f, 0.7f, 2});
                 c.SetCentre({0.2f, 0, 0});
             });
         }},
        {"sphere",
         [](Object& o) -> Collider& { return o.Add<SphereCollider>([](SphereCollider& c) { c.SetRadius(0.8f); }); }},
        {"capsule",
         [](Object& o) -> Collider& {
             return o.Add<CapsuleCollider>([](CapsuleCollider& c) {
                 c.SetRadius(0.4f);
                 c.SetHeight(2);
                 c.SetDirection(CapsuleCollider::Axis::Z);
             });
         }},
        {"hull",
         [this](Object& o) -> Collider& {
             return o.Add<MeshCollider>([](MeshCollider& c) {
                 c.SetConvex(true);
                 c.SetMesh(Rock());
             });
         }},
        {"mesh",
         [this](Object& o) -> Collider& { return o.Add<MeshCollider>([](MeshCollider& c) { c.SetMesh(Terrain()); }); }},
    };
    for (const Kind& kind : kinds) {
        Object& object = NewObject(kind.name);
        object.SetPose({1, 2, 3}, FromEuler({20, 35, -10}));
        object.SetLocalScale({1.1f, 0.9f, 1.2f});
        Collider& collider = kind.add(object);
        int overlaps = 0;
        for (int i = 0; i < 400; ++i) {
            Vec3 centre = Vec3(1, 2, 3) + Vec3(unit(random), unit(random), unit(random)) * 1.6f;
            float radius = 0.05f + 0.3f * (unit(random) + 1);
            SpherePenetration ours, reference;
            bool found = Physics::Penetration(collider, centre, radius, ours);
            bool expected = ReferencePenetration(collider, centre, radius, reference);
            // Grazing contacts may fall either side of zero in one of the two.
            if (found != expected) {
                EXPECT_LT(std::max(ours.depth, reference.depth), kAgreement) << kind.name << " sphere " << i;
                continue;
            }
            if (!found) continue;
            ++overlaps;
            EXPECT_NEAR(ours.depth, reference.depth, kAgreement) << kind.name << " sphere " << i;
            Vec3 ourPoint = ours.SurfacePoint(centre, radius), theirPoint = reference.SurfacePoint(centre, radius);
            if (reference.depth > 0.01f) {
                EXPECT_LT(glm::length(ourPoint - theirPoint), 0.01f) << kind.name << " sphere " << i;
            }
        }
        EXPECT_GT(overlaps, 40) << kind.name;  // the cases are not all misses
    }
}

TEST_F(PenetrationTest, TheBatchGivesTheSameDepthsAsOneAtATime) {
    Object& ground = NewObject("ground");
    MeshCollider& collider = ground.Add<MeshCollider>([](MeshCollider& c) { c.SetMesh(Terrain()); });
    std::vector<Sphere> spheres;
    for (int i = 0; i < 60; ++i) spheres.push_back({{-1.4f + i * 0.05f, 0.1f, 0.2f}, 0.2f});
    // A column from under the patch to well over it, as a car's nodes stand over the road: those above or below
    // every triangle the batch gathered meet none.
    for (int i = 0; i < 30; ++i) spheres.push_back({{0.3f, -0.8f + i * 0.08f, -0.4f}, 0.2f});
    std::vector<SpherePenetration> batch(spheres.size());
    int overlapping = Physics::Penetrations(collider, spheres, batch);
    int counted = 0;
    for (size_t i = 0; i < spheres.size(); ++i) {
        SpherePenetration one, reference;
        bool found = Physics::Penetration(collider, spheres[i].centre, spheres[i].radius, one);
        counted += found;
        EXPECT_FLOAT_EQ(batch[i].depth, found ? one.depth : 0);
        if (found != ReferencePenetration(collider, spheres[i].centre, spheres[i].radius, reference)) {
            EXPECT_LT(std::max(batch[i].depth, reference.depth), kAgreement) << "sphere " << i;
        }
    }
    EXPECT_EQ(overlapping, counted);
    EXPECT_GT(counted, 10);
}

TEST_F(PenetrationTest, ABoxPushesASphereOutThroughItsNearestFace) {
    Object& wall = StaticBox({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vec3 centre;
        float radius;
        Vec3 normal;
        float depth;
    };
    const Case cases[] = {
        {{0, 1.1f, 0}, 0.3f, {0, 1, 0}, 0.2f},  // above the top face
        {{0.8f, 0, 0}, 0.1f, {1, 0, 0}, 0.3f},  // centre inside, nearest the +x face
        {{1.2f, 1.2f, 0}, 0.5f, {0.70710678f, 0.70710678f, 0}, 0.5f - 0.28284271f},  // at an edge
    };
    for (const Case& c : cases) {
        SpherePenetration result;
        ASSERT_TRUE(Physics::Penetration(*wall.Get<BoxCollider>(), c.centre, c.radius, result));
        EXPECT_NEAR(result.depth, c.depth, 1e-5f);
        EXPECT_NEAR(glm::length(result.normal - c.normal), 0, 1e-5f);
    }
    SpherePenetration none;
    EXPECT_FALSE(Physics::Penetration(*wall.Get<BoxCollider>(), {0, 2, 0}, 0.5f, none));
}

// A hull reduced to its corners for the collision tests is still a hull to the depth query (a car's hinged panels
// carry such hulls, and the nodes of a wreck press into them once they have come off).
TEST_F(PenetrationTest, ASimplifiedHullPushesASphereOutAsItsFullHullDoes) {
    auto ball = std::make_shared<Mesh>();
    constexpr int kRings = 16, kSegments = 16;  // many more points than a simplified hull keeps
    for (int ring = 0; ring <= kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            float up = glm::pi<float>() * ring / kRings, around = glm::two_pi<float>() * segment / kSegments;
            ball->positions.push_back(
                Vec3(std::sin(up) * std::cos(around), std::cos(up), std::sin(up) * std::sin(around)));
        }
    ball->MarkChanged();
    SpherePenetration depth[2];
    for (bool simplified : {false, true}) {
        Object& object = NewObject(simplified ? "simplified" : "full");
        object.SetPosition({simplified ? 5.0f : -5.0f, 0, 0});
        MeshCollider& collider = object.Add<MeshCollider>([&](MeshCollider& made) {
            made.SetConvex(true);
            made.SetSimplifiedHull(simplified);
            made.SetMesh(ball);
        });
        ASSERT_TRUE(Physics::Penetration(collider, object.Position() + Vec3(0, 1.1f, 0), 0.3f, depth[simplified]))
            << object.name;
    }
    EXPECT_NEAR(depth[1].depth, depth[0].depth, 1e-4f);
    EXPECT_NEAR(depth[1].depth, 0.2f, 1e-3f);
    EXPECT_NEAR(glm::length(depth[1].normal - depth[0].normal), 0, 1e-4f);
}

}  // namespace
