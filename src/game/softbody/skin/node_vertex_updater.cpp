/*
 * Deforms a mesh by node displacements with a linear fall-off. OnStart only requests the set-up;
 * the first OnFrame runs SetUp, which captures rest vertices, rest node positions and weights.
 * After that, each frame that Wanted allows rebuilds all vertices from the rest shape and hands
 * them to the mesh.
 */
#include "game/softbody/skin/node_vertex_updater.h"

#include <algorithm>

#include "engine/core/parallel.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/skin/fast_node.h"
#include "game/softbody/skin/player_damage.h"
#include "game/softbody/springs/spring_softness.h"

using engine::Vec3;

static constexpr int kBatch = 64;                  ///< vertices a worker takes at a time
static constexpr float kLeastWeightSum = 0.0001f;  ///< a vertex with less keeps its weights as they are

void NodeVertexUpdater::OnStart() {
    collisionChecker = softCollisionChecker::instance;
    assign = true;
    // Parts with "fender" in their name move only while the checker reports penetration or
    // forceUpdate is set.
    if (Owner().name.find("fender") != std::string::npos) alwaysUpdate = false;
    softness = Owner().Get<springSoftness>();
}

void NodeVertexUpdater::SetUp() {
    meshFilter = Owner().Get<engine::MeshRenderer>();
    if (fastNode* follower = Owner().Get<fastNode>()) {
        nodes = follower->controlPoints;
        follower->SetEnabled(false);
    }
    engine::MeshRenderer* filter = meshFilter.Get();
    // Leaving here keeps assign set, so SetUp is tried again on the next frame.
    if (!filter || !filter->mesh) return;
    filter->OwnMesh();  // each car deforms its own copy
    mesh = filter->mesh;
    originalVertices = mesh->positions;
    initialNodePositions.clear();
    // OnFrame subtracts these positions, so both must be taken relative to the owner.
    for (const auto& node : nodes) initialNodePositions.push_back(node ? node->PositionIn(Owner()) : Vec3(0));
    multiplier_ = PlayerDamageMultiplier();
    size_t count = nodes.size();
    weights.assign(originalVertices.size() * count, 0);
    for (size_t i = 0; i < originalVertices.size(); ++i) {
        float* row = weights.data() + i * count;
        float sum = 0;
        for (size_t j = 0; j < count; ++j) {
            // The multiplier scales the distance too, so a larger one shortens a node's reach.
            // With multiplier 2 and radius 0.5, a node 0.1 m away weighs 0.6, and beyond 0.25 m it
            // weighs nothing.
            float w = 1 - glm::distance(originalVertices[i], initialNodePositions[j]) * multiplier_ / influenceRadius;
            row[j] = std::clamp(w, 0.0f, 1.0f);
            sum += row[j];
        }
        // Weights of 0.6 and 0.2 become 0.75 and 0.25. A vertex out of reach of every node has a
        // sum of zero, so it skips the division and stays at rest.
        if (sum > kLeastWeightSum)
            for (size_t j = 0; j < count; ++j) row[j] /= sum;
    }
    vertices.assign(originalVertices.size(), Vec3(0));
    nodeDisplacements.assign(count, Vec3(0));
    assign = false;
    ready = true;
}

bool NodeVertexUpdater::Wanted() const {
    if (forceUpdate) return true;
    bool touching = collisionChecker && collisionChecker->penetrating;
    if (!alwaysUpdate) return touching;
    const springSoftness* net = softness.Get();
    // A missing spring net counts as loose, so such a part updates every frame.
    return touching || !net || net->nowSoftness;
}

void NodeVertexUpdater::OnFrame() {
    if (assign) SetUp();
    if (!ready || !mesh || !Wanted()) return;
    // The node list must keep the length it had in SetUp, since the displacements and the weight
    // rows were sized from it.
    for (size_t j = 0; j < nodes.size(); ++j)
        nodeDisplacements[j] =
            nodes[j] ? (nodes[j]->PositionIn(Owner()) - initialNodePositions[j]) * multiplier_ : Vec3(0);
    UpdateVerticesJob{.originalVertices = originalVertices,
                      .vertices = vertices,
                      .nodeDisplacements = nodeDisplacements,
                      .weights = weights,
                      .nodeCount = static_cast<int>(nodes.size())}
        .Run();
    mesh->positions = vertices;
    mesh->RecalculateNormals();
    mesh->MarkChanged(true);
}

void UpdateVerticesJob::Execute(int i) const {
    auto at = static_cast<size_t>(i);
    // The sum starts at the rest vertex, so running the job twice with the same displacements
    // gives the same result.
    Vec3 v = originalVertices[at];
    auto count = static_cast<size_t>(nodeCount);
    for (size_t j = 0; j < count; ++j) v += nodeDisplacements[j] * weights[at * count + j];
    vertices[at] = v;
}

void UpdateVerticesJob::Run() const {
    engine::ParallelFor(0, static_cast<int>(vertices.size()), kBatch, [this](int begin, int end) {
        for (int i = begin; i < end; ++i) Execute(i);
    });
}
