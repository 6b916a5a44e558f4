/*
 * Turns hand-written tables and simple rules into finished nets: node positions, a map from net
 * index to node index, beam rows and the rest length of every beam. Each public builder fills an
 * `AuthoredNet` in that order and hands it to `Finish`, which measures the lengths last because
 * they depend on the other three. Beam rows and the neighbours in them are net indices, while
 * `pointsLines` holds node indices; the two differ inside a grid and agree wherever the map is the
 * identity. No state is kept between calls.
 */
#include "game/softbody/net/net_authoring.h"

#include <cmath>

using engine::Vec3;

namespace NetAuthoring {

namespace {

/// Neighbour rows written out as the authoring tables give them: row r lists `table[r]`.
std::vector<bm> Rows(std::initializer_list<std::initializer_list<int>> table) {
    std::vector<bm> rows;
    for (auto row : table) rows.push_back({std::vector<int>(row)});
    return rows;
}

// Adds to whatever the row already holds and grows the table when the row is new: after the 49
// grid rows of `Body`, a call for row 49 makes the table 50 long. Duplicates are not filtered, so
// a neighbour named twice would become two beams.
void Append(std::vector<bm>& beams, int row, std::initializer_list<int> neighbours) {
    if (beams.size() <= static_cast<size_t>(row)) beams.resize(static_cast<size_t>(row) + 1);
    auto& list = beams[static_cast<size_t>(row)].b;
    list.insert(list.end(), neighbours.begin(), neighbours.end());
}

std::vector<int> Identity(int count) {
    std::vector<int> map(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) map[static_cast<size_t>(i)] = i;
    return map;
}

// Must come after the last node and beam, since `initDist` is measured from them and has to match
// `beams` entry for entry. The side is rounded down: 49 nodes give 7, the 26 of a soft box give 5
// and the 74 of the body give 8. The spacing is the z step from node 0 to node 1, so a net whose
// first two nodes share a z gets 0.
AuthoredNet Finish(AuthoredNet net) {
    net.initDist = RestLengths(net.beams, net.vertIndicesSorted, net.vertices);
    net.sqrtVertCount = static_cast<int>(std::floor(std::sqrt(static_cast<double>(net.NodeCount()))));
    if (net.NodeCount() > 1) net.restLength = std::fabs(net.vertices[1].z - net.vertices[0].z);
    return net;
}

/// Two rows of nodes across a fender or bumper: x = -sizeX / 2 + 0.35 + sizeX / 10 per column, y = +-0.1.
std::vector<Vec3> TwoRows(int columns, float sizeX) {
    // The row at y = 0.1 takes indices 0 to columns - 1 and the row at y = -0.1 follows, so node c
    // faces node c + columns. With sizeX = 1.8 the columns start at x = -0.55 and lie 0.18 apart.
    // The beam tables of the fender and bumper rely on this numbering.
    std::vector<Vec3> nodes;
    for (float y : {0.1f, -0.1f})
        for (int column = 0; column < columns; ++column)
            nodes.push_back({-sizeX / 2 + 0.35f + (sizeX / 10) * static_cast<float>(column), y, 0});
    return nodes;
}

}  // namespace

std::vector<bm> GridBeams(int n, int count) {
    std::vector<bm> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The range tests alone do not stop a row from wrapping round to the next. With n = 7 and
        // 49 nodes, i = 42 gives i + n - 1 = 48, a valid index but the far end of the same row;
        // the left edge flag keeps it out. Corner 0 ends up with 7, 1 and 8.
        bool notRightEdge = (i + 1) % n != 0;
        bool notLeftEdge = i % n != 0;
        std::vector<int>& b = rows[static_cast<size_t>(i)].b;
        if (i + n < count) b.push_back(i + n);
        if (i - n >= 0) b.push_back(i - n);
        if (notRightEdge && i + 1 < count) b.push_back(i + 1);
        if (notLeftEdge) b.push_back(i - 1);
        if (notRightEdge && i + n + 1 < count) b.push_back(i + n + 1);
        if (notLeftEdge && i + n - 1 < count) b.push_back(i + n - 1);
        if (notLeftEdge && i - n - 1 >= 0) b.push_back(i - n - 1);
        if (notRightEdge && i - n + 1 >= 0) b.push_back(i - n + 1);
    }
    return rows;
}

