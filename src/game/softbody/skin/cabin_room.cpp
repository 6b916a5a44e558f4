#include "game/softbody/skin/cabin_room.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/render/mesh.h"
#include "engine/render/mesh_triangles.h"
#include "engine/scene/object.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/fast_node.h"

using engine::Vec3;

/// Cosine under which two faces' normals count as facing each other.
static constexpr float kFacing = -0.99f;
/// Metres between two faces' planes that still count as one wall between two boxes of the room.
static constexpr float kBetweenBoxes = 0.02f;
/// Of a face's normal, the most that may point up or down for the face to be a way out: a panel comes into the cabin
/// through its sides and its front, past the doors and the dashboard, not up through the floor or down from the roof
/// that the shell's nodes carry.
static constexpr float kWallSlope = 0.7f;

void CabinRoom::NodesInShell(std::vector<Vec3>& into) const {
    into.clear();
    for (const auto& node : shell->controlPoints) into.push_back(node ? node->PositionIn(shell->Owner()) : Vec3(0));
}

void CabinRoom::OnStart() {
    if (!shell || !boxes || shell->controlPoints.empty()) return;
    found_.Build(boxes->positions, engine::AllTriangles(*boxes));
    NodesInShell(nodesAtRest_);
    weights_ = BuildVertexWeights(boxes->positions, nodesAtRest_, {.exponent = weightExponent, .fade = true});
    // A face across a gap from another box's face is a wall inside the room, not a way out of it.
    const std::vector<TrimBoxes::Shape> atRest = found_.Shapes(boxes->positions);
    inner_.assign(atRest.size(), {});
    for (size_t b = 0; b < atRest.size(); ++b) {
        inner_[b].assign(atRest[b].planes.size(), false);
        for (size_t f = 0; f < atRest[b].planes.size(); ++f)
            for (size_t other = 0; other < atRest.size(); ++other) {
                if (other == b) continue;
                for (const engine::Vec4& facing : atRest[other].planes)
                    if (glm::dot(Vec3(atRest[b].planes[f]), Vec3(facing)) < kFacing &&
                        std::abs(atRest[b].planes[f].w + facing.w) < kBetweenBoxes)
                        inner_[b][f] = true;
            }
    }
    ready_ = true;
}

const std::vector<TrimBoxes::Shape>& CabinRoom::Shapes() {
    if (!ready_ || !shell) return shapes_;
    NodesInShell(nodesNow_);
    if (!shapes_.empty() && nodesNow_ == nodesShaped_) return shapes_;
    cornersNow_.resize(boxes->positions.size());
    DisplaceVertices(boxes->positions, nodesNow_, nodesAtRest_, weights_, 1, cornersNow_);
    shapes_ = found_.Shapes(cornersNow_);
    nodesShaped_ = nodesNow_;
    return shapes_;
}

void CabinRoom::Depths(std::span<const Vec3> world, std::vector<float>& depths) {
    depths.assign(world.size(), 0.0f);
    if (!ready_ || !shell) return;
    const std::vector<TrimBoxes::Shape>& shapes = Shapes();
    const engine::Mat4 toShell = shell->Owner().WorldToLocal();
    for (size_t i = 0; i < world.size(); ++i) {
        const Vec3 here(toShell * engine::Vec4(world[i], 1));
        for (const TrimBoxes::Shape& shape : shapes) depths[i] = std::max(depths[i], DepthInside(shape, here));
    }
}

void CabinRoom::PushOut(std::span<const Vec3> world, float clearance, std::vector<Vec3>& moves) {
    moves.assign(world.size(), Vec3(0));
    if (!ready_ || !shell) return;
    Shapes();
    const engine::Mat4 toShell = shell->Owner().WorldToLocal();
    const engine::Mat3 fromShell(shell->Owner().LocalToWorld());
    for (size_t i = 0; i < world.size(); ++i)
        if (const Vec3 out = WayOut(Vec3(toShell * engine::Vec4(world[i], 1)), clearance); out != Vec3(0))
            moves[i] = fromShell * out;
}

