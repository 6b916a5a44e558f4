/*
 * Simulates ripples on a square grid stored row by row, point (x, z) at index z * cells + x.
 * PushRipples presses a hull's dent into the heights, StepRipples spreads and damps it, and
 * WriteRipples copies the result into a mesh. Both PushRipples and StepRipples leave the outermost
 * points alone, which is what keeps the rim at the zero it was created with.
 */
#include "game/world/water/ripple_field.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kCourant = 0.5f;   ///< share of the grid's stability limit a sub-step may take
constexpr int kMostSubSteps = 8;   ///< a long frame is not chased past this many sub-steps
constexpr float kMostCells = 513;  ///< grid points along a side at most, whatever a piece asks for
}  // namespace

// A side of 10 at spacing 0.5 gives 21 points. The division is cut to whole cells and capped,
// while the spacing stays as asked, so Side() can come out shorter than `side`. Unusable input
// becomes a flat grid of 3 by 3 points, 1 m apart.
RippleField::RippleField(float side, float gridSpacing) : spacing(gridSpacing) {
    float across = gridSpacing > 0 ? side / gridSpacing : 0;
    if (!std::isfinite(gridSpacing) || !(gridSpacing > 0) || !std::isfinite(across)) {
        spacing = 1;
        across = 0;
    }
    cells = static_cast<int>(std::clamp(across, 2.0f, kMostCells - 1.0f)) + 1;
    height.assign(static_cast<size_t>(cells * cells), 0);
    velocity.assign(height.size(), 0);
}

// Blends the four grid points round the position, first along x and then along z.
float RippleField::Sample(engine::Vec2 xz) const {
    if (cells < 2) return 0;
    float half = Side() / 2;
    float gx = (xz.x + half) / spacing, gz = (xz.y + half) / spacing;
    // Written as a negated test so that a NaN position also returns 0 before the casts below.
    if (!(gx >= 0 && gz >= 0 && gx <= static_cast<float>(cells - 1) && gz <= static_cast<float>(cells - 1))) return 0;
    // On the far edge the cell index steps back by one: with 21 points, gx = 20 gives x = 19 and
    // fx = 1, so x + 1 stays inside the grid.
    int x = std::min(static_cast<int>(gx), cells - 2), z = std::min(static_cast<int>(gz), cells - 2);
    float fx = gx - static_cast<float>(x), fz = gz - static_cast<float>(z);
    float near = At(x, z) + (At(x + 1, z) - At(x, z)) * fx;
    float far = At(x, z + 1) + (At(x + 1, z + 1) - At(x, z + 1)) * fx;
    return near + (far - near) * fz;
}

float RippleField::Largest() const {
    float largest = 0;
    for (float h : height) largest = std::max(largest, std::abs(h));
    return largest;
}

// Both arrays have to be cleared: leftover velocity would raise ripples again on the next step.
void RippleField::Flatten() {
    std::fill(height.begin(), height.end(), 0.0f);
    std::fill(velocity.begin(), velocity.end(), 0.0f);
}

