/*
 * Keeps the source vertices apart from the displaced ones and rebuilds the latter from the curve,
 * either for the component's own mesh or for a caller's vertex list. The height range must be read
 * before the curve is applied.
 */
#include "game/deform/curve_shape_deformer.h"

#include <algorithm>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/deform/sine_wave.h"

void CurveShapeDeformer::OnStart() {
    if (!testing) return;
    if (Refinecurve.keys.empty()) Refinecurve.keys = {{.time = 0, .value = 0}, {.time = 1, .value = 0.5f}};
    deformingMesh = sineWave::OwnMeshOf(Owner());
    if (!deformingMesh) return;
    originalVertices = deformingMesh->positions;
    displacedVertices = originalVertices;
    ReadHeights();
    CurveUP();
}

void CurveShapeDeformer::OnPhysicsStep() {
    if (testing && !isStatic && deformingMesh) CurveUP();
}

void CurveShapeDeformer::ReadHeights() {
    // The range starts at 0..0 and only widens, so it takes in height 0: vertices from 1 to 3 give
    // 0..3.
    for (engine::Vec3 v : originalVertices) {
        smallestY = std::min(smallestY, v.y);
        largestY = std::max(largestY, v.y);
    }
}

void CurveShapeDeformer::CurveUP() {
    displacedVertices.resize(originalVertices.size());
    float span = largestY - smallestY;
    for (size_t i = 0; i < originalVertices.size(); ++i) {
        // Starting from the source each time keeps repeated physics steps from adding up.
        engine::Vec3 v = originalVertices[i];
        float d = Refinecurve.Evaluate(span != 0 ? (v.y - smallestY) / span : 0) * Multiplier;
        if (DeformAxis == 0)
            v.x += d;
        else if (DeformAxis == 2)
            v.z += d;
        else
            v.y += d;
        displacedVertices[i] = v;
    }
    if (!testing || !deformingMesh) return;
    deformingMesh->positions = displacedVertices;
    if (RecalculateNormals) deformingMesh->RecalculateNormals();
    deformingMesh->MarkChanged();
}

std::vector<engine::Vec3> CurveShapeDeformer::DeformMeshByCurveShape(const std::vector<engine::Vec3>& vertices) {
    // These replace the stored source, so later steps work from them too; with `testing` on, the
    // result also goes to `deformingMesh`.
    originalVertices = vertices;
    ReadHeights();
    CurveUP();
    return displacedVertices;
}
