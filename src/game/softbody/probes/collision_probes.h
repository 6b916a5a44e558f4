#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"

namespace engine {
class Collider;
class MeshCollider;
class RigidBody;
class SphereCollider;
class Transform;
}  // namespace engine
class octreeHolderNative;
class softCollisionChecker;

// Small pieces for trying out collision ideas in a test scene: a ball that drops when a car reaches it, a trigger
// that lists the meshes it overlaps, and probes of the sphere depth, of a fast body's first contact and of the
// octree's triangle test. The driving code uses none of them.

/// A ball held in the air until `pull` lets it fall; the repair puts it back.
class sphereRigidTest : public Repairable {
public:
    float yPosMin = 0;
    engine::Vec3 spawnPos{0};
    engine::Ref<engine::RigidBody> rigid;

    void pull();
    RepairStep StepOfRepair() const override { return RepairStep::metalProps; }
    void repair() override;

private:
    void OnCreate() override;
    void OnStart() override { JoinRepair(); }
};

/// A trigger that drops its `sphereTest` when a car's part (layer 8) enters it.
class pullSphereTest : public engine::Component {
public:
    engine::Ref<sphereRigidTest> sphereTest;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// A trigger that lists the solid colliders inside it, the player's own left out.
class softMeshChecker : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> meshes;
    std::vector<engine::Ref<octreeHolderNative>> octrees;
    engine::Ref<softCollisionChecker> collisionChecker;

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

/// Asks every frame how deep its sphere sits in `col`: the contact point and the normal out of it.
class checkClosestTest : public engine::Component {
public:
    engine::Ref<engine::SphereCollider> sphere;
    engine::Ref<engine::Collider> col;
    engine::Vec3 pos{0}, normal{0};
    bool inside = false;   ///< the sphere overlaps `col`
    bool inside2 = false;  ///< a trigger contact is on

private:
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

/// A fast body that freezes where it first touches `col`, checked every 0.002 s.
class fastColTest : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<engine::MeshCollider> col;
    engine::Ref<engine::Transform> sphereTransform;
    engine::Ref<engine::SphereCollider> sphere;
    engine::Vec3 p{0}, norm{0};
    float dProj = 0;
    engine::Vec3 proj{0};
    bool checkPntr = false, colOnPenetrate = false, checkCol = false;
    float rad = 0.2f;
    engine::Vec3 colPos{0}, rayPos{0};
    bool collided = false;
    float lengthP = 0, coefL = 0.02f;
    int itersCount = 10;
    float distIters = 0;
    bool catchedCol = false;

    void fasterCheck();
    /// The sweep variant: steps back along the path the body came by and stops at the first overlap.
    void checkFastCollision();
    void colDisplace();
    void checkCollided();
    /// Whether x projects onto the segment from `start` to `end`.
    static bool IsPointBetween(engine::Vec3 x, engine::Vec3 start, engine::Vec3 end);

private:
    void OnStart() override;
    /// The query at the sphere's place; true on an overlap, with `p` and `norm` filled.
    bool Touches();
    void Catch();
};

/// The octree's leaf search and triangle test for one probe, every physics step.
class manualCollisionTest : public engine::Component {
public:
    engine::Ref<octreeHolderNative> octotreeTestCopy;
    engine::Ref<engine::Transform> s;
    float radius = 0.2f;  ///< metres: how near a triangle's plane the probe must be
    bool collided = false;
    engine::Vec3 p{0}, n{0};
    bool drawGizmos = false;

private:
    void OnPhysicsStep() override;
};

/// Nothing: a marker for test scenes.
class softHelper : public engine::Component {};

/// A list of points.
struct pointsWire {
    std::vector<engine::Vec3> p;
};