void StepRipples(RippleField& field, const RippleSettings& settings, float seconds) {
    if (field.cells < 3 || !(seconds > 0) || !std::isfinite(seconds)) return;
    if (!(settings.waveSpeed > 0) || !std::isfinite(settings.waveSpeed)) return;
    // Explicit waves on a grid stay stable while c·dt/h stays under 1/√2.
    float stable = kCourant * field.spacing / settings.waveSpeed;
    // With spacing 0.5 and wave speed 3.2, `stable` is about 0.078 s, so 0.1 s takes two sub-steps
    // of 0.05. A full second would want 13; it gets 8 of 0.078 s, and the remaining time is
    // dropped to keep the grid stable.
    float wanted = std::ceil(seconds / stable);
    int steps = wanted >= kMostSubSteps ? kMostSubSteps : std::max(1, static_cast<int>(wanted));
    float dt = std::min(seconds / static_cast<float>(steps), stable);
    float stiffness = settings.waveSpeed * settings.waveSpeed / (field.spacing * field.spacing);
    int n = field.cells;
    float rimCells = settings.rimWidth / field.spacing;
    // Compared as a float before the cast, so a huge rim cannot overflow the integer. The rim is
    // at least one cell, which also avoids dividing by zero below.
    int rim = rimCells >= static_cast<float>(n) ? n : (rimCells >= 1 ? static_cast<int>(rimCells) : 1);
    for (int step = 0; step < steps; ++step) {
        for (int z = 1; z < n - 1; ++z) {
            int fromRim = std::min(z, n - 1 - z);
            for (int x = 1; x < n - 1; ++x) {
                size_t i = static_cast<size_t>(z * n + x);
                // Neighbours minus four times the point itself: positive in a trough, so it pulls
                // the water up, and negative on a crest.
                float around = field.height[i - 1] + field.height[i + 1] + field.height[i - static_cast<size_t>(n)] +
                               field.height[i + static_cast<size_t>(n)] - 4 * field.height[i];
                // Cells to the nearest side. With a rim of 5 cells, damping is 10.6 times as
                // strong at edge 1 and normal from edge 5 inwards.
                float edge = static_cast<float>(std::min(fromRim, std::min(x, n - 1 - x)));
                // Near the rim the water takes the ripple's energy, so it is not thrown back from the seam.
                float absorb = edge < static_cast<float>(rim) ? 1 + 12 * (1 - edge / static_cast<float>(rim)) : 1;
                field.velocity[i] += stiffness * around * dt;
                // The floor at zero keeps strong damping over a long step from reversing the
                // velocity.
                field.velocity[i] *= std::max(0.0f, 1 - settings.damping * absorb * dt);
            }
        }
        // Heights move in a pass of their own, so that every velocity above was computed from the
        // same, unmoved surface.
        for (size_t i = 0; i < field.height.size(); ++i) field.height[i] += field.velocity[i] * dt;
    }
}

// Sets a depth rather than adding one, so repeated pushes at the same spot and speed do not dig
// deeper. The sign of `speed` does not matter.
void PushRipples(RippleField& field, engine::Vec2 xz, float radius, float speed, float depthPerSpeed, float deepest) {
    if (field.cells < 3 || !(radius > 0) || !std::isfinite(xz.x) || !std::isfinite(xz.y)) return;
    float depth = std::min(deepest, depthPerSpeed * std::abs(speed));
    float half = field.Side() / 2;
    int n = field.cells;
    // Grid indices of the hull's square, clamped before they become integers: a hull far off touches nothing.
    auto index = [&](float metres) {
        return static_cast<int>(std::clamp((metres + half) / field.spacing, -1.0f, static_cast<float>(n)));
    };
    int from = index(xz.x - radius), to = index(xz.x + radius) + 1;
    int fromZ = index(xz.y - radius), toZ = index(xz.y + radius) + 1;
    for (int z = std::max(1, fromZ); z <= std::min(n - 2, toZ); ++z)
        for (int x = std::max(1, from); x <= std::min(n - 2, to); ++x) {
            engine::Vec2 at(static_cast<float>(x) * field.spacing - half, static_cast<float>(z) * field.spacing - half);
            float reach = glm::length(at - xz) / radius;
            if (reach >= 1) continue;
            // A smooth bowl: 1 at the hull's centre, 0.5 at half the radius and 0 at its edge, so
            // the dent has no step.
            float shape = 0.5f + 0.5f * std::cos(reach * 3.14159265f);
            auto i = static_cast<size_t>(z * n + x);
            // The hull holds the water down where it sits; what it held springs back as it moves on.
            field.height[i] = std::min(field.height[i], -depth * shape);
            // Cancels upward motion under the hull but keeps water that is already sinking.
            field.velocity[i] = std::min(field.velocity[i], 0.0f);
        }
}

// Only y and the normals are written; x and z must already match the grid. A mesh with another
// number of points is left untouched.
void WriteRipples(const RippleField& field, RippleMeshData mesh) {
    int n = field.cells;
    if (!mesh.positions || !mesh.normals || mesh.positions->size() != static_cast<size_t>(n * n)) return;
    mesh.normals->resize(mesh.positions->size());
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            auto i = static_cast<size_t>(z * n + x);
            (*mesh.positions)[i].y = field.height[i];
            // Height differences across both neighbours give the slope, and a flat surface gives
            // the normal (0, 1, 0). At the border the point itself replaces the missing neighbour,
            // so no index leaves the grid.
            float dx = field.At(std::min(x + 1, n - 1), z) - field.At(std::max(x - 1, 0), z);
            float dz = field.At(x, std::min(z + 1, n - 1)) - field.At(x, std::max(z - 1, 0));
            (*mesh.normals)[i] = glm::normalize(engine::Vec3(-dx, 2 * field.spacing, -dz));
        }
}
