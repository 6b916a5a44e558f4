#pragma once

#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/softbody/octree/octree_push.h"

class CollisionManager;
class octreeHolderNative;
class collisionCheckOne;

/// The collision tick's other way of pushing the car's nodes: against the baked octrees of the world meshes the
/// car is inside of, by the octree job on the processor or by the compute kernel, instead of by the physics
/// engine's sphere depth. The collision manager takes it when its developer switch is on; the nodes move and the
/// car body is pushed back as the usual push does, with the same contact filter and force divisors.
class OctreeCollisionPath {
public:
    testOcTreeCollision jobCollision;
    bool handleJob = false;                       ///< a job is filled and waits for `lateJobsDoing`
    std::vector<engine::Vec3> controlPointsPosA;  ///< the nodes' positions at the start of the tick
    std::vector<engine::Vec3> controlPointsResult;
    std::vector<engine::Vec3> forceDirsNative, forcePNative, normals;
    engine::Ref<collisionCheckOne> gpuCollisionChecker;

    /// The whole tick for `manager`'s car.
    void Tick(CollisionManager& manager);
    /// Fills the job for one octree; `lateJobsDoing` runs it and moves the nodes.
    void jobsDoing(CollisionManager& manager, octreeHolderNative& tree);
    void lateJobsDoing(CollisionManager& manager);

private:
    /// The compute path over one octree; false when no kernel runs here, and the job is taken instead.
    bool ComputeTick(CollisionManager& manager, octreeHolderNative& tree);
    /// Takes node `i`'s push to `pushed`, at contact point `point`, with force `force` before the divisors.
    void Accept(CollisionManager& manager, size_t i, engine::Vec3 pushed, engine::Vec3 force, engine::Vec3 point);

    int colliderIndex_ = -1;  ///< the octree's collider in the volume's list, for the contact filter
    const octreeHolderNative* uploaded_ = nullptr;  ///< the octree the compute checker holds
    /// Each node's leaf in each octree at the last push, where its next search starts (a leaf is taken only when it
    /// holds the node, so a stale one costs a search and nothing else).
    std::map<const octreeHolderNative*, std::vector<int>> leaves_;
    float speed_ = 0;
};