std::vector<int> SortByCell(const std::vector<Vec3>& vertices, int side, float restLength) {
    std::vector<int> sorted(vertices.size(), 0);
    for (size_t node = 0; node < vertices.size(); ++node) {
        auto cell = [&](float offset) {
            // Comes to side / 2 + offset / restLength, cut to a whole number. For seven nodes
            // centred on zero the offsets run from -3 to 3 spacings, giving 0.5 to 6.5 and so
            // cells 0 to 6. Nodes sit mid-cell, which leaves half a cell of room for rounding.
            return static_cast<int>((restLength * static_cast<float>(side) * 0.5f + offset) / restLength);
        };
        int k = cell(vertices[node].x) + side * cell(vertices[node].z);
        // A node whose cell falls outside the table is left out, a later node in the same cell
        // replaces the earlier one, and a cell nobody claims keeps node 0.
        if (k >= 0 && static_cast<size_t>(k) < sorted.size()) sorted[static_cast<size_t>(k)] = static_cast<int>(node);
    }
    return sorted;
}

// `d[k]` of a row is the length of the beam to `b[k]` of that row, so the two lists must stay in
// step. The row number and the neighbours both go through `vertIndicesSorted` before positions are
// read; every index must therefore be within the map.
std::vector<dst> RestLengths(const std::vector<bm>& beams, const std::vector<int>& vertIndicesSorted,
                             const std::vector<Vec3>& positions) {
    std::vector<dst> lengths(beams.size());
    for (size_t row = 0; row < beams.size(); ++row) {
        const Vec3& a = positions[static_cast<size_t>(vertIndicesSorted[row])];
        for (int other : beams[row].b)
            lengths[row].d.push_back(
                glm::distance(a, positions[static_cast<size_t>(vertIndicesSorted[static_cast<size_t>(other)])]));
    }
    return lengths;
}

AuthoredNet Grid(int blockSize, float width) {
    AuthoredNet net;
    // There is one gap fewer than there are nodes, so `blockSize` has to be at least 2. Seven
    // nodes over 1.8 metres lie 0.3 apart, from -0.9 to 0.9.
    float spacing = width / static_cast<float>(blockSize - 1);
    for (int i = 0; i < blockSize; ++i)
        for (int j = 0; j < blockSize; ++j)
            net.vertices.push_back(
                {spacing * static_cast<float>(i) - width / 2, 0, spacing * static_cast<float>(j) - width / 2});
    // Nodes are made with z running fastest, but net indices have x running fastest, so the map
    // swaps the two: in a grid of seven, node 1 (x cell 0, z cell 1) becomes net index 7.
    net.vertIndicesSorted = SortByCell(net.vertices, blockSize, spacing);
    net.beams = GridBeams(blockSize, blockSize * blockSize);
    for (int i = 0; i < blockSize; ++i) {
        std::vector<int> line;
        line.reserve(static_cast<size_t>(blockSize));
        for (int j = 0; j < blockSize; ++j) line.push_back(i * blockSize + j);
        net.pointsLines.push_back(line);
    }
    return Finish(std::move(net));
}

AuthoredNet Fender(float sizeX) {
    AuthoredNet net;
    net.vertices = TwoRows(4, sizeX);
    net.vertIndicesSorted = Identity(8);
    // Each node is tied to its neighbours in its own row and to the facing node with that one's
    // neighbours: node 1 faces 5 and so lists 0, 2, 4, 5 and 6.
    net.beams = Rows({{1, 4, 5},
                      {0, 4, 5, 6, 2},
                      {1, 5, 6, 7, 3},
                      {2, 6, 7},
                      {0, 1, 5},
                      {4, 0, 1, 2, 6},
                      {5, 1, 2, 3, 7},
                      {6, 2, 3}});
    return Finish(std::move(net));
}

