/*
 * Runs the node push for one octree through a compute kernel and brings the results back into
 * plain vectors. The caller fills the octree arrays and sizes `sPos`, then calls `init`, which
 * uploads everything and sizes the result buffers from `sPos`. After that each `Tick` needs fresh
 * positions in `sPos`, because the previous run's results have overwritten them. A change of
 * octree or node count needs another `init`.
 */
#include "game/softbody/octree/collision_check_one.h"

#include "engine/core/log.h"
#include "engine/render/compute.h"

using engine::Vec3;

// The dispatch rounds up to whole groups of this size: 64 nodes take one group, 65 take (65 + 63)
// / 64 = 2.
static constexpr int kGroupSize = 64;  ///< the kernel's local size

bool collisionCheckOne::init() {
    InitializeBuffers();
    inited = kernel_ && kernel_->Loaded();
    return inited;
}

void collisionCheckOne::InitializeBuffers() {
    ReleaseBuffers();
    // A failed load is remembered, so later calls leave `kernel_` null, `init` returns false and
    // the warning is not logged again.
    if (failed_) return;
    kernel_ = std::make_shared<engine::ComputeKernel>();
    std::string error;
    if (!kernel_->Load(collisionShader, &error)) {
        engine::Log::Warning("[collisionCheckOne] The compute kernel '{}' cannot run: {}", collisionShader, error);
        failed_ = true;
        kernel_.reset();
        return;
    }
    std::vector<Triangle> trianglesData;
    trianglesData.reserve(triangles.size() / 3);
    // An incomplete triple at the end is dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        trianglesData.push_back({worldVertices[static_cast<size_t>(triangles[i])],
                                 worldVertices[static_cast<size_t>(triangles[i + 1])],
                                 worldVertices[static_cast<size_t>(triangles[i + 2])]});
    // Both result lists get one entry per node before their buffers are made, as the read-back
    // expects that size.
    forceDirs.resize(sPos.size());
    forceP.resize(sPos.size());
    auto bytes = [](const auto& list) { return list.size() * sizeof(list[0]); };
    kernel_->SetBuffer("worldVertices", worldVertices.data(), bytes(worldVertices));
    kernel_->SetBuffer("triangles", triangles.data(), bytes(triangles));
    kernel_->SetBuffer("trianglesIds", trianglesIds.data(), bytes(trianglesIds));
    kernel_->SetBuffer("nodes", nodes.data(), bytes(nodes));
    kernel_->SetBuffer("forceDirs", forceDirs.data(), bytes(forceDirs));
    kernel_->SetBuffer("forceP", forceP.data(), bytes(forceP));
    kernel_->SetBuffer("trianglesData", trianglesData.data(), bytes(trianglesData));
    kernel_->SetBuffer("sPos", sPos.data(), bytes(sPos));
}

void collisionCheckOne::Tick() {
    if (!inited || !kernel_) return;
    kernel_->Write("sPos", sPos.data(), sPos.size() * sizeof(Vec3));
    RunCollisionCheck();
}

void collisionCheckOne::RunCollisionCheck() {
    if (!kernel_) return;
    int count = static_cast<int>(sPos.size());
    kernel_->SetFloat("radius", radius);
    kernel_->SetFloat("rigidVelMagnitude", rigidVelMagnitude);
    kernel_->SetInt("trianglesCount", static_cast<int>(triangles.size() / 3));
    kernel_->SetInt("pointsCount", count);
    kernel_->SetVec4("rigidUp", engine::Vec4(rigidUp, 0));
    kernel_->SetVec4("rigidRight", engine::Vec4(rigidRight, 0));
    kernel_->SetVec4("rigidVelNorm", engine::Vec4(rigidVelNorm, 0));
    // One invocation a node: each walks the octree to its own leaf.
    kernel_->Dispatch((count + kGroupSize - 1) / kGroupSize);
    forceDirs.resize(sPos.size());
    forceP.resize(sPos.size());
    kernel_->Read("forceDirs", forceDirs.data(), forceDirs.size() * sizeof(Vec3));
    kernel_->Read("forceP", forceP.data(), forceP.size() * sizeof(Vec3));
    // The pushed positions replace the ones that were sent.
    kernel_->Read("sPos", sPos.data(), sPos.size() * sizeof(Vec3));
}

// Clearing `inited` turns `Tick` into a no-op until `init` succeeds again; `failed_` is kept.
void collisionCheckOne::ReleaseBuffers() {
    if (kernel_) kernel_->Release();
    kernel_.reset();
    inited = false;
}

void collisionCheckOne::OnDestroy() { ReleaseBuffers(); }
