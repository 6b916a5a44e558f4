/*
 * Small components that probe colliders and a baked octree for contact and keep the answer in
 * their fields. Some hold or release a rigid body on a trigger, some test a sphere each frame, on
 * a timer or along the path just travelled, and the last asks the octree on each physics step. In
 * the fast test one flag ends the catching for good, while another links the displacement to the
 * later ray check that may clear it.
 */
#include "game/softbody/probes/collision_probes.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/octree/octree_holder.h"

using engine::Vec3;

static constexpr float kFastCheckPeriod = 0.002f;  ///< seconds
static constexpr float kRayBack = 1000;            ///< metres ahead of the caught place the check ray starts
// Must be longer than the start distance: the ray first covers 1000 m back to the caught place,
// then up to 4000 m behind it.
static constexpr float kRayLength = 5000;          ///< metres

void sphereRigidTest::OnCreate() {
    if (!rigid) rigid = Owner().Get<engine::RigidBody>();
    if (rigid) rigid->SetKinematic(true);
    spawnPos = Owner().Position();
}

void sphereRigidTest::pull() {
    if (rigid) rigid->SetKinematic(false);
}

void sphereRigidTest::repair() {
    if (rigid) rigid->SetKinematic(true);
    Owner().SetPosition(spawnPos);
}

void pullSphereTest::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().Layer() == gameLayers::kCarParts && sphereTest) sphereTest->pull();
}

void softMeshChecker::OnTriggerEnter(engine::Collider& other) {
    if (other.IsTrigger() || other.Owner().tag == "Player") return;
    // Listing a collider once means that a single exit removes it entirely.
    if (std::find(meshes.begin(), meshes.end(), engine::Ref<engine::Collider>(&other)) == meshes.end())
        meshes.emplace_back(&other);
}

void softMeshChecker::OnTriggerExit(engine::Collider& other) {
    if (other.IsTrigger() || other.Owner().tag == "Player") return;
    auto found = std::find(meshes.begin(), meshes.end(), engine::Ref<engine::Collider>(&other));
    if (found != meshes.end()) meshes.erase(found);
}

void checkClosestTest::OnFrame() {
    const engine::SphereCollider* probe = sphere.Get();
    const engine::Collider* target = col.Get();
    if (!probe || !target) return;
    inside = CollisionManager::CheckSphereExtra(*target, probe->Owner().Position(), probe->Radius(), normal, pos);
}

void checkClosestTest::OnTriggerEnter(engine::Collider&) { inside2 = true; }
void checkClosestTest::OnTriggerExit(engine::Collider&) { inside2 = false; }

void fastColTest::OnStart() {
    if (!rigid) rigid = Owner().Get<engine::RigidBody>();
    Every("fasterCheck", kFastCheckPeriod, kFastCheckPeriod, [this] { fasterCheck(); });
}

// Besides the answer this refreshes `norm` and `p`, which the displacement reads right after.
// Without a sphere collider the radius falls back to `rad`.
bool fastColTest::Touches() {
    const engine::Collider* target = col.Get();
    const engine::Transform* at = sphereTransform.Get();
    if (!target || !at) return false;
    float radius = sphere ? sphere->Radius() : rad;
    return CollisionManager::CheckSphereExtra(*target, at->Position(), radius, norm, p);
}

void fastColTest::Catch() {
    catchedCol = true;
    if (rigid) rigid->SetKinematic(true);
}

void fastColTest::fasterCheck() {
    if (catchedCol || !sphereTransform) return;
    sphereTransform->SetPosition(Owner().Position());
    if (Touches()) Catch();
}

void fastColTest::checkFastCollision() {
    if (catchedCol || !sphereTransform || !rigid || itersCount <= 0) return;
    Vec3 velocity = rigid->Velocity();
    lengthP = glm::length(velocity) * coefL;
    distIters = lengthP / static_cast<float>(itersCount);
    // Samples run from the oldest place forward, so the earliest contact on the path wins and the
    // probe stays there. At 50 m/s with `coefL` 0.02 and 4 steps they lie 1, 0.75, 0.5 and 0.25 m
    // behind the object; its present place is not sampled.
    Vec3 to = Owner().Position(), from = to - engine::Normalised(velocity) * lengthP;
    for (int i = 0; i < itersCount; ++i) {
        sphereTransform->SetPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(itersCount)));
        if (Touches()) {
            Catch();
            return;
        }
    }
}

void fastColTest::colDisplace() {
    // The touch test stands before `colOnPenetrate`, so the contact fields are refreshed even when
    // displacement is off.
    if (collided || !checkPntr || !sphereTransform || !Touches() || !colOnPenetrate) return;
    colPos = sphereTransform->Position();
    collided = true;
    dProj = glm::distance(colPos, p);
    proj = norm * (dProj - rad);
    if (rad > dProj) sphereTransform->SetPosition(colPos + proj);
}

bool fastColTest::IsPointBetween(Vec3 x, Vec3 start, Vec3 end) {
    Vec3 along = end - start;
    // Compared with the squared length to avoid a division. From 0 to 10 along x, the point (4, 3,
    // 0) gives 40, within 0 to 100, so it counts as between despite lying 3 to the side.
    float t = glm::dot(x - start, along);
    return t >= 0 && t <= glm::dot(along, along);
}

void fastColTest::checkCollided() {
    const engine::MeshCollider* target = col.Get();
    if (!collided || !target || !rigid || !sphereTransform) return;
    Vec3 direction = engine::Normalised(rigid->Velocity());
    engine::RaycastHit hit;
    // The ray runs against the motion from far ahead. A miss leaves `collided` set and the probe
    // where it is.
    if (!target->Raycast(colPos + direction * kRayBack, -direction, hit, kRayLength)) return;
    rayPos = hit.point;
    if (IsPointBetween(sphereTransform->Position(), colPos, rayPos))
        sphereTransform->SetPosition(colPos);
    else
        collided = false;
}

void manualCollisionTest::OnPhysicsStep() {
    const octreeHolderNative* tree = octotreeTestCopy.Get();
    const engine::Transform* probe = s.Get();
    if (!tree || !probe) return;
    // No leaf hint is passed, so each step searches afresh. Without contact `p` and `n` keep the
    // values of the last one.
    collided = OctreeNearest(tree->Arrays(), probe->Position(), radius, p, n);
}
