/*
 * Checks the nets that NetAuthoring builds: how many nodes they have, which rows their beams join
 * and how long those beams are at rest. A net keeps its beams as one list of neighbours per row,
 * with the rest lengths in a parallel list, so a beam between two rows normally appears twice. The
 * helpers look for beams missing from one end and for lengths that differ between the ends. The
 * grid and the body are also passed to BuildBeamRows, which must accept them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/softbody/net/net_authoring.h"

using engine::Vec3;

namespace {

bool Lists(const AuthoredNet& net, int row, int other) {
    const auto& b = net.beams[static_cast<size_t>(row)].b;
    return std::find(b.begin(), b.end(), other) != b.end();
}

/// Beams whose other end does not list them back, as (row, neighbour) pairs.
std::vector<std::pair<int, int>> OneSided(const AuthoredNet& net) {
    std::vector<std::pair<int, int>> found;
    for (int row = 0; row < static_cast<int>(net.beams.size()); ++row)
        for (int other : net.beams[static_cast<size_t>(row)].b)
            if (!Lists(net, other, row)) found.emplace_back(row, other);
    return found;
}

// The return type is void because gtest's ASSERT macros need it. A failed one leaves this helper
// but not the calling test. A one-sided beam fails here, so this suits only nets whose beams are
// listed from both ends.
void ExpectSymmetricRestLengths(const AuthoredNet& net) {
    for (int row = 0; row < static_cast<int>(net.beams.size()); ++row) {
        const auto& b = net.beams[static_cast<size_t>(row)].b;
        for (size_t e = 0; e < b.size(); ++e) {
            const auto& back = net.beams[static_cast<size_t>(b[e])].b;
            // The same beam sits at another place in the neighbour's list, and that place, not e,
            // picks the neighbour's copy of the length.
            auto it = std::find(back.begin(), back.end(), row);
            ASSERT_NE(it, back.end()) << row << " -> " << b[e];
            EXPECT_FLOAT_EQ(net.initDist[static_cast<size_t>(row)].d[e],
                            net.initDist[static_cast<size_t>(b[e])].d[static_cast<size_t>(it - back.begin())]);
        }
    }
}

}  // namespace

TEST(NetAuthoring, AGridRowListsItsSurroundingCells) {
    AuthoredNet net = NetAuthoring::Grid(4, 1.0f);
    ASSERT_EQ(net.NodeCount(), 16);
    // Four nodes on a side leave three gaps, so a side of 1 m gives a third of a metre.
    EXPECT_NEAR(net.restLength, 1.0f / 3, 1e-6);
    struct Case {
        int row, neighbours;
    };
    // Corner rows have 3 neighbours, rows along an edge 5 and inner rows 8.
    for (Case c : {Case{0, 3}, Case{3, 3}, Case{12, 3}, Case{15, 3}, Case{1, 5}, Case{4, 5}, Case{7, 5}, Case{13, 5},
                   Case{5, 8}, Case{10, 8}})
        EXPECT_EQ(net.beams[static_cast<size_t>(c.row)].b.size(), static_cast<size_t>(c.neighbours)) << c.row;
    // Rows 3 and 4 follow each other in number but lie at opposite edges of the grid, so a plain
    // row - 1 would join them across the whole net.
    EXPECT_FALSE(Lists(net, 4, 3)) << "a left-edge row has no -1 neighbour";
    // The order counts too: the four straight neighbours (+4, -4, +1, -1) come first, then the
    // diagonals (+5, +3, -5, -3).
    EXPECT_EQ(net.beams[5].b, (std::vector<int>{9, 1, 6, 4, 10, 8, 0, 2}));
    // Net index x cell + n z cell: node 4 (i = 1, j = 0) stands for row 1.
    EXPECT_EQ(net.vertIndicesSorted[1], 4);
    BeamRows rows;
    std::string problem;
    EXPECT_TRUE(BuildBeamRows(net.beams, net.initDist, net.vertIndicesSorted, net.NodeCount(), rows, &problem))
        << problem;
}

TEST(NetAuthoring, EveryBeamOfTheSmallNetsIsListedFromBothEndsWithOneLength) {
    for (const AuthoredNet& net : {NetAuthoring::Grid(4, 0.8f), NetAuthoring::Fender(), NetAuthoring::Bumper(),
                                   NetAuthoring::SoftBox(), NetAuthoring::SmallSoftBox(Vec3(0))}) {
        EXPECT_TRUE(OneSided(net).empty());
        ExpectSymmetricRestLengths(net);
        for (const dst& row : net.initDist)
            for (float length : row.d) EXPECT_GT(length, 0.0f);
    }
    EXPECT_EQ(NetAuthoring::Fender().NodeCount(), 8);
    EXPECT_EQ(NetAuthoring::Bumper().NodeCount(), 14);
    EXPECT_EQ(NetAuthoring::Bumper().vertices[3].x, 0);
    EXPECT_EQ(NetAuthoring::SoftBox().NodeCount(), 26);
}

TEST(NetAuthoring, TheBodyHasSeventyFourNodesInLinesAndAFewOneSidedBeams) {
    float spacing = 0.5f;
    // Seven nodes on a side span six gaps, so a side of six spacings puts the nodes exactly one
    // spacing apart. The grid fills indices 0 to 48, and the nodes the body adds start at 49.
    AuthoredNet grid = NetAuthoring::Grid(7, spacing * 6);
    AuthoredNet body = NetAuthoring::Body(grid.vertices, spacing);
    ASSERT_EQ(body.NodeCount(), NetAuthoring::kBodyNodes);
    ASSERT_EQ(body.beams.size(), 74u);
    ASSERT_EQ(body.pointsLines.size(), 8u);
    EXPECT_EQ(body.pointsLines[0].size(), 9u) << "each strip is continued by two nodes";
    EXPECT_EQ(body.pointsLines[7].size(), 11u);
    // The front nodes continue the strips forward by one and two spacings.
    int centreLast = body.pointsLines[0][6];
    EXPECT_NEAR(body.vertices[49].z - body.vertices[static_cast<size_t>(centreLast)].z, spacing, 1e-5);
    EXPECT_NEAR(body.vertices[50].z - body.vertices[static_cast<size_t>(centreLast)].z, 2 * spacing, 1e-5);
    EXPECT_NEAR(body.vertices[49].x, 0, 1e-5) << "line 0 is the centre strip";
    // The first bottom node sits between the first nodes of lines 2 and 5.
    Vec3 expected = (body.vertices[35] + body.vertices[7]) * 0.5f;
    EXPECT_NEAR(glm::distance(body.vertices[63], expected), 0, 1e-5);

    BeamRows rows;
    std::string problem;
    // Beams listed from one end do not stop the rows from being built.
    EXPECT_TRUE(BuildBeamRows(body.beams, body.initDist, body.vertIndicesSorted, body.NodeCount(), rows, &problem))
        << problem;
    auto oneSided = OneSided(body);
    // Each pair reads as a row and a neighbour it lists that does not list it back: row 1 lists 3,
    // but row 3 does not list 1.
    for (auto pair : {std::pair{1, 3}, std::pair{5, 3}, std::pair{63, 2}, std::pair{73, 50}, std::pair{54, 50}})
        EXPECT_NE(std::find(oneSided.begin(), oneSided.end(), pair), oneSided.end()) << pair.first;
    EXPECT_LT(oneSided.size(), 20u);
}
