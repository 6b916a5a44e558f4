#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/softbody/skin/trim_boxes.h"
#include "game/softbody/skin/vertex_weights.h"

namespace engine {
class Mesh;
}
class SimulateCloth;
class fastNode;

/// The room inside the cabin that no panel comes into: a few boxes from the floor to the waist, inside the doors,
/// from the door's front edge back to the rearmost seat. The boxes bend with the shell's nodes as the seats do, so a
/// roof pressed down or a door pushed in narrows the room with the shell; a panel that comes into the room all the
/// same (a wing swung back past the door's front edge into the footwell) has been drawn through the shell. A loose
/// panel swinging on the car is kept out of it.
class CabinRoom : public engine::Component {
public:
    /// Metres a panel's drawn sheet is kept clear of the room.
    static constexpr float kSheetClearance = 0.01f;

    engine::Ref<SimulateCloth> shell;     ///< the body's net; the boxes stand in its frame
    std::shared_ptr<engine::Mesh> boxes;  ///< the room's boxes at rest, in the shell's frame, apart from each other
    float weightExponent = 4;             ///< of the inverse-distance weights of the shell's nodes, as the trim's

    /// The boxes as they stand now, in the shell's frame; none before start.
    const std::vector<TrimBoxes::Shape>& Shapes();
    /// How deep each point of `world` lies in the room, metres (0 outside), into `depths`.
    void Depths(std::span<const engine::Vec3> world, std::vector<float>& depths);
    /// For each point of `world` that lies in the room, or nearer it than `clearance`, the move that takes it out
    /// through the nearest wall of its box that opens out of the room (a side or an end, not the floor, the ceiling or
    /// the wall it shares with the box beside it), to `clearance` clear; zero for a point already clear. Into `moves`,
    /// in the world.
    void PushOut(std::span<const engine::Vec3> world, float clearance, std::vector<engine::Vec3>& moves);
    /// Whether a point of the box from `low` to `high` in a frame that `toWorld` takes into the world may come into the
    /// room or nearer it than `clearance`: false means `PushOut` moves none of them.
    bool MayReach(engine::Vec3 low, engine::Vec3 high, const engine::Mat4& toWorld, float clearance);
    /// For the nodes of a panel's net (`nodes`, in the frame of `follower`'s part, in node order), the move each must
    /// make, in the world, for the sheet `follower` draws over them to stand `clearance` clear of the room: a vertex
    /// that comes into it takes all its nodes out with it as far as it must go, and a node goes as far as the furthest
    /// of its vertices asks. Nodes that `held` marks (per node, non-zero) stay put: the others of a vertex tied to
    /// them go further by the share of its weight they hold, up to four times as far. A net that swings free is turned
    /// from the turn the follower last drew it with, so that the sheet kept clear is the one the next frame draws.
    /// Into `moves`, one per node; false when the whole sheet stands clear.
    bool NodesOut(const fastNode& follower, std::span<const engine::Vec3> nodes, float clearance,
                  std::vector<engine::Vec3>& moves, std::span<const uint8_t> held = {});

private:
    void OnStart() override;

    void NodesInShell(std::vector<engine::Vec3>& into) const;
    /// The move that takes `here` (in the shell's frame) out of the boxes `PushOut` tells of.
    engine::Vec3 WayOut(engine::Vec3 here, float clearance) const;

    TrimBoxes found_;
    std::vector<std::vector<bool>> inner_;  ///< per box and face: it faces another box of the room across a gap
    std::vector<engine::Vec3> nodesAtRest_, nodesNow_, cornersNow_;
    std::vector<engine::Vec3> nodesShaped_;  ///< the shell's nodes `shapes_` stands for
    VertexWeights weights_;
    std::vector<TrimBoxes::Shape> shapes_;
    std::vector<engine::Vec3> sheet_, sheetMoves_;  ///< a panel's drawn sheet and its moves, for `NodesOut`
    bool ready_ = false;
};
