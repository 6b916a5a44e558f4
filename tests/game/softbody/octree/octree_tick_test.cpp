/*
 * Drives the same car at the same wall through different collision paths and compares how deeply
 * it is crushed. MeshWall builds a mesh collider with a baked octree, and Hit sets the scene up
 * again, picks the path through two CollisionManager switches, launches the car and returns the
 * crush. The octree count comes back through a reference and shows whether the octree path really
 * ran. The second fixture adds a headless renderer so the compute variant has a context.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/cars/car_template.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/octree/collision_check_one.h"
#include "game/softbody/octree/octree_holder.h"
#include "packages/drive/car_controller.h"
#include "support/car_crush.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

/// A wall of triangles across the road ahead of car 24, its octree baked.
class OctreeTick : public testing_support::CarSceneTest {
protected:
    void MeshWall(float gap) {
        auto mesh = std::make_shared<Mesh>();
        constexpr int kCells = 20;  ///< per side of the 20 m × 4 m face
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i) mesh->positions.push_back({i - 10.0f, j * 0.2f, 0});
        // Indices go into submesh 0, so it has to exist before the loops insert into it.
        mesh->subMeshes.emplace_back();
        // Rows hold 21 vertices, one more than the cells, so at(0, 1) is 21. The 400 cells give
        // 800 triangles.
        auto at = [](int i, int j) { return static_cast<uint32_t>(j * (kCells + 1) + i); };
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i)
                mesh->subMeshes[0].insert(mesh->subMeshes[0].end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                                                     at(i + 1, j + 1), at(i + 1, j)});
        mesh->MarkChanged();
        Object& wall = NewObject("wall");
        wall.SetPosition({0, 0, content::CarDescription{}.Nose() + gap});
        wall.Add<MeshCollider>([&](MeshCollider& c) { c.SetMesh(mesh); });
        // The depth is set before the holder is added, because adding the holder bakes the tree
        // and removes this component.
        wall.Add<octree>([](octree& tree) { tree.maxDepth = 6; });
        wall.Add<octreeHolderNative>();
    }

    /// Drives the car into the wall at `kmh` with the octree path switched on or off; the crush it ends with.
    float Hit(bool octreePath, float kmh, int& octreesSeen, bool compute = false) {
        // The call is virtual: under ComputePushOnACar it also runs the renderer start.
        SetUp();
        Run(1.0);
        MeshWall(0.6f);
        CollisionManager::instance->useLightoCollision = octreePath;
        CollisionManager::instance->useGPUComputing = compute;
        car->Get<RigidBody>()->SetVelocity({0, 0, kmh / 3.6f});
        car->Get<drive::CarController>()->MatchWheelsToBody();
        octreesSeen = 0;
        for (int i = 0; i < 90; ++i) {
            Run(1.0 / 60);
            // This sums over frames, so one octree listed for ten frames counts ten.
            octreesSeen += static_cast<int>(softCollisionChecker::instance->penetrateOctrees.size());
        }
        return testing_support::Crush(*car);
    }
};

}  // namespace

TEST_F(OctreeTick, WithTheOctreePathOnACarDentsOnAMeshWallAsWithTheUsualPush) {
    int seen = 0;
    float usual = Hit(false, 40, seen);
    EXPECT_EQ(seen, 0) << "off, nothing lists the octrees";
    float octreePath = Hit(true, 40, seen);
    std::printf("crush at 40 km/h: usual push %.3f m, octree path %.3f m\n", usual, octreePath);
    EXPECT_GT(seen, 0);
    EXPECT_GT(octreePath, 0.05f);
    // The two paths need only agree within a factor of two: a usual crush of 0.10 m allows 0.05 to
    // 0.20 m.
    EXPECT_GT(octreePath, usual * 0.5f);
    EXPECT_LT(octreePath, usual * 2);
    EXPECT_LT(car->Position().z, content::CarDescription{}.Nose()) << "the wall held";
}

namespace {

/// The same on the software driver's context, nothing drawn.
class ComputePushOnACar : public OctreeTick {
protected:
    void SetUp() override {
        OctreeTick::SetUp();
        std::string error;
        ASSERT_TRUE(Renderer::StartHeadless(&error)) << error;
        Renderer::SetDrawEveryFrame(false);
    }
    void TearDown() override {
        // The scene is torn down while the renderer is still running.
        OctreeTick::TearDown();
        Renderer::Stop();
    }
};

}  // namespace

TEST_F(ComputePushOnACar, TheComputeKernelDentsTheCarAsTheOctreeJobDoes) {
    int seen = 0;
    float job = Hit(true, 40, seen);
    float kernel = Hit(true, 40, seen, true);
    std::printf("crush at 40 km/h: octree job %.3f m, compute kernel %.3f m\n", job, kernel);
    // The test never adds this component itself, so finding it shows that the compute path did.
    // The assertion is fatal because the next line dereferences it.
    ASSERT_NE(CollisionManager::instance->Owner().Get<collisionCheckOne>(), nullptr) << "the kernel ran";
    EXPECT_TRUE(CollisionManager::instance->Owner().Get<collisionCheckOne>()->inited);
    EXPECT_NEAR(kernel, job, 0.02f);
}
