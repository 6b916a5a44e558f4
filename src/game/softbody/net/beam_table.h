#pragma once

// The net of one soft part as the car templates store it: a row of neighbours per node, with rest lengths, and the
// compressed form the solver sweeps.

#include <string>
#include <vector>

#include "engine/storage/record.h"

/// One beam row: the net indices of a node's neighbours.
struct bm {
    std::vector<int> b;
    void Fields(engine::Record& r) { r("b", b); }
};

/// One row of rest lengths, parallel to the `bm` row of the same index.
struct dst {
    std::vector<float> d;
    void Fields(engine::Record& r) { r("d", d); }
};

/// The beam table flattened into compressed rows: row k's entries are `beams[start[k] .. start[k] + size[k])`.
struct BeamRows {
    std::vector<int> beams;         ///< neighbour net indices of all rows, in row order
    std::vector<int> size;          ///< entries per row (0 for a row the table lacks)
    std::vector<int> start;         ///< index in `beams` of each row's first entry
    std::vector<float> restLength;  ///< metres, parallel to `beams`
    std::vector<int> nodeOfRow;     ///< net index to node index (`vertIndicesSorted`)

    /// One visit of a sweep: the beam between nodes `a` (its row's) and `b`.
    struct Visit {
        int a, b;
        float restLength;
    };
    /// The sweep's visits reordered for speed. A visit's depth is one more than that of the latest earlier visit
    /// that shares a node with it; taken by depth, neighbouring visits never share a node, so the processor
    /// overlaps them, while visits that share a node keep their order and a sweep ends on the same positions to
    /// the last bit.
    std::vector<Visit> schedule;

    int RowCount() const { return static_cast<int>(size.size()); }
};

/// Flattens an authored table for a net of `nodeCount` nodes. Rows beyond the table contribute no beams. Returns
/// false, with the reason in `problem`, for a table that breaks the net's invariants (a row and its rest lengths of
/// different lengths, an index outside the net, a row-to-node map of the wrong length); nothing is then built.
bool BuildBeamRows(const std::vector<bm>& beams, const std::vector<dst>& initDist,
                   const std::vector<int>& vertIndicesSorted, int nodeCount, BeamRows& rows, std::string* problem);
