/*
 * Pushes the car's nodes out of the world meshes it is inside of, using baked octrees. `Tick`
 * gathers the octrees, baking missing ones where it can, and handles them one after another, by
 * the compute kernel if that is switched on and runs, otherwise by `jobsDoing` followed by
 * `lateJobsDoing`. Both ways end in `Accept`, which filters a contact, moves the node and queues
 * the force on the body. The queued forces are applied together once the last octree is done.
 */
#include "game/softbody/octree/octree_collision_path.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/hud/world/dynamic_collider.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/octree/collision_check_one.h"
#include "game/softbody/octree/octree_holder.h"

using engine::Vec3;

// The compute checker has its own `radius`, also 0.2, which is not set from here; the two have to
// change together.
static constexpr float kNodeRadius = 0.2f;   ///< metres, every node's in these paths
static constexpr float kStill = 0.00001f;    ///< m/s under which the car has no direction of travel
static constexpr float kUntouched = 1e-10f;  ///< squared length of the compute kernel's "no contact"
static constexpr int kBakeDepth = 8;         ///< a map tile splits into cubes of under a metre where it has detail

static bool Finite(Vec3 v) { return SimulateCloth::IsFinite(v.x, v.y, v.z); }

void OctreeCollisionPath::Tick(CollisionManager& manager) {
    softCollisionChecker& checker = *manager.collisionChecker;
    // The octrees of the meshes the car is inside of, in the order they were caught; a still triangle mesh met for
    // the first time is baked then.
    checker.penetrateOctrees.clear();
    for (const auto& mesh : checker.penetrateMeshes) {
        engine::Collider* collider = mesh.Get();
        if (!collider) continue;
        octreeHolderNative* tree = collider->Owner().Get<octreeHolderNative>();
        auto* triangles = dynamic_cast<engine::MeshCollider*>(collider);
        // The tree is baked in world space and would not follow a moving mesh, so a collider
        // attached to a body gets none here.
        if (!tree && triangles && !triangles->Convex() && !collider->AttachedBody()) {
            collider->Owner().Add<octree>([](octree& bake) { bake.maxDepth = kBakeDepth; });
            tree = &collider->Owner().Add<octreeHolderNative>();
        }
        if (tree) checker.penetrateOctrees.emplace_back(tree);
    }
    // The highest speed involved counts: a car at 5 m/s touched by a collider at 12 m/s is handled
    // with 12. The direction of travel still comes from the car's body alone.
    speed_ = manager.CarSpeed();
    for (auto& moving : checker.penetrateDynamicColliders)
        if (moving) speed_ = std::max(speed_, moving->speed);
    manager.reactions_.clear();
    const auto& nodes = manager.allControlPoints;
    controlPointsPosA.resize(nodes.size());
    for (const auto& tree : checker.penetrateOctrees) {
        octreeHolderNative* holder = tree.Get();
        if (!holder) continue;
        // The contact filter expects a place in `penetrateMeshes`, which can differ from the place
        // among the octrees, as meshes without a tree are left out of those. If the first mesh has
        // no tree, the second one's octree is number 0 but its index here is 1.
        colliderIndex_ = -1;
        for (size_t k = 0; k < checker.penetrateMeshes.size(); ++k)
            if (const engine::Collider* collider = checker.penetrateMeshes[k].Get();
                collider && &collider->Owner() == &holder->Owner())
                colliderIndex_ = static_cast<int>(k);
        // Read anew for each octree, so that a push out of the previous one is taken into account.
        // A missing node keeps its slot with NaN, which holds the indices in step with
        // `allControlPoints`.
        for (size_t i = 0; i < nodes.size(); ++i) controlPointsPosA[i] = nodes[i] ? nodes[i]->Position() : Vec3(NAN);
        if (manager.useGPUComputing && ComputeTick(manager, *holder)) continue;
        jobsDoing(manager, *holder);
        lateJobsDoing(manager);
    }
    manager.ApplyReactions();
}

