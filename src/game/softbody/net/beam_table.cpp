#include "game/softbody/net/beam_table.h"

#include <fmt/format.h>

bool BuildBeamRows(const std::vector<bm>& beams, const std::vector<dst>& initDist,
                   const std::vector<int>& vertIndicesSorted, int nodeCount, BeamRows& rows, std::string* problem) {
    auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    if (static_cast<int>(vertIndicesSorted.size()) != nodeCount)
        return fail(fmt::format("{} row-to-node entries for {} nodes", vertIndicesSorted.size(), nodeCount));
    for (int node : vertIndicesSorted)
        if (node < 0 || node >= nodeCount) return fail(fmt::format("row maps to node {} of {}", node, nodeCount));
    if (beams.size() > static_cast<size_t>(nodeCount) || initDist.size() < beams.size())
        return fail(
            fmt::format("{} beam rows and {} rest-length rows for {} nodes", beams.size(), initDist.size(), nodeCount));

    BeamRows built;
    built.size.assign(static_cast<size_t>(nodeCount), 0);
    built.start.assign(static_cast<size_t>(nodeCount), 0);
    built.nodeOfRow = vertIndicesSorted;
    for (size_t row = 0; row < static_cast<size_t>(nodeCount); ++row) {
        built.start[row] = static_cast<int>(built.beams.size());
        if (row >= beams.size()) continue;
        const std::vector<int>& neighbours = beams[row].b;
        const std::vector<float>& lengths = initDist[row].d;
        if (neighbours.size() != lengths.size())
            return fail(fmt::format("row {} has {} beams and {} rest lengths", row, neighbours.size(), lengths.size()));
        for (size_t i = 0; i < neighbours.size(); ++i) {
            if (neighbours[i] < 0 || neighbours[i] >= nodeCount)
                return fail(fmt::format("row {} links to row {} of {}", row, neighbours[i], nodeCount));
            built.beams.push_back(neighbours[i]);
            built.restLength.push_back(lengths[i]);
        }
        built.size[row] = static_cast<int>(neighbours.size());
    }
    rows = std::move(built);
    return true;
}
