#pragma once

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"
#include "game/softbody/skin/edge_stretch.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
class RigidBody;
class SphereCollider;
class SpringJoint;
class Transform;
}  // namespace engine
class CabinRoom;
class SimulateCloth;
class doorJoint;

/// Lets a bumper or a front fender hang loose once a hit has knocked one of its ends far enough: the other end is
/// held where it is, every node of the part's net becomes a small body and every beam a stiff spring, and the net
/// dangles from the held end under physics. A fender pulled far enough tears off altogether. In the performance mode
/// the loose net only moves in slow motion. The bodies and springs are made when the part is, frozen (kinematic, which
/// costs the physics nothing) until the part comes loose.
class springSoftness : public Repairable {
public:
    bool isFender = false;                       ///< ends along the depth axis; can tear off
    bool isWorking = false;                      ///< performance mode: the loose net is moving for slow motion
    std::array<bool, 2> sideLock{false, false};  ///< which end is held (0: the smallest coordinate)
    engine::Ref<SimulateCloth> cloth;
    float springValue = 10000;                               ///< N/m; 100000 from creation on
    float dampValue = 25;                                    ///< N s/m; 0 from creation on
    float toleranceValue = 0.005f;                           ///< metres; 0 from creation on
    std::vector<engine::Ref<engine::RigidBody>> rigids;      ///< one per node, in node order
    std::vector<engine::Ref<engine::SpringJoint>> allJoint;  ///< one per beam entry, then the bending springs
    std::array<int, 2> sides{0, 0};                          ///< node indices of the two ends
    std::array<engine::Ref<engine::Transform>, 2> sidesTr;
    float offsetToEnable = 0.5f;  ///< metres an end moves before the net comes loose; 0.3 for bumpers
    std::array<bool, 2> offsetedSides{false, false};
    std::array<float, 2> distSides{0, 0};
    std::array<engine::Vec3, 2> initPosSides{engine::Vec3(0), engine::Vec3(0)};
    bool breaked = false;  ///< released or torn off: the ends are no longer watched
    engine::Ref<doorJoint> jointMain;
    bool nowSoftness = false;  ///< the net is loose
    float lerpAnchPos = 0.5f;  ///< how far a re-base moves the springs' rest towards the present shape
    // Fenders only: node 2 of the net, whose pull tears the fender off.
    engine::Ref<engine::Transform> checkTransform;
    engine::Vec3 checkTransformInitPos{0};
    float distOffsetCheckTransform = 0;
    float distOffsetCheckToPull = 0.9f;  ///< metres
    bool pulled = false;
    /// A drawn edge of the part pulled out past this multiple of its rest length tears the part off, held or
    /// hanging where something snags it: sheet steel creases or tears at a seam, it is never drawn out by half
    /// again. 0 never tears.
    float tearStretch = 1.5f;
    /// The cabin's room: a loose net swinging on the car keeps its nodes out of it, as sheet steel meets the door's
    /// edge and the sill instead of passing through them into the footwell.
    engine::Ref<CabinRoom> keepOutOf;
    engine::Ref<engine::MeshRenderer> filter;
    engine::Ref<engine::MeshCollider> col;
    bool firstFrameRecalculate = false;
    // The six-point fast net: proxies of six of the net's nodes joined by springs, which the nodes follow.
    std::vector<engine::Ref<engine::SpringJoint>> fastJoints;
    std::vector<engine::Ref<engine::RigidBody>> fastJointsRigids;                 ///< one per proxy
    std::array<engine::Ref<engine::Transform>, 6> fastJointsConnectionsOriginal;  ///< the source nodes
    std::array<engine::Ref<engine::Transform>, 6> fastJointsConnections;          ///< their proxies
    bool nowFastJoints = false;

    /// Puts the part back as it was built: every spring rests at the repaired shape, no end held, the net frozen.
    RepairStep StepOfRepair() const override { return RepairStep::springNets; }
    void repair() override;
    /// The net comes loose: its nodes push nothing into the car any more and its mesh follows them at all times. The
    /// ends that `sideLock` marks stay held; a net that the blow drew out past its stretch limit is drawn back in, and
    /// the springs rest at that shape.
    void enableSoftness();
    /// Every spring takes the present distance of its two nodes as its rest length, fully or by `lerpAnchPos`. A
    /// full re-base (at the start and the repair) is the net's shape at rest; a partial one never rests a spring past
    /// the net's stretch limit times that length, so a net drawn out by the hit that frees it pulls back into sheet
    /// steel's length instead of hanging on as stretched cloth.
    void updateUnchorePositions(bool foolRepair);
    /// Sets every spring's tolerance, damper and stiffness from the fields.
    void updateAllSoftness();
    /// Builds the fast net over nodes 0, 3, 6, 13, 10 and 7 of a bumper's net, frozen.
    void createFastConnections();
    /// Sets the fast net moving, held at its first proxy; the source nodes follow their proxies after every frame.
    void enableFastJoints();
    void disablaeFastJoints();

