#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/deform/sine_wave.h"
#include "game/special/tank/speed_curve.h"

namespace engine {
class Mesh;
}

/// The reduced twin of `SineDeformer`, blended in by a factor from outside: `assign` gives it the shape to start
/// from and the dented shape the wave runs over, and each `SineWave(factor)` writes the blend to the mesh.
class softDeform : public engine::Component {
public:
    int DeformAxis = 1;                                   ///< displaced axis: 0 x, 1 y, 2 z
    SpeedCurve Refinecurve;                               ///< the profile along the influence axis
    int CurveInfluence = 1;                               ///< axis the profile runs along
    float Frequency = 1.75f;                              ///< radians per metre
    float Phaze = 1;                                      ///< radians
    float PeakMultiplier = 1;                             ///< metres at a profile height of 1
    bool AnimatePhaze = false;                            ///< the next wave's phase follows the factor
    float AnimationSpeed = 10;                            ///< radians of phase at full blend
    std::vector<float> a = std::vector<float>(60, 0.0f);  ///< heights of the dent profile's points
    float minMiddle = 0.55f, maxMiddle = 0.8f;
    float dPeriod = 0.3f;  ///< largest drop between neighbouring points
    int icenter = 30;
    bool manualIcenter = false;
    engine::Vec2 minMaxIcenter{0.3f, 0.7f};  ///< range of the random peak, as shares of the profile
    SpeedCurve randomizePeak;

    // Run-time state.
    std::shared_ptr<engine::Mesh> deformingMesh;
    std::vector<engine::Vec3> originalVertices, displacedVertices, damagedVertices, timedDeformVertices;
    float normalized = 0, curveValue = 0, offsetMin = 0, offsetMax = 0;
    sineWave::Ranges ranges;

    void assign(const std::vector<engine::Vec3>& source, const std::vector<engine::Vec3>& deformed);
    void SineWave(float factor);
    void randomizeCurvePeak();
    void renull();

private:
    void OnCreate() override;
};
