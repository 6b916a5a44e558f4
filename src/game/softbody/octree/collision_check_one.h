#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/softbody/octree/octree_bake.h"

namespace engine {
class ComputeKernel;
}  // namespace engine

/// The node push against one baked octree in a compute kernel ("node_push"): the octree goes to the graphics
/// processor once, and each tick sends the nodes' positions and reads back where each touched node is pushed to
/// (zero for a node without contact) and the force it puts on the car body at which point.
class collisionCheckOne : public engine::Component {
public:
    /// One triangle's corners, as the kernel reads them.
    struct Triangle {
        engine::Vec3 p1{0}, p2{0}, p3{0};
    };
    static_assert(sizeof(Triangle) == 36, "the kernel reads triangles of 36 bytes");

    std::string collisionShader = "node_push";
    std::vector<engine::Vec3> sPos;  ///< in: the nodes' positions; out: pushed positions, zero where untouched
    float radius = 0.2f;             ///< metres, every node's

    // The octree, as handed over by the collision manager.
    std::vector<engine::Vec3> worldVertices;
    std::vector<int> triangles;
    std::vector<int> trianglesIds;
    std::vector<octreeNodeNative> nodes;
    int trianglesIdsFirst = 0, trianglesIdsLength = 0;

    engine::Vec3 rigidUp{0, 1, 0}, rigidRight{1, 0, 0}, rigidVelNorm{0};
    float rigidVelMagnitude = 0;
    std::vector<engine::Vec3> forceDirs;  ///< out: newtons per node
    std::vector<engine::Vec3> forceP;     ///< out: where each force acts
    bool inited = false;

    /// Sends the octree and makes the buffers; false (logged once) when no kernel can run here.
    bool init();
    void InitializeBuffers();
    /// Sends `sPos` and runs the kernel.
    void Tick();
    void RunCollisionCheck();
    void ReleaseBuffers();

private:
    void OnDestroy() override;

    std::shared_ptr<engine::ComputeKernel> kernel_;
    bool failed_ = false;
};
