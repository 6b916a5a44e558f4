#pragma once

// A car's painted panels are one outer skin, cut at the seams: at rest every panel's vertices lie on or outside every
// other panel. Sheet steel folds and stacks in a crash, but it never passes through the panel beside it, so a vertex
// of one panel that has come to lie behind another's skin shows two panels drawn through each other.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"

/// The drawn skins of several panels in one frame, to ask how far a point of one of them lies behind the others.
class PanelSkins {
public:
    /// Adds panel `panel`'s triangles (index triples into `positions`, wound with their front outward).
    void Add(int panel, std::span<const engine::Vec3> positions, std::span<const uint32_t> triangles);

    /// How deep `point`, a vertex of panel `own`, lies behind another panel: of the other panels' nearest triangles
    /// within `kReach` that have the point's foot on their face, the nearest one's, when the point lies behind it by
    /// more than `kTolerance`; else 0.
    float DepthBehind(int own, engine::Vec3 point) const { return Behind(own, point).depth; }
    /// The same, with the panel it lies behind (-1 for none).
    struct Place {
        float depth = 0;
        int panel = -1;
    };
    Place Behind(int own, engine::Vec3 point) const;

    static constexpr float kReach = 0.3f;       ///< metres behind a skin that still count as behind it
    static constexpr float kTolerance = 0.01f;  ///< metres behind a skin that a dent at a seam may leave

private:
    struct Triangle {
        engine::Vec3 a, b, c;
        engine::Vec3 normal;  ///< unit, outward
        int panel;
    };
    std::vector<Triangle> triangles_;
    std::unordered_map<uint64_t, std::vector<uint32_t>>
        cells_;  ///< triangles by the cells of kReach their bounds touch
};

/// How many of a panel's vertices lie behind another panel, and the deepest, metres.
struct PanelPassThrough {
    int vertices = 0;
    float deepest = 0;

    void Add(float depthBehind);
    void Add(const PanelPassThrough& other);
};
