#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
class MeshRenderer;
class MeshCollider;
class RigidBody;
class Transform;
}  // namespace engine
class softCollisionChecker;

/// The earlier mesh follower: every vertex weighs every node by the inverse distance to the power `weight`, with no
/// cut-off, and moves by their weighted displacements (no damage multiplier). It works only in a driving scene.
class fastNodeOld : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> controlPoints;
    engine::Ref<engine::MeshRenderer> filter;
    engine::Ref<engine::MeshCollider> filterCol;   ///< when set, its mesh is the one followed
    engine::Ref<engine::MeshCollider> filterCol2;  ///< receives the mesh on request and on repair
    std::shared_ptr<engine::Mesh> mesh;
    float weight = 5;  ///< exponent of the inverse-distance weights
    bool copyVertsInChildChild = false;
    bool noAttachFromChildren = false;
    engine::Ref<engine::RigidBody> rigid;
    bool updCol = false;
    bool upd = false, manualUpd = false;
    bool skinnedMesh = false;
    engine::Vec3 initSizesCoef{0};
    engine::Vec3 initSize{1};
    bool ignoreColSoft = false;
    bool shouldUpd = false;

    void repair();
    void overwriteCol2();
    /// Weight of node j for vertex i, vertex-major.
    const std::vector<float>& Weights() const { return vertexControlWeights; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

    std::vector<engine::Vec3> controlPointsOriginal;
    std::vector<engine::Vec3> originalVertices;
    std::vector<engine::Vec3> resultVerts;
    std::vector<engine::Vec3> computeVerts;
    std::vector<float> vertexControlWeights;
    std::vector<engine::Quat> controlPointRotations;
    std::vector<engine::Vec3> currentControlPoints;
    std::vector<engine::Vec3> restingIntraControlPointDisplacements;  ///< N × N: node j minus node i at start
    bool handleJob = false;
    bool initedJobs = false;
    engine::Ref<softCollisionChecker> collisionChecker;
};

/// One frame's vertices of a `fastNodeOld`.
struct fastNodeJobOld {
    const std::vector<engine::Vec3>* originalVerticesJ = nullptr;
    const std::vector<engine::Vec3>* currentControlPointsJ = nullptr;
    const std::vector<engine::Vec3>* controlPointsOriginalJ = nullptr;
    std::vector<engine::Vec3>* resultVertsJ = nullptr;
    const std::vector<float>* vertexControlWeightsJ = nullptr;

    void Execute(int i) const;
    void Run() const;
};
