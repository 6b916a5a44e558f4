#pragma once

// Building the node nets of soft parts. The car generator lays out each part's nodes with these and stores the
// result in the car's template; nothing here runs while a car drives.

#include <vector>

#include "engine/math/vector.h"
#include "game/softbody/net/beam_table.h"

/// A part's net as authored: node local positions, the row-to-node map and the beam rows with rest lengths.
struct AuthoredNet {
    std::vector<engine::Vec3> vertices;  ///< node positions local to the part
    std::vector<int> vertIndicesSorted;  ///< net index to node index
    std::vector<bm> beams;
    std::vector<dst> initDist;
    float restLength = 0;   ///< grid spacing, metres
    int sqrtVertCount = 0;  ///< grid side
    /// Node indices by line (the body's seven longitudinal strips, then the bottom line).
    std::vector<std::vector<int>> pointsLines;

    int NodeCount() const { return static_cast<int>(vertices.size()); }
};

namespace NetAuthoring {

/// A square grid of `blockSize` x `blockSize` nodes over `width` metres in x and z: node i * blockSize + j lies at
/// (a i - width / 2, 0, a j - width / 2), a = width / (blockSize - 1). Rows are sorted by cell (net index
/// x cell + n z cell) and every row lists its eight surrounding cells with their rest lengths.
AuthoredNet Grid(int blockSize, float width);

/// The net index of each grid cell for nodes at `vertices` (with the part unrotated), as `vertIndicesSorted`.
std::vector<int> SortByCell(const std::vector<engine::Vec3>& vertices, int side, float restLength);

/// The eight-neighbour rows of an n x n grid net, in the order: +n, -n, +1, -1, +n+1, +n-1, -n-1, -n+1.
std::vector<bm> GridBeams(int side, int nodeCount);

/// Rest lengths of every listed beam, measured between the nodes' positions.
std::vector<dst> RestLengths(const std::vector<bm>& beams, const std::vector<int>& vertIndicesSorted,
                             const std::vector<engine::Vec3>& positions);

/// Fender: two rows of four nodes across `sizeX` metres; bumper: two rows of seven, the middle pair at x = 0.
AuthoredNet Fender(float sizeX = 1.8f);
AuthoredNet Bumper(float sizeX = 1.8f);
/// Soft boxes: the 26 nodes of a 3 x 3 x 3 lattice without its centre, or the 8 corners of a box.
AuthoredNet SoftBox(float width = 0.35f);
AuthoredNet SmallSoftBox(engine::Vec3 centre, float width = 0.1f);

/// The body: a 7 x 7 top grid whose seven strips are continued two nodes further forward, and a line of eleven
/// nodes along the bottom. `top` holds the 49 grid nodes already placed on the body (as `Grid(7, ...)` numbers
/// them), `forward` the positions of the 14 front nodes (two per strip, strips in grid order), `bottom` the 11
/// bottom nodes; empty lists take the authoring rule (one and two spacings further in z; midpoints of the strips).
AuthoredNet Body(const std::vector<engine::Vec3>& top, float restLength, std::vector<engine::Vec3> forward = {},
                 std::vector<engine::Vec3> bottom = {});

/// The body's nodes: 49 grid + 14 front + 11 bottom.
inline constexpr int kBodyNodes = 74;

}  // namespace NetAuthoring
