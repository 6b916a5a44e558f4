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

/// Bends a mesh by a sine wave whose height follows a dent profile along one axis: with randomised profiles and
/// per-role settings it makes the dents of a car's body, hood, roof and damage variants. In play it only works with
/// `testing` on: then it takes its mesh at start and rewrites the wave at every physics step, blended in over time
/// with `useRuntimeDeformer`.
class SineDeformer : public engine::Component {
public:
    /// One per role, named at creation: `instance` for a deformer of none of the body roles.
    static inline engine::Ref<SineDeformer> instance, instanceBody, instanceBodyMidde, instanceBodyBack, instanceHood,
        instanceHoodY, instanceRoof, instanceRoofLeft, instanceBodyHard, instanceDamageA, instanceDamageB;

    int DeformAxis = 1;         ///< displaced axis: 0 x, 1 y, 2 z
    SpeedCurve Refinecurve;     ///< the profile along the influence axis
    int CurveInfluence = 1;     ///< axis the profile runs along; another value keeps the last range
    bool predictable = true;    ///< y displacement by the plain wave rather than by the profile-scaled phase
    float Frequency = 1.75f;    ///< radians per metre
    float Phaze = 1;            ///< radians
    float PeakMultiplier = 1;   ///< metres at a profile height of 1
    bool AnimatePhaze = false;  ///< the phase follows the blend-in factor
    float AnimationSpeed = 10;  ///< radians of phase at full blend

    bool forBody = false, forBodyMiddle = false, forBodyBack = false, forHood = false, forHoodY = false,
         forRoof = false, forRoofLeft = false, forBodyHard = false, forDamageA = false, forDamageB = false;
    bool forCollider = false;  ///< skip the next profile randomisation once

    std::vector<float> a = std::vector<float>(11, 0.0f);  ///< heights of the dent profile's points
    float minMiddle = 0.55f, maxMiddle = 0.8f;            ///< range of the peak's height
    float dPeriod = 0.3f;                                 ///< largest drop between neighbouring points
    int icenter = 0;                                      ///< the peak's point
    bool manualIcenter = false;                           ///< take the peak from `iCenters`
    SpeedCurve randomizePeak;                             ///< copy of the last randomised profile
    std::vector<float> coefMaximum;                       ///< per car: hood factor
    std::vector<int> iCenters;                            ///< per car: peak point

    bool manualOffset = false, manualAllAxisSeparate = false;
    float offsetMin = 0, offsetMax = 0;  ///< range of the influence axis in use
    engine::Vec2 minMax{1, 1};           ///< factors of the manual range
    float offsetMinX = 0, offsetMaxX = 0, offsetMinY = 0, offsetMaxY = 0, offsetMinZ = 0, offsetMaxZ = 0;
    engine::Vec2 minMaxX{1, 1}, minMaxY{1, 1}, minMaxZ{1, 1};

    bool testing = false;        ///< work at start and at every physics step
    bool useTestPicker = false;  ///< bend `damagedVertices` rather than the mesh's own
    bool useRuntimeDeformer = false;
    float runtimeDeformVal = 0;  ///< blend factor 0..1
    bool useSmoothChange = false;
    float smoothSpeed = 1;  ///< per second
    bool useDamp = false;
    float dampN = 0.3f;  ///< seconds
    float refDampN = 0;

    // Run-time state.
    std::shared_ptr<engine::Mesh> deformingMesh;
    std::vector<engine::Vec3> originalVertices, displacedVertices, damagedVertices, timedDeformVertices;
    float normalized = 0, curveValue = 0;
    sineWave::Ranges ranges;
    float currentSmallest = 0, currentLargest = 0, currentSmallestX = 0, currentLargestX = 0, currentSmallestY = 0,
          currentLargestY = 0, currentSmallestZ = 0, currentLargestZ = 0;

    /// The given vertices dented by the wave, after the role's randomisation.
    std::vector<engine::Vec3> DeformMeshBySine(const std::vector<engine::Vec3>& vertices);
    void randomizeCurvePeak();
    void SineWave();
    void resetRuntime() { runtimeDeformVal = 0; }
    void renull();
    void pickDamagedVertices();
    bool isInsideOfsset(engine::Vec3 p) const;
    /// km/h: the player's car's speed before the crash (its damage owner's), which the hood's dent grows with.
    static float PreCrashSpeed();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
};