    /// Loose, and still hanging from the car by a held end: torn or not, the player sees it on the car.
    bool HangsOnTheCar() const;

    /// Whether anything but the ground is within reach of the car (`SpringNodeReach` looks): a frozen net's spheres
    /// are in the physics world only then, a loose net's always. Until told, as built: in.
    void SetSomethingNear(bool near);
    /// Whether the net's spheres are in the physics world now.
    bool SpheresIn() const { return spheresIn_; }

    /// Node radius of the net's bodies, metres.
    static constexpr float kNodeRadius = 0.1f;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;

    void findSides(int axis);
    void createSoftnessNet();
    /// Sheet steel resists bending as well as stretching: a spring across every node that two beams run on through
    /// in a line keeps a loose net from folding at that node like a chain, which draws its drawn mesh out across
    /// the fold. Added after the beams' springs, in `allJoint`.
    void AddBendingSprings();
    void SetAllKinematic(bool kinematic);
    /// Puts the spheres in the world or takes them out, as `SetSomethingNear` says.
    void PlaceSpheres();
    void SlowMotionGate();
    void TearOffCheck();
    /// Tears the part off once its drawn mesh is drawn out past `tearStretch` at two looks running, or, hanging from
    /// an end, at every look for a quarter of a second, and then lets go of that end too; looked at, while the part is
    /// held or hangs from an end, whenever the car touches something or its nodes have moved since the last look.
    void TearAtStretchCheck();
    /// The part is torn off: a net still held on the car falls whole; one that already hangs from an end keeps that
    /// hold, as a fender torn off by its pull does.
    void TearOff();
    /// The end the net hangs from lets go too: the whole net falls away from the car.
    void LetGo();
    void MarkTornOff();
    void EndCheck();
    /// A loose net holds its shape as sheet steel does: after the physics has swung it, each free node goes back part
    /// of the way to where the net's shape as it came loose, turned and moved as the net best fits it, has it; bent
    /// further than a few centimetres, the shape gives there, a fold that stays.
    void HoldSheetShape();
    /// A loose net is sheet steel, not cloth: after the physics has swung and shoved it, any spring drawn out past
    /// the part's stretch limit is brought back to it in `sweeps` passes, moving the free ends.
    void HoldSheetLength(int sweeps);
    /// A loose net meets the shell where it swings against the car: wherever the sheet its nodes draw comes into the
    /// cabin's room (`keepOutOf`), every node that part of the sheet follows goes back out as far as it must, and its
    /// motion into the room stops, as sheet steel meets the door's edge instead of passing into the footwell.
    void KeepOutOfCabin();
    /// Moves a node by `move`, and stops a free node's motion against that way, measured against the car's own.
    void MoveOutOfCabin(engine::RigidBody& body, engine::Vec3 move);
    /// Brings the springs of the net's nodes at `nodes` (in the world, in node order) back to their rest lengths in a
    /// few passes, moving only the ends that `pinned` (per node, non-zero) leaves free.
    void KeepSpringLengths(std::vector<engine::Vec3>& nodes, std::span<const uint8_t> pinned) const;
    void RecalculateBounds();
    engine::Vec3 LocalOf(const engine::Transform& node) const;

    bool started_ = false;
    std::vector<engine::Ref<engine::SphereCollider>> spheres_;  ///< one per node, in node order
    bool somethingNear_ = true;
    bool spheresIn_ = true;
    std::vector<engine::Vec3> looseShape_;  ///< loose: the net's shape in the part, as it came loose and folded since
    std::vector<engine::Vec3> shapeNow_;    ///< loose: the nodes' places in the part at the last hold
    engine::Quat shapeTurn_{1, 0, 0, 0};    ///< loose: the net's best-fit turn from `looseShape_` at the last hold
    std::vector<float> restAtRest_;         ///< each spring's rest length at the last full re-base, as `allJoint`
    MeshEdges drawnEdges_;                  ///< the drawn mesh's edges at rest, made at the first look
    DrawnOutLook drawnLook_;                ///< the last look's answer, given again while the drawn mesh stands still
    bool drawnEdgesMade_ = false;
    bool drawnOutLastLook_ = false;  ///< the last look found the drawn mesh drawn out past `tearStretch`
    double drawnOutSince_ = -1;      ///< seconds: when the looks began to find a hanging net drawn out; -1 while not
    std::vector<engine::Vec3> lookedAtNodes_, nodesNow_;  ///< the nodes' places in the part at the last look, and now
    // Loose, against the cabin: the nodes in the part and each one's way out of the room.
    std::vector<engine::Vec3> cabinNodes_, outOfCabin_;
    std::vector<engine::Vec3> cabinStart_, cabinWorld_;  ///< the nodes in the world before and after the pushes
    std::vector<uint8_t> pinned_;                        ///< per node: held, or put by the room at the last round
    std::vector<float> heldDepth_;
    std::vector<uint8_t> heldNodes_;               ///< per node: held where it is
    std::vector<std::pair<int, int>> springEnds_;  ///< the nodes of each spring of `allJoint`
};