bool CabinRoom::MayReach(Vec3 low, Vec3 high, const engine::Mat4& toWorld, float clearance) {
    if (!ready_ || !shell || glm::any(glm::greaterThan(low, high))) return false;
    const std::vector<TrimBoxes::Shape>& shapes = Shapes();
    Vec3 inShellLow = low, inShellHigh = high;
    engine::BoundsUnder(shell->Owner().WorldToLocal() * toWorld, inShellLow, inShellHigh);
    // As `WayOut` passes a box: a point outside its bounds grown by the clearance.
    for (const TrimBoxes::Shape& shape : shapes)
        if (!glm::any(glm::lessThan(inShellHigh, shape.low - clearance)) &&
            !glm::any(glm::greaterThan(inShellLow, shape.high + clearance)))
            return true;
    return false;
}

namespace {
/// The least share of a vertex's weight its free nodes are taken to hold: a vertex nearly all on held nodes does not
/// throw the others far off.
constexpr float kLeastFreeShare = 0.25f;
}  // namespace

bool CabinRoom::NodesOut(const fastNode& follower, std::span<const Vec3> nodes, float clearance,
                         std::vector<Vec3>& moves, std::span<const uint8_t> held) {
    moves.assign(nodes.size(), Vec3(0));
    if (!ready_ || !shell || !follower.mesh) return false;
    // Most steps the sheet swings nowhere near the room: its bounds say so without drawing it.
    const engine::Object& panel = follower.Owner();
    // A net crumpled as it swings may be turned more than one way nearly as well: started from its own turn, the
    // search finds the one the drawn sheet has, where a turn of its own kept from step to step may wander to another.
    engine::Quat turn = follower.DrawnTurn();
    Vec3 low, high;
    follower.SheetBounds(nodes, turn, low, high);
    if (!MayReach(low, high, panel.LocalToWorld(), clearance)) return false;
    turn = follower.DrawnTurn();  // the sheet is drawn from the same start as the next frame draws it
    follower.VerticesFor(nodes, sheet_, turn);
    for (Vec3& vertex : sheet_) vertex = panel.TransformPoint(vertex);
    PushOut(sheet_, clearance, sheetMoves_);
    const VertexWeights& weights = follower.Weights();
    bool any = false;
    for (int v = 0; v < weights.VertexCount() && static_cast<size_t>(v) < sheetMoves_.size(); ++v) {
        const Vec3 out = sheetMoves_[static_cast<size_t>(v)];
        if (out == Vec3(0)) continue;
        any = true;
        // A vertex moves as far as all its nodes do together; with some of them held, the others go further.
        const int first = weights.first[static_cast<size_t>(v)];
        const int end = first + weights.count[static_cast<size_t>(v)];
        float all = 0, free = 0;
        for (int e = first; e < end; ++e) {
            const size_t node = static_cast<size_t>(weights.node[static_cast<size_t>(e)]);
            const float w = weights.weight[static_cast<size_t>(e)];
            all += w;
            if (!(node < held.size() && held[node])) free += w;
        }
        const Vec3 move = free < all ? out * (all / std::max(free, all * kLeastFreeShare)) : out;
        const float by = glm::length(move);
        for (int e = first; e < end; ++e) {
            const size_t node = static_cast<size_t>(weights.node[static_cast<size_t>(e)]);
            if (node < moves.size() && !(node < held.size() && held[node]) && by > glm::length(moves[node]))
                moves[node] = move;
        }
    }
    return any;
}

Vec3 CabinRoom::WayOut(Vec3 here, float clearance) const {
    const Vec3 from = here;
    // Pushed out of one box through a wall it shares with none, a point is clear of them all; a few rounds cover a
    // point that a push leaves in the clearance of the next box.
    for (size_t round = 0; round <= shapes_.size(); ++round) {
        bool moved = false;
        for (size_t b = 0; b < shapes_.size() && !moved; ++b) {
            const TrimBoxes::Shape& shape = shapes_[b];
            if (glm::any(glm::lessThan(here, shape.low - clearance)) ||
                glm::any(glm::greaterThan(here, shape.high + clearance)))
                continue;
            float inside = INFINITY, way = INFINITY;
            Vec3 out(0);
            for (size_t f = 0; f < shape.planes.size(); ++f) {
                const engine::Vec4& plane = shape.planes[f];
                if (std::isinf(plane.w)) continue;
                const float depth = plane.w + clearance - glm::dot(Vec3(plane), here);
                inside = std::min(inside, depth);
                if ((f < inner_[b].size() && inner_[b][f]) || std::abs(plane.y) > kWallSlope) continue;
                if (depth < way) way = depth, out = Vec3(plane);
            }
            if (!(inside > 0) || std::isinf(way)) continue;
            here += out * way;
            moved = true;
        }
        if (!moved) break;
    }
    return here - from;
}