AuthoredNet Bumper(float sizeX) {
    AuthoredNet net;
    net.vertices = TwoRows(7, sizeX);
    // Column 3 of seven would lie at -0.9 + 0.35 + 3 * 0.18 = -0.01 for the default size. Nodes 3
    // and 10 are that column in the two rows, and both are moved onto the centre before the rest
    // lengths are measured.
    net.vertices[3].x = 0;
    net.vertices[10].x = 0;
    net.vertIndicesSorted = Identity(14);
    net.beams = Rows({{1, 8, 7},
                      {2, 9, 8, 7, 0},
                      {3, 10, 9, 8, 1},
                      {4, 11, 10, 9, 2},
                      {5, 12, 11, 10, 3},
                      {6, 13, 12, 11, 4},
                      {13, 12, 5},
                      {0, 1, 8},
                      {9, 2, 1, 0, 7},
                      {10, 3, 2, 1, 8},
                      {11, 4, 3, 2, 9},
                      {12, 5, 4, 3, 10},
                      {13, 6, 5, 4, 11},
                      {6, 5, 12}});
    return Finish(std::move(net));
}

AuthoredNet SoftBox(float width) {
    AuthoredNet net;
    // The rims of the lower and upper faces, eight nodes each. Coordinates are in units of
    // `width`, which is therefore half the box's side: 0.35 gives a box 0.7 metres across.
    const int corners[16][3] = {{-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {-1, -1, 0}, {1, -1, 0}, {-1, -1, 1},
                                {0, -1, 1},   {1, -1, 1},  {-1, 1, -1}, {0, 1, -1},  {1, 1, -1}, {-1, 1, 0},
                                {1, 1, 0},    {-1, 1, 1},  {0, 1, 1},   {1, 1, 1}};
    for (const auto& c : corners) net.vertices.push_back(Vec3(c[0], c[1], c[2]) * width);
    // Each pair names two of the first sixteen nodes, and their midpoints become nodes 16 to 25 in
    // this order. Pair {1, 6} averages (0, -1, -1) and (0, -1, 1) to (0, -1, 0), the middle of the
    // lower face, which is node 20 in the beam table. Reordering the pairs would break the table.
    const int midpoints[10][2] = {{0, 8},  {2, 10}, {5, 13}, {7, 15}, {1, 6},
                                  {9, 14}, {3, 11}, {1, 9},  {4, 12}, {6, 14}};
    for (const auto& m : midpoints)
        net.vertices.push_back((net.vertices[static_cast<size_t>(m[0])] + net.vertices[static_cast<size_t>(m[1])]) *
                               0.5f);
    net.vertIndicesSorted = Identity(26);
    net.beams = Rows({{3, 20, 1, 22, 16, 23},          {0, 3, 20, 4, 2, 16, 23, 17},  {1, 20, 4, 23, 17, 24},
                      {5, 6, 20, 1, 0, 18, 22, 16},    {2, 1, 20, 6, 7, 17, 24, 19},  {6, 20, 3, 25, 18, 22},
                      {5, 7, 4, 20, 3, 19, 25, 18},    {4, 20, 6, 24, 19, 25},        {11, 21, 9, 22, 16, 23},
                      {8, 11, 21, 12, 10, 16, 23, 17}, {9, 21, 12, 23, 17, 24},       {8, 13, 14, 21, 9, 16, 22, 18},
                      {10, 9, 21, 14, 15, 17, 24, 19}, {14, 21, 11, 25, 18, 22},      {15, 12, 21, 11, 13, 19, 25, 18},
                      {12, 21, 14, 24, 19, 25},        {3, 0, 1, 22, 23, 11, 8, 9},   {1, 2, 4, 23, 24, 9, 10, 12},
                      {6, 5, 3, 25, 22, 14, 13, 11},   {4, 7, 6, 24, 25, 12, 15, 14}, {0, 1, 2, 3, 4, 5, 6, 7},
                      {8, 9, 10, 11, 12, 13, 14, 15},  {13, 11, 8, 18, 16, 5, 3, 0},  {8, 9, 10, 16, 17, 0, 1, 2},
                      {10, 12, 15, 17, 19, 2, 4, 7},   {15, 14, 13, 19, 18, 7, 6, 5}});
    return Finish(std::move(net));
}

AuthoredNet SmallSoftBox(Vec3 centre, float width) {
    AuthoredNet net;
    // The loop order numbers a corner x + 2 z + 4 y, with each term 0 or 1. Corners r and 7 - r
    // are diagonally opposite, and the table below ties each corner to the other six but not to
    // that one.
    for (int y = 0; y < 2; ++y)
        for (int z = 0; z < 2; ++z)
            for (int x = 0; x < 2; ++x)
                net.vertices.push_back(centre + Vec3(x ? width : -width, y ? width : -width, z ? width : -width));
    net.vertIndicesSorted = Identity(8);
    net.beams = Rows({{2, 3, 1, 6, 4, 5},
                      {7, 5, 4, 3, 2, 0},
                      {7, 6, 4, 3, 1, 0},
                      {5, 7, 6, 1, 0, 2},
                      {5, 7, 6, 1, 0, 2},
                      {7, 6, 4, 1, 3, 0},
                      {5, 7, 4, 3, 2, 0},
                      {5, 4, 6, 1, 3, 2}});
    return Finish(std::move(net));
}

AuthoredNet Body(const std::vector<Vec3>& top, float restLength, std::vector<Vec3> forward, std::vector<Vec3> bottom) {
    constexpr int kSide = 7;
    constexpr int kNodes = kSide * kSide;
    AuthoredNet net;
    net.vertices = top;
    net.vertices.resize(kNodes);
    // Net index i + 7 j stands for the grid node 7 i + j: strip i (across the car), position j along it.
    net.vertIndicesSorted.resize(kNodes);
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            const int index = i + kSide * j;
            // Strip 2 at position 3 has net index 2 + 21 = 23 and stands for node 14 + 3 = 17.
            net.vertIndicesSorted[static_cast<size_t>(index)] = kSide * i + j;
        }
    net.beams = GridBeams(kSide, kNodes);

    // The strips as lines: line 0 is the centre strip, lines 1-3 one side outwards, lines 4-6 the other.
    const int stripOfLine[kSide] = {3, 4, 5, 6, 2, 1, 0};
    net.pointsLines.resize(kSide);
    for (int line = 0; line < kSide; ++line)
        for (int j = 0; j < kSide; ++j)
            net.pointsLines[static_cast<size_t>(line)].push_back(kSide * stripOfLine[line] + j);

    // Two more nodes continuing each line forward.
    for (int line = 0; line < kSide; ++line) {
        // Copied before the inner loop, so both steps are measured from the end of the grid strip,
        // one and two spacings on, and the copy outlives any growth of `vertices`.
        Vec3 last = net.vertices[static_cast<size_t>(net.pointsLines[static_cast<size_t>(line)].back())];
        for (int step = 1; step <= 2; ++step) {
            int node = net.NodeCount();
            // `forward` is read in line order, not from strip 0 upwards: its first two entries
            // continue strip 3, the next two strip 4, and the last two strip 0.
            size_t index = static_cast<size_t>(node - kNodes);
            net.vertices.push_back(index < forward.size() ? forward[index]
                                                          : last + Vec3(0, 0, restLength * static_cast<float>(step)));
            net.vertIndicesSorted.push_back(node);
            net.pointsLines[static_cast<size_t>(line)].push_back(node);
        }
    }
    Append(net.beams, 42, {61, 59});
    Append(net.beams, 43, {61, 59, 57});
    Append(net.beams, 44, {59, 57, 49});
    Append(net.beams, 45, {57, 49, 51});
    Append(net.beams, 46, {49, 51, 53});
    Append(net.beams, 47, {51, 53, 55});
    Append(net.beams, 48, {53, 55});
    Append(net.beams, 49, {44, 57, 58, 50, 52, 51, 46, 45});
    Append(net.beams, 50, {57, 58, 52, 51, 49});
    Append(net.beams, 51, {45, 49, 50, 52, 54, 53, 47, 46});
    Append(net.beams, 52, {49, 50, 54, 53, 51});
    Append(net.beams, 53, {46, 51, 52, 54, 56, 55, 48, 47});
    Append(net.beams, 54, {51, 52, 56, 55, 53});
    Append(net.beams, 55, {47, 53, 54, 56, 48});
    Append(net.beams, 56, {53, 54, 55});
    Append(net.beams, 57, {43, 59, 60, 58, 50, 49, 45, 44});
    Append(net.beams, 58, {59, 60, 50, 49, 57});
    Append(net.beams, 59, {42, 61, 62, 60, 58, 57, 44, 43});
    Append(net.beams, 60, {61, 62, 58, 57, 59});
    Append(net.beams, 61, {62, 60, 59, 43, 42});
    Append(net.beams, 62, {61, 60, 59});

    // A line of eleven along the bottom, between the outer strips.
    auto lineNode = [&](int line, int position) {
        return net
            .vertices[static_cast<size_t>(net.pointsLines[static_cast<size_t>(line)][static_cast<size_t>(position)])];
    };
    std::vector<int> bottomLine;
    for (int k = 0; k < 11; ++k) {
        // The lines have nine positions by now, 0 to 8, so this has to follow the loop that
        // continued them. Nodes k = 1 to 9 lie midway between strips 6 and 0 at position k - 1;
        // the two end nodes use the inner strips 5 and 1 at positions 0 and 8.
        Vec3 rule = k == 0    ? (lineNode(2, 0) + lineNode(5, 0)) * 0.5f
                    : k == 10 ? (lineNode(2, 8) + lineNode(5, 8)) * 0.5f
                              : (lineNode(3, k - 1) + lineNode(6, k - 1)) * 0.5f;
        int node = net.NodeCount();
        net.vertices.push_back(static_cast<size_t>(k) < bottom.size() ? bottom[static_cast<size_t>(k)] : rule);
        net.vertIndicesSorted.push_back(node);
        bottomLine.push_back(node);
    }
    net.pointsLines.push_back(bottomLine);
    // A bottom node reaches for both outer strips around its own position: 66 is k = 3, position
    // 2, and lists 14 and 20 there, 7 and 13 behind, 21 and 27 ahead.
    Append(net.beams, 63, {6, 5, 4, 3, 2, 1, 0, 64});
    Append(net.beams, 64, {0, 7, 65, 13, 6, 1, 63, 5});
    Append(net.beams, 65, {0, 7, 14, 66, 20, 13, 6, 64});
    Append(net.beams, 66, {13, 20, 27, 67, 21, 14, 7, 65});
    Append(net.beams, 67, {20, 27, 34, 68, 28, 21, 14, 66});
    Append(net.beams, 68, {27, 34, 41, 69, 35, 28, 21, 67});
    Append(net.beams, 69, {34, 41, 48, 70, 42, 35, 28, 68});
    Append(net.beams, 70, {41, 48, 55, 71, 61, 42, 35, 69});
    Append(net.beams, 71, {48, 55, 56, 72, 62, 61, 42, 70});
    Append(net.beams, 72, {55, 56, 54, 73, 60, 62, 61, 71});
    Append(net.beams, 73, {56, 54, 52, 50, 58, 60, 62, 72});
    Append(net.beams, 0, {63, 64, 65});
    Append(net.beams, 1, {3, 63, 64});
    Append(net.beams, 5, {63, 64, 3});
    Append(net.beams, 6, {63, 64, 65});
    Append(net.beams, 7, {64, 65, 66});
    Append(net.beams, 13, {64, 65, 66});
    Append(net.beams, 14, {67, 66, 65});
    Append(net.beams, 20, {65, 66, 67});
    Append(net.beams, 21, {68, 67, 66});
    Append(net.beams, 27, {66, 67, 68});
    Append(net.beams, 28, {69, 68, 67});
    Append(net.beams, 34, {67, 68, 69});
    Append(net.beams, 35, {70, 69, 68});
    Append(net.beams, 41, {68, 69, 70});
    Append(net.beams, 42, {71, 70, 69});
    Append(net.beams, 48, {69, 70, 71});
    Append(net.beams, 54, {72, 73, 50});
    Append(net.beams, 55, {70, 71, 72});
    Append(net.beams, 56, {71, 72, 73});
    Append(net.beams, 60, {73, 72, 50});
    Append(net.beams, 61, {72, 71, 70});
    Append(net.beams, 62, {72, 71, 73});

    AuthoredNet finished = Finish(std::move(net));
    // The spacing `Finish` takes from the first two nodes is only their z distance on the shaped
    // body, so the caller's grid spacing replaces it.
    finished.restLength = restLength;
    return finished;
}

}  // namespace NetAuthoring
