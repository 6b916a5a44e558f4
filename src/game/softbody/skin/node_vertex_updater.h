#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine
class softCollisionChecker;
class springSoftness;

/// Moves every vertex by the displacements of the nodes within `influenceRadius` of it, each weighed by a linear
/// fall-off and all of a vertex's weights summing to one. It takes over from the `fastNode` of its object (whose
/// nodes it takes and which it switches off) and does its work inside the frame step.
class NodeVertexUpdater : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> nodes;
    engine::Ref<engine::MeshRenderer> meshFilter;
    float influenceRadius = 0.5f;  ///< metres
    std::shared_ptr<engine::Mesh> mesh;
    bool alwaysUpdate = true;  ///< also while the car touches nothing, when the part's spring net is loose or absent
    bool forceUpdate = false;  ///< every frame
    bool useSoftbody = false;

    /// Weight of node j for vertex i, row by row (vertex-major): V × N.
    const std::vector<float>& Weights() const { return weights; }
    bool Ready() const { return ready; }

private:
    void OnStart() override;
    void OnFrame() override;
    void SetUp();
    bool Wanted() const;

    std::vector<engine::Vec3> originalVertices;
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec3> initialNodePositions;
    std::vector<engine::Vec3> nodeDisplacements;
    std::vector<float> weights;
    bool assign = false;
    bool ready = false;
    float multiplier_ = 1;
    engine::Ref<softCollisionChecker> collisionChecker;
    engine::Ref<springSoftness> softness;
};

/// The vertices of one frame: each rest vertex plus the weighted node displacements.
struct UpdateVerticesJob {
    std::span<const engine::Vec3> originalVertices;
    std::span<engine::Vec3> vertices;
    std::span<const engine::Vec3> nodeDisplacements;
    std::span<const float> weights;
    int nodeCount = 0;

    void Execute(int i) const;
    /// Every vertex, in batches of 64.
    void Run() const;
};
