/*
 * Works out where an impact leaves the vertices of a prop. Run shares the indices out in batches,
 * and Execute pushes one vertex along the dent direction, then adds the noise ripple if the prop
 * has no collider. An index reads its own input element and writes its own output element, so
 * batches may finish in any order without locks. The input must be at least as long as the output,
 * because the count is taken from the output.
 */
#include "game/damage/props/damage_calculation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/parallel.h"

static constexpr float kLeastDentRadius = 0.1f;  ///< metres
static constexpr float kNoiseScale = 5;          ///< ripples per metre of the prop's frame
static constexpr float kRippleReach = 3;         ///< the ripple reaches this many dent radii
static constexpr int kBatch = 256;               ///< vertices a worker takes at a time

const int DamageCalculation::Perm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

float DamageCalculation::Weight(engine::Vec3 controlVertex, engine::Vec3 originalVertex, float radius) {
    float d = glm::distance(originalVertex, controlVertex);
    // At the very edge the weight is still exp(-0.5), about 0.61, so a dent ends in a step instead
    // of fading to nothing. The radius must be above zero, or a vertex right at the point would
    // divide 0 by 0; DentRadius sees to that.
    return d > radius ? 0 : std::exp(-d * d / (2 * radius * radius));
}

// Runs from 0 to 1 with no slope at either end, so that neighbouring noise cells join without a
// seam; 0.5 gives 0.125 * (0.5 * -12 + 10) = 0.5.
float DamageCalculation::Fade(float t) { return t * t * t * (t * (6 * t - 15) + 10); }

// The mask also wraps sums such as P(X) + Y + 1, which can reach 511, back into the table.
int DamageCalculation::P(int i) { return Perm[static_cast<unsigned>(i) & 255u]; }

float DamageCalculation::Grad(int hash, float x, float y) {
    float a = (hash & 2) ? y : x;
    float b = (hash & 2) ? -x : y;
    return ((hash & 1) ? -a : a) + b;
}

/// The lattice cell of a finite coordinate, 0..255.
static int Cell(float floored) {
    float cell = std::fmod(floored, 256.0f);  // exact, and defined however large the coordinate
    // The remainder keeps the sign of the coordinate: -3 stays -3 and becomes cell 253 here, so
    // the lattice runs on evenly through zero.
    if (cell < 0) cell += 256;
    return static_cast<int>(cell) & 255;
}

float DamageCalculation::PerlinNoise(float x, float y) {
    // A coordinate that is no number would make every vertex it reaches no number either.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    float fx0 = std::floor(x), fy0 = std::floor(y);
    int X = Cell(fx0), Y = Cell(fy0);
    float fx = x - fx0, fy = y - fy0;
    float u = Fade(fx), v = Fade(fy);
    int A = P(X) + Y, B = P(X + 1) + Y;
    float g00 = Grad(P(A), fx, fy), g10 = Grad(P(B), fx - 1, fy);
    float g01 = Grad(P(A + 1), fx, fy - 1), g11 = Grad(P(B + 1), fx - 1, fy - 1);
    float bottom = g00 + u * (g10 - g00), top = g01 + u * (g11 - g01);
    return bottom + v * (top - bottom);
}

float DamageCalculation::DentRadius() const {
    float radius = 0.5f * impactVelocity;
    // A NaN fails every comparison, so it needs its own test to end up at the maximum.
    if (std::isnan(radius) || radius > maxRadius) radius = maxRadius;
    // Applied last, so the least radius wins even over a smaller `maxRadius`.
    return std::max(radius, kLeastDentRadius);
}

void DamageCalculation::Execute(int i) const {
    const auto at = static_cast<size_t>(i);
    engine::Vec3 p = OriginalVerties[at];
    const float r = DentRadius();
    const float d = glm::distance(impactPoint, p);
    // The second term limits only very slow hits: with the strength at 0.1 and a speed of 0.4, the
    // radius is 0.2 and the push at most 0.08.
    if (d < r) p += normal * std::min(deformationStrength, r * impactVelocity) * Weight(impactPoint, p, r);
    if (!collider) {
        // Measured from the vertex as already dented; the tripled radius widens the bell as well
        // as its cut-off.
        const float w = Weight(impactPoint, p, kRippleReach * r);
        // One noise value goes to all three axes, so the ripple shifts vertices along the frame's
        // diagonal, whatever the dent direction.
        p += engine::Vec3(PerlinNoise(p.x * kNoiseScale, p.z * kNoiseScale) * noizeSize * w);
    }
    NewVerties[at] = p;
}

void DamageCalculation::Run() const {
    engine::ParallelFor(0, static_cast<int>(NewVerties.size()), kBatch, [this](int begin, int end) {
        for (int i = begin; i < end; ++i) Execute(i);
    });
}
