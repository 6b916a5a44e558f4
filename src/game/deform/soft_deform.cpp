/*
 * Adds a sine dent to an already deformed shape and fades from the undamaged vertices to the
 * result. `assign` stores both shapes, measures the undamaged one and draws a new profile;
 * `SineWave` then computes the mesh for a given factor. `assign` must come first, because
 * `SineWave` writes as many positions as both shapes have, and that is none before it.
 */
#include "game/deform/soft_deform.h"

#include "engine/math/random.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

void softDeform::OnCreate() { deformingMesh = sineWave::OwnMeshOf(Owner()); }

void softDeform::renull() {
    originalVertices.clear();
    displacedVertices.clear();
    normalized = curveValue = 0;
    ranges = {};
}

void softDeform::assign(const std::vector<engine::Vec3>& source, const std::vector<engine::Vec3>& deformed) {
    if (Refinecurve.keys.empty()) Refinecurve.keys = {{.time = 0, .value = 1}, {.time = 1, .value = 1}};
    originalVertices = source;
    damagedVertices = deformed;
    displacedVertices = deformed;
    timedDeformVertices = source;
    // The ranges keep growing over repeated calls; `renull` in between starts them from 0 again.
    ranges.Read(originalVertices);
    randomizeCurvePeak();
}

void softDeform::randomizeCurvePeak() {
    auto count = static_cast<int>(a.size());
    int centre =
        manualIcenter
            ? icenter
            : static_cast<int>(engine::Random::Range(minMaxIcenter.x, minMaxIcenter.y) * static_cast<float>(count));
    // The draw is a share of the profile: 0.5 of 11 points is 5.5, cut to point 5.
    icenter = centre;
    a = sineWave::RandomProfile(count, centre, minMiddle, maxMiddle, dPeriod);
    Refinecurve = sineWave::ProfileCurve(a);
    randomizePeak = Refinecurve;
}

void softDeform::SineWave(float factor) {
    ranges.Along(CurveInfluence, offsetMin, offsetMax);
    size_t count = std::min(originalVertices.size(), damagedVertices.size());
    displacedVertices.resize(count);
    timedDeformVertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        engine::Vec3 v = damagedVertices[i];
        // Measured against the undamaged span, so a vertex pushed beyond it falls outside 0 to 1.
        normalized = (sineWave::Coordinate(v, CurveInfluence) - offsetMin) / (offsetMax - offsetMin);
        curveValue = Refinecurve.Evaluate(normalized);
        displacedVertices[i] = sineWave::Displace(v, curveValue, DeformAxis, PeakMultiplier, Frequency, Phaze, true);
    }
    // Set after the displacement, so the new phase acts from the next call on.
    if (AnimatePhaze) Phaze = AnimationSpeed * factor;
    for (size_t i = 0; i < count; ++i)
        timedDeformVertices[i] = sineWave::Blend(originalVertices[i], displacedVertices[i], factor);
    if (!deformingMesh) return;
    deformingMesh->positions = timedDeformVertices;
    deformingMesh->RecalculateNormals();
    deformingMesh->MarkChanged();
}
