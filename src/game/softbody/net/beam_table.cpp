/*
 * Turns the authored neighbour lists into flat rows and a visiting order for the solver.
 * `BuildBeamRows` checks every index before `ScheduleVisits` uses it to address its arrays, and
 * hands over the result only when all of it is complete.
 */
#include "game/softbody/net/beam_table.h"

#include <fmt/format.h>

#include <algorithm>

/// Orders the sweep's visits by their depth in the chains of visits that share a node (stable within a depth).
static void ScheduleVisits(BeamRows& rows, int nodeCount) {
    std::vector<BeamRows::Visit> visits;
    std::vector<int> depth;
    // Depth of the last visit that touched each node; 0 means none has yet.
    std::vector<int> lastDepthOfNode(static_cast<size_t>(nodeCount), 0);
    for (int row = 0; row < rows.RowCount(); ++row) {
        int a = rows.nodeOfRow[static_cast<size_t>(row)];
        int first = rows.start[static_cast<size_t>(row)];
        for (int entry = first; entry < first + rows.size[static_cast<size_t>(row)]; ++entry) {
            int b = rows.nodeOfRow[static_cast<size_t>(rows.beams[static_cast<size_t>(entry)])];
            // Visits (0,1), (1,2), (3,4) get depths 1, 2, 1 and are taken as (0,1), (3,4), (1,2).
            // The second shares node 1 with the first, so it must stay behind it; the third is
            // independent and can move forward.
            int level = 1 + std::max(lastDepthOfNode[static_cast<size_t>(a)], lastDepthOfNode[static_cast<size_t>(b)]);
            lastDepthOfNode[static_cast<size_t>(a)] = lastDepthOfNode[static_cast<size_t>(b)] = level;
            visits.push_back({a, b, rows.restLength[static_cast<size_t>(entry)]});
            depth.push_back(level);
        }
    }
    std::vector<size_t> order(visits.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Two visits that share a node always differ in depth, so sorting by depth cannot swap them.
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return depth[x] < depth[y]; });
    rows.schedule.clear();
    for (size_t i : order) rows.schedule.push_back(visits[i]);
}

bool BuildBeamRows(const std::vector<bm>& beams, const std::vector<dst>& initDist,
                   const std::vector<int>& vertIndicesSorted, int nodeCount, BeamRows& rows, std::string* problem) {
    auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    // A negative `nodeCount` fails here too, before the casts to `size_t` below.
    if (static_cast<int>(vertIndicesSorted.size()) != nodeCount)
        return fail(fmt::format("{} row-to-node entries for {} nodes", vertIndicesSorted.size(), nodeCount));
    for (int node : vertIndicesSorted)
        if (node < 0 || node >= nodeCount) return fail(fmt::format("row maps to node {} of {}", node, nodeCount));
    // The table may have fewer rows than the net, but each row it has needs a row of rest lengths;
    // surplus rest-length rows are ignored.
    if (beams.size() > static_cast<size_t>(nodeCount) || initDist.size() < beams.size())
        return fail(
            fmt::format("{} beam rows and {} rest-length rows for {} nodes", beams.size(), initDist.size(), nodeCount));

    // Built aside, so a failure halfway leaves the caller's `rows` untouched.
    BeamRows built;
    built.size.assign(static_cast<size_t>(nodeCount), 0);
    built.start.assign(static_cast<size_t>(nodeCount), 0);
    built.nodeOfRow = vertIndicesSorted;
    for (size_t row = 0; row < static_cast<size_t>(nodeCount); ++row) {
        // Set even for rows the table lacks, so that every row has a valid empty range. Rows of 2,
        // 0 and 3 neighbours in a net of four give starts 0, 2, 2, 5 and sizes 2, 0, 3, 0.
        built.start[row] = static_cast<int>(built.beams.size());
        if (row >= beams.size()) continue;
        const std::vector<int>& neighbours = beams[row].b;
        const std::vector<float>& lengths = initDist[row].d;
        if (neighbours.size() != lengths.size())
            return fail(fmt::format("row {} has {} beams and {} rest lengths", row, neighbours.size(), lengths.size()));
        for (size_t i = 0; i < neighbours.size(); ++i) {
            // Neighbours are row indices, which the solver later maps to nodes, so they are
            // checked against the row count; that equals `nodeCount`.
            if (neighbours[i] < 0 || neighbours[i] >= nodeCount)
                return fail(fmt::format("row {} links to row {} of {}", row, neighbours[i], nodeCount));
            built.beams.push_back(neighbours[i]);
            built.restLength.push_back(lengths[i]);
        }
        built.size[row] = static_cast<int>(neighbours.size());
    }
    ScheduleVisits(built, nodeCount);
    rows = std::move(built);
    return true;
}
