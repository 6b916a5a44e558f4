/*
 * Dents vertices with a sine wave scaled by a height curve, in two ways that share the same
 * buffers, ranges and curve. `DeformMeshBySine` takes vertices from a caller, applies the role's
 * random settings, runs `SineWave` and returns the result. With `testing` on, `OnStart` takes the
 * object's mesh and each physics step runs `SineWave`, which then also writes to that mesh.
 * `SineWave` needs `originalVertices` and `ranges` filled first, which both ways do.
 */
#include "game/deform/sine_deformer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/owner/deformation_test.h"
#include "game/level/car_state/car_state_steps.h"
#include "game/level/config.h"

namespace {
constexpr float kRandomFrequency = -3.3f;  ///< radians per metre of every deformer but the body's and damage's
constexpr float kHardPeakLow = 1.3f, kHardPeakHigh = 1.6f;
constexpr int kCentreLow = -2, kCentreHigh = 5;  ///< the random peak offset from the middle, top excluded
constexpr float kBlendDone = 0.99f;

// A value of 1 in -1 to 3 gives t = 0.5. Dividing also accepts ends given in reverse order, and a
// range of zero width contains nothing, because t is then infinite or not a number.
bool Normalised(float value, float low, float high) {
    float t = (value - low) / (high - low);
    return t >= 0 && t <= 1;
}
}  // namespace

void SineDeformer::OnCreate() {
    if (manualIcenter && config::curcar >= 0 && static_cast<size_t>(config::curcar) < iCenters.size())
        icenter = iCenters[static_cast<size_t>(config::curcar)];
    // Only the four body flags keep a deformer out of `instance`; hood, roof and damage deformers
    // take it as well as their own slot. In each slot the one created last wins.
    if (!forBody && !forBodyMiddle && !forBodyBack && !forBodyHard) instance = this;
    if (forBody) instanceBody = this;
    if (forBodyMiddle) instanceBodyMidde = this;
    if (forBodyBack) instanceBodyBack = this;
    if (forHood) instanceHood = this;
    if (forHoodY) instanceHoodY = this;
    if (forRoof) instanceRoof = this;
    if (forRoofLeft) instanceRoofLeft = this;
    if (forBodyHard) instanceBodyHard = this;
    if (forDamageA) instanceDamageA = this;
    if (forDamageB) instanceDamageB = this;
}

void SineDeformer::OnStart() {
    if (!testing) return;
    // A flat curve of 1 gives the plain wave at full height when no profile was set.
    if (Refinecurve.keys.empty()) Refinecurve.keys = {{.time = 0, .value = 1}, {.time = 1, .value = 1}};
    deformingMesh = sineWave::OwnMeshOf(Owner());
    if (!deformingMesh) return;
    originalVertices = deformingMesh->positions;
    displacedVertices = originalVertices;
    timedDeformVertices = originalVertices;
    ranges.Read(originalVertices);
}

void SineDeformer::OnPhysicsStep() {
    if (testing && deformingMesh) SineWave();
}

// Without a damage owner the speed is 0, which makes the hood's peak 0 and leaves its vertices
// unmoved.
float SineDeformer::PreCrashSpeed() {
    deformationTest* owner = deformationTest::instance.Get();
    return owner ? owner->preCrashSpeed : 0;
}

void SineDeformer::renull() {
    originalVertices.clear();
    displacedVertices.clear();
    offsetMin = offsetMax = normalized = curveValue = 0;
    ranges = {};
}

std::vector<engine::Vec3> SineDeformer::DeformMeshBySine(const std::vector<engine::Vec3>& vertices) {
    // `ranges` only ever grows, so without this reset a former mesh's extent would stretch the
    // profile. It also empties the two buffers, so the argument must not be this object's own
    // `originalVertices` or `displacedVertices`.
    renull();
    if (!forBody && !forBodyMiddle && !forBodyBack && !forDamageA && !forDamageB) Frequency = kRandomFrequency;
    if (forHood) {
        randomizeCurvePeak();
        // No current car (a negative index) counts as car 0, and a car beyond the list gets factor
        // 1.
        size_t car = static_cast<size_t>(std::max(config::curcar, 0));
        float factor = car < coefMaximum.size() ? coefMaximum[car] : 1;
        PeakMultiplier = sineWave::HoodPeak(PreCrashSpeed(), factor);
    }
    if (forHoodY) randomizeCurvePeak();
    if (forBodyHard) {
        PeakMultiplier = engine::Random::Range(kHardPeakLow, kHardPeakHigh);
        // The flag is used up here: this call keeps the existing profile, and the next one
        // randomises again.
        if (forCollider)
            forCollider = false;
        else
            randomizeCurvePeak();
    }
    if (forDamageA || forDamageB) randomizeCurvePeak();
    originalVertices = vertices;
    displacedVertices = vertices;
    ranges.Read(originalVertices);
    SineWave();
    return displacedVertices;
}

