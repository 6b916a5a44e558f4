#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/special/tank/speed_curve.h"

namespace engine {
class Mesh;
}

/// Offsets a mesh's vertices along one axis by a curve of their height. In play only with `testing` on: at start,
/// and again at every physics step unless `isStatic`.
class CurveShapeDeformer : public engine::Component {
public:
    static inline engine::Ref<CurveShapeDeformer> instance;

    int DeformAxis = 1;      ///< offset axis: 0 x, 1 y, 2 z
    SpeedCurve Refinecurve;  ///< offset over the height, 0 at the lowest vertex and 1 at the highest
    float Multiplier = 1;    ///< metres at a curve value of 1
    bool RecalculateNormals = false;
    bool isStatic = false;
    bool testing = false;

    // Run-time state.
    std::shared_ptr<engine::Mesh> deformingMesh;
    std::vector<engine::Vec3> originalVertices, displacedVertices;
    float smallestY = 0, largestY = 0;

    /// The curve step over the current source vertices.
    void CurveUP();
    /// The given vertices offset by the curve, the height range widened by them.
    std::vector<engine::Vec3> DeformMeshByCurveShape(const std::vector<engine::Vec3>& vertices);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override;
    void OnPhysicsStep() override;
    void ReadHeights();
};
