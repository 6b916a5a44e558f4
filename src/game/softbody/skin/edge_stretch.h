#pragma once

// How far a drawn mesh is drawn out: sheet steel bends and creases but hardly stretches, so a triangle edge much
// longer than it was at rest shows a panel that reads as cloth.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vector.h"

/// The distinct edges of a mesh with their lengths at rest, kept to ask again and again how far the mesh is drawn out.
struct MeshEdges {
    struct Edge {
        uint32_t a, b;
        float restLength;  ///< metres
    };
    std::vector<Edge> edges;

    /// Adds the edges of `triangles` (index triples into `rest`), each once however many triangles share it. Edges
    /// shorter than a tenth of a millimetre at rest (welded seams) say nothing about stretch and are left out.
    void Add(std::span<const engine::Vec3> rest, std::span<const uint32_t> triangles);
    /// Whether an edge is longer in `now` than `ratio` times its rest length (edges past the end of `now` are not).
    bool AnyLongerThan(std::span<const engine::Vec3> now, float ratio) const;
};

/// The ratio of each triangle edge's length now to its length at rest, one entry per distinct edge of the mesh.
struct EdgeStretch {
    std::vector<float> ratios;

    /// Adds the edges of `triangles` (index triples into both position lists), as `MeshEdges` finds them.
    void Add(std::span<const engine::Vec3> rest, std::span<const engine::Vec3> now,
             std::span<const uint32_t> triangles);
    /// Adds the ratios another measure took.
    void Add(const EdgeStretch& other);

    /// The ratio that `share` (0..1) of the edges do not exceed, by the nearest rank; 1 with no edges.
    float Percentile(float share) const;
    /// The largest ratio; 1 with no edges.
    float Largest() const;
};