void SineDeformer::randomizeCurvePeak() {
    // Damage deformers keep their configured frequency; the other roles that get here replace the
    // one set before.
    if (!forDamageA && !forDamageB) Frequency = engine::Random::Range(-1.0f, 1.0f);
    auto count = static_cast<int>(a.size());
    // With 11 points this is 5 plus -2 to 4, so the peak falls on points 3 to 9, clear of the end
    // points that `ProfileCurve` sets to 0.
    int centre = manualIcenter ? icenter : count / 2 + engine::Random::Range(kCentreLow, kCentreHigh);
    icenter = centre;
    a = sineWave::RandomProfile(count, centre, minMiddle, maxMiddle, dPeriod);
    Refinecurve = sineWave::ProfileCurve(a);
    randomizePeak = Refinecurve;
}

// The limits are written by `SineWave` under `manualOffset`; otherwise they keep their field
// values, and while both ends are 0 no vertex is inside.
bool SineDeformer::isInsideOfsset(engine::Vec3 p) const {
    return Normalised(p.x, offsetMinX, offsetMaxX) && Normalised(p.y, offsetMinY, offsetMaxY) &&
           Normalised(p.z, offsetMinZ, offsetMaxZ);
}

void SineDeformer::SineWave() {
    float low = 0, high = 0;
    bool along = ranges.Along(CurveInfluence, low, high);
    if (manualOffset) {
        if (along) {
            currentSmallest = low;
            currentLargest = high;
        }
        offsetMin = -minMax.x * currentSmallest;
        offsetMax = minMax.y * currentLargest;
        offsetMinX = -minMaxX.x * ranges.smallestX, offsetMaxX = minMaxX.y * ranges.largestX;
        offsetMinY = -minMaxY.x * ranges.smallestY, offsetMaxY = minMaxY.y * ranges.largestY;
        offsetMinZ = -minMaxZ.x * ranges.smallestZ, offsetMaxZ = minMaxZ.y * ranges.largestZ;
        currentSmallestX = ranges.smallestX, currentLargestX = ranges.largestX;
        currentSmallestY = ranges.smallestY, currentLargestY = ranges.largestY;
        currentSmallestZ = ranges.smallestZ, currentLargestZ = ranges.largestZ;
    } else if (along) {
        offsetMin = low;
        offsetMax = high;
    }
    // The damaged copy serves only if it matches the original vertex for vertex, since the result
    // goes back to the mesh by index.
    const std::vector<engine::Vec3>& source =
        useTestPicker && damagedVertices.size() == originalVertices.size() ? damagedVertices : originalVertices;
    displacedVertices.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        engine::Vec3 v = source[i];
        float t = (sineWave::Coordinate(v, CurveInfluence) - offsetMin) / (offsetMax - offsetMin);
        // -1 lies before time 0, where the curves built here have their first key.
        if (manualAllAxisSeparate && !isInsideOfsset(v)) t = -1;
        normalized = t;
        curveValue = Refinecurve.Evaluate(t);
        displacedVertices[i] =
            sineWave::Displace(v, curveValue, DeformAxis, PeakMultiplier, Frequency, Phaze, predictable);
    }
    if (!testing || !deformingMesh) return;
    if (useRuntimeDeformer) {
        // Blending stops advancing from 0.99 on. At speed 1 and steps of 0.02 s that takes about
        // 50 steps; a last step past 1 does no harm because `Blend` clamps.
        if (useSmoothChange && runtimeDeformVal < kBlendDone) {
            float dt = engine::Time::Delta();
            runtimeDeformVal = useDamp ? carState::SmoothDamp(runtimeDeformVal, 1, refDampN, dampN, dt)
                                       : runtimeDeformVal + dt * smoothSpeed;
            // The vertices above are already displaced, so this phase first shows in the next
            // step.
            if (AnimatePhaze) Phaze = runtimeDeformVal * AnimationSpeed;
        }
        timedDeformVertices.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i)
            timedDeformVertices[i] = sineWave::Blend(source[i], displacedVertices[i], runtimeDeformVal);
        deformingMesh->positions = timedDeformVertices;
    } else {
        deformingMesh->positions = displacedVertices;
    }
    deformingMesh->RecalculateNormals();
    deformingMesh->MarkChanged();
}

// Takes a copy, so later writes to the mesh do not change it. `SineWave` reads it only with
// `useTestPicker` on.
void SineDeformer::pickDamagedVertices() {
    if (auto* renderer = Owner().Get<engine::MeshRenderer>(); renderer && renderer->mesh)
        damagedVertices = renderer->mesh->positions;
}
