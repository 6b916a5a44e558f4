/*
 * Shared base for the physics tests: it sets the world's rules before each test, builds simple
 * bodies and floors, and advances time. A test places its objects, calls Steps and then reads
 * positions or queries. Gravity, layer rules and the step length are global to the engine, so a
 * fixture that overrides SetUp has to call this one first.
 */
#pragma once

#include <memory>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

namespace physics_test {

inline constexpr float kStep = 0.02f;  ///< seconds; the tests' physics step and frame

/// A clean world with the default gravity, layers and a 0.02 s step.
class PhysicsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics::SetGravity({0, -9.81f, 0});
        engine::Physics::ResetLayerCollisions();
        engine::Time::SetPhysicsStep(kStep);
    }
    // Each frame lasts exactly the physics step set in SetUp, so 50 steps are one second of
    // simulated time.
    static void Steps(int count) { Frames(count, kStep); }

    // Has a collider but no RigidBody; a test can add one later, for example a kinematic one.
    static engine::Object& StaticBox(engine::Vec3 position, engine::Vec3 size, const char* name = "wall") {
        engine::Object& object = engine::NewObject(name);
        object.SetPosition(position);
        object.Add<engine::BoxCollider>([&](engine::BoxCollider& box) { box.SetSize(size); });
        return object;
    }
    // Returns the body, not the object; reach the object through Owner() to move, rename or
    // destroy it.
    static engine::RigidBody& DynamicBox(engine::Vec3 position, engine::Vec3 size, float mass = 1) {
        engine::Object& object = engine::NewObject("crate");
        object.SetPosition(position);
        object.Add<engine::BoxCollider>([&](engine::BoxCollider& box) { box.SetSize(size); });
        return object.Add<engine::RigidBody>([&](engine::RigidBody& body) { body.SetMass(mass); });
    }
    static engine::RigidBody& DynamicSphere(engine::Vec3 position, float radius, float mass = 1) {
        engine::Object& object = engine::NewObject("ball");
        object.SetPosition(position);
        object.Add<engine::SphereCollider>([&](engine::SphereCollider& sphere) { sphere.SetRadius(radius); });
        return object.Add<engine::RigidBody>([&](engine::RigidBody& body) { body.SetMass(mass); });
    }
};

/// A flat floor of `tiles` × `tiles` squares of `tileSize` metres, two triangles each, facing up, centred on the
/// origin.
inline std::shared_ptr<engine::Mesh> TiledFloor(int tiles, float tileSize) {
    auto mesh = std::make_shared<engine::Mesh>();
    // 60 tiles of 1 m run from -30 to 30 on both axes.
    float half = tiles * tileSize * 0.5f;
    // Runs to tiles inclusive, as a row of squares has one more corner than squares: 4 tiles give
    // 25 vertices, shared by neighbouring squares.
    for (int z = 0; z <= tiles; ++z)
        for (int x = 0; x <= tiles; ++x) {
            mesh->positions.push_back({x * tileSize - half, 0, z * tileSize - half});
            // Runs from 0 to 1 over the whole floor, not per tile; tiles must be above zero, as it
            // is the divisor.
            mesh->uvs.push_back({static_cast<float>(x) / tiles, static_cast<float>(z) / tiles});
        }
    mesh->subMeshes.emplace_back();
    // Follows the order in which the vertices were pushed, x fastest: with 4 tiles, corner (1, 2)
    // is 2 * 5 + 1 = 11.
    auto index = [tiles](int x, int z) { return static_cast<uint32_t>(z * (tiles + 1) + x); };
    for (int z = 0; z < tiles; ++z)
        for (int x = 0; x < tiles; ++x) {
            // Counter-clockwise seen from above in a left-handed frame gives an upward face.
            mesh->subMeshes[0].insert(mesh->subMeshes[0].end(), {index(x, z), index(x, z + 1), index(x + 1, z + 1),
                                                                 index(x, z), index(x + 1, z + 1), index(x + 1, z)});
        }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace physics_test
