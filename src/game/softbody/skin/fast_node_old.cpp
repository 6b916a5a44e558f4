/*
 * Moves each mesh vertex by the weighted displacements of a set of nodes. OnStart records the rest
 * shape and a vertex-by-node weight table, OnFrame fills computeVerts from the nodes' present
 * positions, and OnLateFrame copies that buffer into the mesh. handleJob passes the result from
 * one step to the other, so a frame that computes nothing leaves the mesh untouched.
 */
#include "game/softbody/skin/fast_node_old.h"

#include <cmath>

#include "engine/core/parallel.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/skin/node_box.h"

using engine::Vec3;

static constexpr int kBatch = 64;       ///< vertices a worker takes at a time
static constexpr float kNear = 0.001f;  ///< metres added to every distance, so a vertex on a node is defined

void fastNodeOld::OnCreate() {
    if (skinnedMesh && Owner().ChildCount() >= 8) {
        initSize = Owner().LocalScale();
        initSizesCoef = NodeBoxEdges(Owner());
    }
    // With noAttachFromChildren set, controlPoints keeps whatever it already held.
    if (!noAttachFromChildren) controlPoints = ChildNodes(Owner(), copyVertsInChildChild);
}

void fastNodeOld::OnStart() {
    collisionChecker = softCollisionChecker::instance;
    if (skinnedMesh) return;
    mesh = FollowedMesh(Owner(), filterCol, filter);
    if (!mesh) return;
    size_t n = controlPoints.size();
    controlPointsOriginal.clear();
    // A null node keeps its slot at zero, so index j means the same node in every array. Its
    // displacement is then zero, but it still takes a share of each vertex's weight.
    for (const auto& node : controlPoints) controlPointsOriginal.push_back(node ? node->LocalPosition() : Vec3(0));
    currentControlPoints = controlPointsOriginal;
    restingIntraControlPointDisplacements.assign(n * n, Vec3(0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            restingIntraControlPointDisplacements[i * n + j] = controlPointsOriginal[j] - controlPointsOriginal[i];
    controlPointRotations.assign(n, engine::Quat(1, 0, 0, 0));
    originalVertices = resultVerts = computeVerts = mesh->positions;
    vertexControlWeights.assign(originalVertices.size() * n, 0);
    for (size_t v = 0; v < originalVertices.size(); ++v) {
        float* row = vertexControlWeights.data() + v * n;
        float sum = 0;
        for (size_t j = 0; j < n; ++j) {
            // With weight 5, nodes 0.099 m and 0.199 m away give 100000 and 3125, which the
            // division by the sum turns into about 0.97 and 0.03.
            row[j] = 1 / std::pow(glm::distance(originalVertices[v], controlPointsOriginal[j]) + kNear, weight);
            sum += row[j];
        }
        for (size_t j = 0; j < n; ++j) row[j] /= sum;
    }
}

void fastNodeOld::OnFrame() {
    if (!gameplayManager::instance || !mesh) return;
    // The first pass skips the penetration test, so without ignoreColSoft the vertices are
    // computed once even if nothing touches.
    if (!initedJobs) {
        initedJobs = true;
        if (ignoreColSoft && !shouldUpd) return;
    } else if (ignoreColSoft ? !shouldUpd : !(collisionChecker && collisionChecker->penetrating)) {
        return;
    }
    currentControlPoints.clear();
    for (const auto& node : controlPoints) currentControlPoints.push_back(node ? node->LocalPosition() : Vec3(0));
    fastNodeJobOld{.originalVerticesJ = &originalVertices,
                   .currentControlPointsJ = &currentControlPoints,
                   .controlPointsOriginalJ = &controlPointsOriginal,
                   .resultVertsJ = &computeVerts,
                   .vertexControlWeightsJ = &vertexControlWeights}
        .Run();
    handleJob = true;
}

void fastNodeOld::OnLateFrame() {
    if (!handleJob || !mesh) return;
    handleJob = false;
    resultVerts = computeVerts;
    mesh->positions = resultVerts;
    // Normals are recomputed only without filterCol; with it, the collider takes the new shape
    // only while updCol is set.
    if (!filterCol) {
        mesh->RecalculateNormals();
    } else if (updCol) {
        filterCol->SetMesh(mesh);
    }
    mesh->MarkChanged(true);
}

void fastNodeOld::overwriteCol2() {
    if (filterCol2 && mesh) filterCol2->SetMesh(mesh);
}

void fastNodeOld::repair() {
    if (skinnedMesh || !mesh) return;
    // computeVerts is reset as well, so a result still waiting for OnLateFrame writes the rest
    // shape and not the old dent.
    mesh->positions = resultVerts = computeVerts = originalVertices;
    mesh->RecalculateNormals();
    mesh->MarkChanged(true);
    if (filterCol) filterCol->SetMesh(mesh);
    if (filterCol2) filterCol2->SetMesh(mesh);
}

void fastNodeJobOld::Execute(int i) const {
    auto at = static_cast<size_t>(i);
    size_t n = currentControlPointsJ->size();
    // Starting from the rest vertex keeps displacements from piling up over frames.
    Vec3 v = (*originalVerticesJ)[at];
    for (size_t j = 0; j < n; ++j)
        v += ((*currentControlPointsJ)[j] - (*controlPointsOriginalJ)[j]) * (*vertexControlWeightsJ)[at * n + j];
    (*resultVertsJ)[at] = v;
}

void fastNodeJobOld::Run() const {
    // Each index writes only its own element of the result, so batches need no lock.
    engine::ParallelFor(0, static_cast<int>(resultVertsJ->size()), kBatch, [this](int begin, int end) {
        for (int i = begin; i < end; ++i) Execute(i);
    });
}
