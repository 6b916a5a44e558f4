#pragma once

#include <vector>

#include "engine/math/vector.h"

/// The heights of a square patch of water surface on a grid, moved by the damped wave equation. Its rim is held
/// flat, so a patch always meets the still tiles round it without a step.
struct RippleField {
    int cells = 0;                ///< grid points along each side
    float spacing = 0;            ///< metres between grid points
    std::vector<float> height;    ///< metres above the still surface, row by row (x fastest)
    std::vector<float> velocity;  ///< metres per second

    RippleField() = default;
    RippleField(float side, float spacing);

    float Side() const { return static_cast<float>(cells - 1) * spacing; }
    float At(int x, int z) const { return height[static_cast<size_t>(z * cells + x)]; }
    /// The height under the patch-local point `xz` (the patch's centre is the origin), 0 off the patch.
    float Sample(engine::Vec2 xz) const;
    /// The largest height either way: how much there is left to see.
    float Largest() const;
    void Flatten();
};

/// How the water's surface carries a ripple.
struct RippleSettings {
    float waveSpeed = 3.2f;  ///< m/s a ripple runs out
    float damping = 0.9f;    ///< per second of the ripples' speed lost
    float rimWidth = 2.5f;   ///< metres along the rim over which ripples fade out instead of bouncing back
};

/// Advances `field` by `seconds`, in as many stable sub-steps as the grid needs.
void StepRipples(RippleField& field, const RippleSettings& settings, float seconds);

/// Pushes the surface down under a round hull of `radius` metres at patch-local `xz`, moving at `speed` m/s: the
/// hull's bow wave and the trough in its wake, `depthPerSpeed` metres deep per m/s, no deeper than `deepest`.
void PushRipples(RippleField& field, engine::Vec2 xz, float radius, float speed, float depthPerSpeed, float deepest);

/// Writes `field` into the heights and normals of a grid mesh of the same points, laid out as the field is.
struct RippleMeshData {
    std::vector<engine::Vec3>* positions;
    std::vector<engine::Vec3>* normals;
};
void WriteRipples(const RippleField& field, RippleMeshData mesh);