bool OctreeCollisionPath::ComputeTick(CollisionManager& manager, octreeHolderNative& tree) {
    if (!gpuCollisionChecker) gpuCollisionChecker = &manager.Owner().Add<collisionCheckOne>();
    collisionCheckOne& gpu = *gpuCollisionChecker;
    size_t count = controlPointsPosA.size();
    // The checker holds one octree at a time, so a car inside two meshes uploads again at each
    // change between them.
    if (!gpu.inited || uploaded_ != &tree || gpu.sPos.size() != count) {
        OctreeArrays arrays = tree.Arrays();
        // The size has to be right before `init`, which makes the buffers from it.
        gpu.sPos.assign(count, Vec3(0));
        gpu.worldVertices.assign(arrays.worldVertices.begin(), arrays.worldVertices.end());
        gpu.triangles.assign(arrays.triangles.begin(), arrays.triangles.end());
        gpu.trianglesIds.assign(arrays.trianglesIds.begin(), arrays.trianglesIds.end());
        gpu.nodes.assign(arrays.nodes.begin(), arrays.nodes.end());
        gpu.trianglesIdsFirst = gpu.trianglesIdsLength = 0;
        uploaded_ = &tree;
        if (!gpu.init()) {
            // Forgetting the octree keeps `uploaded_` from naming one that is not there; the
            // caller then falls back to the job for this octree.
            uploaded_ = nullptr;
            return false;
        }
    }
    const engine::RigidBody& body = *manager.rigid;
    // Needed on every call, since the last run left pushed positions and zeros here.
    gpu.sPos = controlPointsPosA;
    gpu.rigidUp = body.Owner().Up();
    gpu.rigidRight = body.Owner().Right();
    float speed = glm::length(body.Velocity());
    gpu.rigidVelNorm = speed <= kStill ? Vec3(0) : body.Velocity() / speed;
    gpu.rigidVelMagnitude = speed_;
    gpu.Tick();
    for (size_t j = 0; j < count && j < gpu.sPos.size(); ++j)
        if (glm::dot(gpu.sPos[j], gpu.sPos[j]) >= kUntouched && Finite(gpu.sPos[j]))
            Accept(manager, j, gpu.sPos[j], gpu.forceDirs[j], gpu.forceP[j]);
    return true;
}

void OctreeCollisionPath::jobsDoing(CollisionManager& manager, octreeHolderNative& tree) {
    size_t count = controlPointsPosA.size();
    // The job writes into these arrays and `lateJobsDoing` reads them, so they are sized before
    // the job is filled and must not be resized until it has run.
    controlPointsResult.assign(count, Vec3(0));
    forceDirsNative.assign(count, Vec3(0));
    forcePNative.assign(count, Vec3(NAN));
    normals.assign(count, Vec3(0));
    const engine::RigidBody& body = *manager.rigid;
    float speed = glm::length(body.Velocity());
    std::vector<int>& leaves = leaves_[&tree];
    // Existing entries survive the resize and keep their remembered leaf; new nodes start at -1.
    leaves.resize(count, -1);
    jobCollision = {.radius = kNodeRadius,
                    .controlPoints = controlPointsPosA,
                    .tree = tree.Arrays(),
                    .rigidUp = body.Owner().Up(),
                    .rigidRight = body.Owner().Right(),
                    .rigidVelNorm = speed <= kStill ? Vec3(0) : body.Velocity() / speed,
                    .rigidVelMagnitude = speed_,
                    .resultControlPoints = controlPointsResult,
                    .forceDirs = forceDirsNative,
                    .forceP = forcePNative,
                    .n = normals,
                    .leaves = leaves,
                    .ISC = tree.ISC,
                    .IAC = tree.IAC};
    handleJob = true;
}

void OctreeCollisionPath::lateJobsDoing(CollisionManager& manager) {
    // The flag is cleared at once, so a second call without a newly filled job does nothing.
    if (!handleJob) return;
    handleJob = false;
    // On this thread, as the beam solves are: waking the workers costs about what a car's few hundred nodes take.
    for (int i = 0; i < static_cast<int>(controlPointsPosA.size()); ++i) jobCollision.Execute(i);
    // A zero normal marks a node without contact. Its result is still the zero it was filled with,
    // which is finite and would otherwise drag the node to the world origin.
    for (size_t i = 0; i < controlPointsResult.size(); ++i)
        if (normals[i] != Vec3(0) && Finite(controlPointsResult[i]))
            Accept(manager, i, controlPointsResult[i], forceDirsNative[i], forcePNative[i]);
}

void OctreeCollisionPath::Accept(CollisionManager& manager, size_t i, Vec3 pushed, Vec3 force, Vec3 point) {
    engine::Transform* node = manager.allControlPoints[i].Get();
    if (!node) return;
    Vec3 from = controlPointsPosA[i];
    Vec3 normal = engine::Normalised(pushed - from);
    // A refused contact leaves the node where it is and adds no force. With index -1 the filter is
    // skipped.
    if (colliderIndex_ >= 0 && !manager.isAvaibleCollision(colliderIndex_, normal, point)) return;
    // The multiplier scales the push: a node pushed by 0.1 m with a multiplier of 0.5 moves 0.05
    // m.
    node->SetPosition(from + (pushed - from) * manager.deformationMultiplyer);
    manager.RecordContact(point, normal);
    // Nodes that are blocked from pushing the car have still moved and recorded their contact by
    // now; just the reaction is left out.
    if (manager.allControlPointsBlockForceList[i] || !Finite(force) || !Finite(point)) return;
    // Both divisors apply in turn: a force of 1000 with divisors 10 and 2 is queued as 50.
    manager.reactions_.emplace_back(force / manager.collisionForce / manager.multiplierForceDynamic, point);
}

// The path object is made on first use and kept between ticks, which preserves the remembered
// leaves and the uploaded octree.
void CollisionManager::AlternativeTick() {
    if (!alternativePath_) alternativePath_ = std::make_shared<OctreeCollisionPath>();
    alternativePath_->Tick(*this);
}
