#include "game/softbody/springs/spring_softness.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/best_fit_turn.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/parts/door_joint.h"
#include "game/layers/game_layers.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/boot/time_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/cabin_room.h"
#include "game/softbody/skin/fast_node.h"

using engine::Vec3;

static constexpr float kNetStiffness = 100000;   ///< N/m: stiff enough that the loose net keeps its shape
static constexpr float kClothTolerance = 0.01f;  ///< metres of slack the part's own solver leaves its beams
static constexpr float kBumperRelease = 0.3f;    ///< metres a bumper's end moves before the bumper hangs loose
static constexpr int kFenderPullNode = 2;        ///< the fender node whose pull tears the fender off
static constexpr int kMinimumNodes = 2;          ///< a net needs two ends
static constexpr float kFarExtreme = 100;        ///< metres: the start of the search for the ends
static constexpr int kDepthAxis = 2, kAcrossAxis = 0;
/// Performance mode: the node whose body tells whether the loose net was last set moving.
static constexpr int kWatchedNode = 3;
/// Cosine of the angle at a node under which two beams count as running on in a line (about 155 degrees).
static constexpr float kStraightOn = -0.9f;
/// Seconds a net hanging from one end stays drawn out past its tear stretch before it comes off.
static constexpr double kHangingTearSeconds = 0.25;
/// Of its way back to the loose net's shape that a node free to swing goes in a sixtieth of a second (held at every
/// physics step, so that it swings alike at any frame rate): the net's springs resist a fold only as much as it
/// shortens them, which at first is nothing, so by themselves they let the net sag and curl under its own weight like
/// a ribbon; sheet steel holds its shape against that.
static constexpr float kShapeHoldPerSixtieth = 0.3f;
static constexpr float kSixtieths = 60;  ///< per second
/// Metres a node may be bent off the loose net's shape and spring back: bent further, the shape gives, as sheet steel
/// folds and stays folded.
static constexpr float kShapeYield = 0.03f;
/// Passes over a loose net's springs after each frame that bring any drawn out past the stretch limit back to it.
static constexpr int kSheetLengthSweeps = 4;
/// The same passes over a net as it comes loose, when the blow may have drawn an end far out of it.
static constexpr int kLooseningSweeps = 32;
/// Rounds of pushes out of the cabin's room in a physics step, and the passes over the springs after each.
static constexpr int kCabinRounds = 8;
static constexpr int kCabinSpringSweeps = 16;
/// The fast net's source nodes, corners and middles of a bumper's two rows, and its springs as (proxy, connected).
static constexpr std::array<int, 6> kFastSources{0, 3, 6, 13, 10, 7};
static constexpr std::pair<int, int> kFastLinks[] = {{0, 1}, {0, 4}, {0, 5}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 0},
                                                     {2, 3}, {2, 4}, {2, 1}, {3, 4}, {3, 1}, {3, 2}, {4, 3}, {4, 2},
                                                     {4, 1}, {4, 0}, {4, 5}, {5, 4}, {5, 1}, {5, 0}};

Vec3 springSoftness::LocalOf(const engine::Transform& node) const {
    // Relative to the part, whatever wrapper the collision manager put the node under.
    return Owner().InverseTransformPoint(node.Position());
}

void springSoftness::OnCreate() {
    toleranceValue = 0;
    springValue = kNetStiffness;
    dampValue = 0;
    cloth = Owner().Get<SimulateCloth>();
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    SimulateCloth* net = cloth.Get();
    if (!net || net->NodeCount() < kMinimumNodes) {
        engine::Log::Error("[springSoftness] {}: the part has no net of at least {} nodes to hang from", Owner().name,
                           kMinimumNodes);
        SetEnabled(false);
        return;
    }
    if (isFender) {
        if (net->NodeCount() > kFenderPullNode) {
            checkTransform = net->controlPoints[kFenderPullNode];
            if (checkTransform) checkTransformInitPos = checkTransform->LocalPosition();
        }
        filter = Owner().Get<engine::MeshRenderer>();
        col = Owner().Get<engine::MeshCollider>();
    }
    net->TOLERANCE = kClothTolerance;
    jointMain = Owner().Get<doorJoint>();
    if (engine::MeshCollider* collider = col.Get()) collider->SetEnabled(false);
}

void springSoftness::OnStart() {
    SimulateCloth* net = cloth.Get();
    if (!net) return;
    lerpAnchPos = 1;
    findSides(isFender ? kDepthAxis : kAcrossAxis);
    // The part's own locks give way to holding one end of the net.
    size_t count = static_cast<size_t>(net->NodeCount());
    net->lockedPositions.assign(count, Vec3(0));
    net->isPositionLocked.assign(count, false);
    for (int i = 0; i < 2; ++i)
        net->lockedPositions[static_cast<size_t>(sides[static_cast<size_t>(i)])] = initPosSides[static_cast<size_t>(i)];
    if (checkTransform) checkTransformInitPos = LocalOf(*checkTransform);
    // The net is there from the first hit on, frozen: a part behaves alike whether this is its first blow or not.
    createSoftnessNet();
    if (!isFender) offsetToEnable = kBumperRelease;
    JoinRepair();
    started_ = true;
}

void springSoftness::findSides(int axis) {
    SimulateCloth& net = *cloth;
    float smallest = kFarExtreme, largest = -kFarExtreme;
    for (int i = 0; i < net.NodeCount(); ++i) {
        engine::Transform* node = net.controlPoints[static_cast<size_t>(i)].Get();
        if (!node) continue;
        float value = node->LocalPosition()[axis];
        if (value < smallest) {
            smallest = value;
            sides[0] = i;
        }
        if (value > largest) {
            largest = value;
            sides[1] = i;
        }
    }
    for (size_t i = 0; i < 2; ++i) {
        sidesTr[i] = net.controlPoints[static_cast<size_t>(sides[i])];
        initPosSides[i] = sidesTr[i] ? LocalOf(*sidesTr[i]) : Vec3(0);
        offsetedSides[i] = false;
        distSides[i] = 0;
    }
}

void springSoftness::createSoftnessNet() {
    SimulateCloth& net = *cloth;
    rigids.clear();
    allJoint.clear();
    springEnds_.clear();
    spheres_.clear();
    for (const auto& point : net.controlPoints) {
        engine::Object* node = static_cast<engine::Object*>(point.Get());
        if (!node) {
            rigids.emplace_back();
            continue;
        }
        node->SetLayer(gameLayers::kSpringNodes);
        rigids.emplace_back(&node->Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetKinematic(true); }));
        spheres_.emplace_back(
            &node->Add<engine::SphereCollider>([](engine::SphereCollider& sphere) { sphere.SetRadius(kNodeRadius); }));
    }
    // Row k of a bumper's or a fender's beam table belongs to node k.
    for (size_t k = 0; k < net.beams.size() && k < rigids.size(); ++k) {
        engine::Object* node = static_cast<engine::Object*>(net.controlPoints[k].Get());
        if (!node) continue;
        for (int j : net.beams[k].b) {
            if (j < 0 || j >= static_cast<int>(rigids.size()) || !rigids[static_cast<size_t>(j)]) continue;
            springEnds_.emplace_back(static_cast<int>(k), j);
            allJoint.emplace_back(&node->Add<engine::SpringJoint>([&](engine::SpringJoint& spring) {
                spring.tolerance = toleranceValue;
                spring.damper = dampValue;
                spring.spring = springValue;
                spring.SetConnectedBody(rigids[static_cast<size_t>(j)].Get());
                // Node to node: a beam that keeps its length and lets the net fold and swing about its nodes.
                spring.SetConnectedAnchor(Vec3(0));
            }));
        }
    }
    AddBendingSprings();
    updateUnchorePositions(true);
    if (doorJoint* joint = jointMain.Get()) joint->SetEnabled(false);
    spheresIn_ = true;
    PlaceSpheres();
}

void springSoftness::SetSomethingNear(bool near) {
    somethingNear_ = near;
    PlaceSpheres();
}

void springSoftness::PlaceSpheres() {
    // Frozen, a sphere rides with the car like a piece of its body: it pushes only what comes up against it. Loose,
    // the spheres are what the net swings and lies on.
    bool in = somethingNear_ || nowSoftness;
    if (in == spheresIn_) return;
    spheresIn_ = in;
    for (const engine::Ref<engine::SphereCollider>& sphere : spheres_)
        if (engine::SphereCollider* collider = sphere.Get()) collider->SetEnabled(in);
}

void springSoftness::AddBendingSprings() {
    SimulateCloth& net = *cloth;
    auto neighbours = [&](size_t a, int b) {
        const std::vector<int>& row = net.beams[a].b;
        return std::find(row.begin(), row.end(), b) != row.end();
    };
    auto at = [&](int node) { return net.controlPoints[static_cast<size_t>(node)]->Position(); };
    std::vector<std::pair<int, int>> made;
    for (size_t k = 0; k < net.beams.size() && k < rigids.size(); ++k) {
        if (!rigids[k]) continue;
        const int from = static_cast<int>(k);
        for (int j : net.beams[k].b) {
            if (j < 0 || static_cast<size_t>(j) >= net.beams.size()) continue;
            for (int m : net.beams[static_cast<size_t>(j)].b) {
                if (m <= from || static_cast<size_t>(m) >= rigids.size() || !rigids[static_cast<size_t>(m)] ||
                    neighbours(k, m) || std::find(made.begin(), made.end(), std::pair(from, m)) != made.end())
                    continue;
                // Only across a node the two beams run on through in a line.
                Vec3 in = engine::Normalised(at(from) - at(j)), out = engine::Normalised(at(m) - at(j));
                if (!(glm::dot(in, out) < kStraightOn)) continue;
                made.emplace_back(from, m);
                springEnds_.emplace_back(from, m);
                engine::Object& node = static_cast<engine::Object&>(*net.controlPoints[k]);
                allJoint.emplace_back(&node.Add<engine::SpringJoint>([&](engine::SpringJoint& spring) {
                    spring.tolerance = toleranceValue;
                    spring.damper = dampValue;
                    spring.spring = springValue;
                    spring.SetConnectedBody(rigids[static_cast<size_t>(m)].Get());
                    spring.SetConnectedAnchor(Vec3(0));
                }));
            }
        }
    }
}

bool springSoftness::HangsOnTheCar() const {
    if (!nowSoftness) return false;
    for (int end : sides)
        if (end >= 0 && static_cast<size_t>(end) < rigids.size())
            if (engine::RigidBody* held = rigids[static_cast<size_t>(end)].Get(); held && held->IsKinematic())
                return true;
    return false;
}

void springSoftness::SetAllKinematic(bool kinematic) {
    SimulateCloth* net = cloth.Get();
    engine::RigidBody* car = net ? net->rigid.Get() : nullptr;
    for (auto& rigid : rigids) {
        engine::RigidBody* body = rigid.Get();
        if (!body || body->IsKinematic() == kinematic) continue;
        body->SetKinematic(kinematic);
        // A node set free leaves with the car's motion where it is, not with whatever jump the crash gave it.
        body->SetVelocity(kinematic || !car ? Vec3(0) : car->PointVelocity(body->Owner().Position()));
        body->SetAngularVelocity(kinematic || !car ? Vec3(0) : car->AngularVelocity());
    }
}

void springSoftness::OnFrame() {
    if (!started_) return;
    SlowMotionGate();
    TearOffCheck();
    EndCheck();
    HoldSheetLength(kSheetLengthSweeps);
}

void springSoftness::OnPhysicsStep() {
    if (!started_) return;
    HoldSheetShape();
    KeepOutOfCabin();
}

void springSoftness::KeepOutOfCabin() {
    CabinRoom* room = keepOutOf.Get();
    SimulateCloth* net = cloth.Get();
    fastNode* follower = net ? net->nodeController.Get() : nullptr;
    if (!nowSoftness || !room || !follower) return;
    cabinStart_.clear();
    for (const auto& point : net->controlPoints) cabinStart_.push_back(point ? point->Position() : Vec3(0));
    // The held end stays where it hangs on the shell, and the free nodes go the further for it, unless the shell
    // crushed round the end has brought the room to it: then it goes where the room sends it.
    heldNodes_.assign(rigids.size(), 0);
    for (size_t i = 0; i < rigids.size(); ++i)
        if (engine::RigidBody* body = rigids[i].Get(); body && body->IsKinematic()) {
            const Vec3 end = body->Owner().Position();
            room->Depths(std::span(&end, 1), heldDepth_);
            heldNodes_[i] = !(heldDepth_[0] > 0);
        }
    // Pushed out node by node, the net would be bent against its own stiff springs, which throw it back at once and
    // faster at every step. After each push its springs take their lengths again, so that over a few rounds the net
    // leaves the room turned about its held end, as sheet steel does. At the last round the nodes the room pushed stay
    // where it put them, the others following: a sheet that cannot leave the room whole, as by a held end the shell
    // has crushed round, bends there instead of being left in it.
    cabinWorld_ = cabinStart_;
    bool any = false;
    for (int round = 0; round < kCabinRounds; ++round) {
        cabinNodes_.clear();
        for (const Vec3& node : cabinWorld_) cabinNodes_.push_back(Owner().InverseTransformPoint(node));
        if (!room->NodesOut(*follower, cabinNodes_, CabinRoom::kSheetClearance, outOfCabin_, heldNodes_)) break;
        any = true;
        const bool last = round + 1 == kCabinRounds;
        pinned_.assign(cabinWorld_.size(), 0);
        for (size_t i = 0; i < cabinWorld_.size(); ++i) {
            const bool pushed = i < outOfCabin_.size() && outOfCabin_[i] != Vec3(0);
            if (i < outOfCabin_.size()) cabinWorld_[i] += outOfCabin_[i];
            const engine::RigidBody* body = i < rigids.size() ? rigids[i].Get() : nullptr;
            pinned_[i] = !body || body->IsKinematic() || (last && pushed);
        }
        KeepSpringLengths(cabinWorld_, pinned_);
    }
    if (!any) return;
    for (size_t i = 0; i < rigids.size() && i < cabinWorld_.size(); ++i) {
        engine::RigidBody* body = rigids[i].Get();
        const Vec3 move = cabinWorld_[i] - cabinStart_[i];
        if (body && move != Vec3(0)) MoveOutOfCabin(*body, move);
    }
}

void springSoftness::KeepSpringLengths(std::vector<Vec3>& nodes, std::span<const uint8_t> pinned) const {
    auto stays = [&](int node) {
        return static_cast<size_t>(node) >= pinned.size() || pinned[static_cast<size_t>(node)];
    };
    for (int sweep = 0; sweep < kCabinSpringSweeps; ++sweep)
        for (size_t i = 0; i < allJoint.size() && i < springEnds_.size(); ++i) {
            const engine::SpringJoint* joint = allJoint[i].Get();
            const auto [a, b] = springEnds_[i];
            if (!joint || static_cast<size_t>(std::max(a, b)) >= nodes.size()) continue;
            // A pinned node stays where it is, as a held one does in the physics; free ones share the move.
            const bool heldA = stays(a), heldB = stays(b);
            if (heldA && heldB) continue;
            Vec3& from = nodes[static_cast<size_t>(a)];
            Vec3& to = nodes[static_cast<size_t>(b)];
            const float length = glm::distance(from, to);
            if (!(length > 0)) continue;
            const Vec3 off = (to - from) * ((length - joint->minDistance) / length);
            const float shareA = heldA ? 0.0f : heldB ? 1.0f : 0.5f;
            from += off * shareA;
            to -= off * (1 - shareA);
        }
}

void springSoftness::MoveOutOfCabin(engine::RigidBody& body, Vec3 move) {
    SimulateCloth* net = cloth.Get();
    engine::RigidBody* car = net ? net->rigid.Get() : nullptr;
    const Vec3 at = body.Owner().Position();
    body.Owner().SetPosition(at + move);
    if (body.IsKinematic()) return;
    // Only the motion against the move stops, measured against the car's own, which carries the room along: the net
    // does not swing straight back in.
    const Vec3 wall = engine::Normalised(move);
    const Vec3 carries = car ? car->PointVelocity(at) : Vec3(0);
    const float into = glm::dot(body.Velocity() - carries, wall);
    if (into < 0) body.SetVelocity(body.Velocity() - wall * into);
}

void springSoftness::HoldSheetShape() {
    const size_t count = rigids.size();
    const float dt = engine::Time::Delta();
    if (!nowSoftness || looseShape_.size() != count || count < kMinimumNodes || !(dt > 0)) return;
    shapeNow_.clear();
    for (size_t i = 0; i < count; ++i) {
        engine::Transform* node = cloth->controlPoints[i].Get();
        shapeNow_.push_back(node ? LocalOf(*node) : looseShape_[i]);
    }
    shapeTurn_ = engine::BestFitTurn(looseShape_, shapeNow_, shapeTurn_);
    const Vec3 shapeCentre = engine::Centre(looseShape_), nowCentre = engine::Centre(shapeNow_);
    const float share = 1 - std::pow(1 - kShapeHoldPerSixtieth, dt * kSixtieths);
    for (size_t i = 0; i < count; ++i) {
        engine::RigidBody* body = rigids[i].Get();
        if (!body || body->IsKinematic()) continue;
        Vec3 target = shapeTurn_ * (looseShape_[i] - shapeCentre) + nowCentre;
        // Bent further than sheet steel springs back from, the shape itself gives: the fold stays.
        const Vec3 off = shapeNow_[i] - target;
        const float offBy = glm::length(off);
        if (offBy > kShapeYield) {
            const Vec3 given = off * (1 - kShapeYield / offBy);
            looseShape_[i] += glm::inverse(shapeTurn_) * given;
            target += given;
        }
        // The move goes into the node's motion too, or the physics would carry it straight back off the shape.
        const Vec3 from = body->Owner().Position();
        const Vec3 to = Owner().TransformPoint(shapeNow_[i] + (target - shapeNow_[i]) * share);
        body->Owner().SetPosition(to);
        body->SetVelocity(body->Velocity() + (to - from) / dt);
    }
}

void springSoftness::HoldSheetLength(int sweeps) {
    SimulateCloth* net = cloth.Get();
    if (!nowSoftness || !net || !(net->stretchLimit > 0)) return;
    for (int sweep = 0; sweep < sweeps; ++sweep)
        for (size_t i = 0; i < allJoint.size() && i < restAtRest_.size(); ++i) {
            engine::SpringJoint* joint = allJoint[i].Get();
            engine::RigidBody* near = joint ? joint->Owner().Get<engine::RigidBody>() : nullptr;
            engine::RigidBody* far = joint ? joint->ConnectedBody() : nullptr;
            if (!near || !far || !(restAtRest_[i] > 0)) continue;
            Vec3 a = near->Owner().Position(), b = far->Owner().Position();
            float length = glm::distance(a, b), longest = restAtRest_[i] * net->stretchLimit;
            if (!(length > longest)) continue;
            // A held end stays where it is held; free ends share the move.
            float shareA = near->IsKinematic() ? 0.0f : far->IsKinematic() ? 1.0f : 0.5f;
            float shareB = far->IsKinematic() ? 0.0f : 1 - shareA;
            Vec3 along = (b - a) / length * (length - longest);
            if (shareA > 0) near->Owner().SetPosition(a + along * shareA);
            if (shareB > 0) far->Owner().SetPosition(b - along * shareB);
        }
}

void springSoftness::SlowMotionGate() {
    if (!config::EPM || !nowSoftness || rigids.empty()) return;
    auto hold = [&](size_t end) {
        if (engine::RigidBody* body = rigids[static_cast<size_t>(sides[end])].Get()) body->SetKinematic(true);
    };
    if (TimeManager::GetTimeScale() != 1) {
        if (isWorking) return;
        SetAllKinematic(false);
        if (sideLock[0]) hold(0);
        if (sideLock[1]) hold(1);
        isWorking = true;
        return;
    }
    size_t watched = std::min(static_cast<size_t>(kWatchedNode), rigids.size() - 1);
    engine::RigidBody* probe = rigids[watched].Get();
    if ((probe && !probe->IsKinematic()) || isWorking) {
        SetAllKinematic(true);
        isWorking = false;
    }
}

void springSoftness::RecalculateBounds() {
    if (engine::MeshRenderer* renderer = filter.Get(); renderer && renderer->mesh) renderer->mesh->RecalculateBounds();
}

void springSoftness::MarkTornOff() {
    // A part on a hinge marks itself as it breaks; a loose one, hanging or torn off, has nobody else to do it.
    CollisionManager* manager = CollisionManager::instance.Get();
    indicatorDamage* indicator = manager ? manager->DamageIndicator() : nullptr;
    SimulateCloth* net = cloth.Get();
    DamageMark mark = net ? MarkOf(net->kind) : DamageMark::none;
    if (indicator && mark != DamageMark::none) indicator->setPartDamage(mark, indicatorDamage::kBroken);
}

void springSoftness::TearOffCheck() {
    if (firstFrameRecalculate) {
        if (engine::MeshCollider* collider = col.Get()) {
            collider->SetConvex(false);
            collider->SetConvex(true);
        }
        firstFrameRecalculate = false;
    }
    engine::Transform* check = checkTransform.Get();
    if (!check || pulled) return;
    distOffsetCheckTransform = glm::distance(LocalOf(*check), checkTransformInitPos);
    if (distOffsetCheckTransform > distOffsetCheckToPull) TearOff();
}

void springSoftness::TearAtStretchCheck() {
    SimulateCloth* net = cloth.Get();
    fastNode* follower = net ? net->nodeController.Get() : nullptr;
    if (!started_ || !(tearStretch > 0) || !follower || !follower->mesh) return;
    // Fallen off, nothing holds it in shape any more; hanging from its held end it is still the car's to be seen.
    const bool hanging = HangsOnTheCar();
    if (nowSoftness && !hanging) return;
    nodesNow_.clear();
    for (const auto& point : net->controlPoints) nodesNow_.push_back(point ? LocalOf(*point) : Vec3(0));
    softCollisionChecker* checker = net->collisionChecker.Get();
    bool touching = checker && checker->penetrating;
    if (!touching && nodesNow_ == lookedAtNodes_) return;
    lookedAtNodes_.swap(nodesNow_);
    if (!drawnEdgesMade_) {
        for (const std::vector<uint32_t>& surface : follower->mesh->subMeshes)
            drawnEdges_.Add(follower->RestVertices(), surface);
        drawnEdgesMade_ = true;
    }
    // Two looks running: the mesh is drawn a frame after its nodes, so a net set right in between (a loose net held
    // to sheet length) shows a frame drawn out that never was.
    bool drawnOut = drawnLook_.AnyLongerThan(drawnEdges_, follower->mesh->positions, tearStretch);
    bool twiceRunning = drawnOut && drawnOutLastLook_;
    drawnOutLastLook_ = drawnOut;
    if (!nowSoftness) {
        if (twiceRunning) TearOff();
        return;
    }
    // Hanging, it is drawn out for a moment as the blow that knocked it loose swings it; one that stays drawn out
    // (snagged, or folded on its hold) comes off whole, rather than hanging from the car as a strip of cloth.
    double now = engine::Time::Now();
    if (!drawnOut) {
        drawnOutSince_ = -1;
        return;
    }
    if (drawnOutSince_ < 0) drawnOutSince_ = now;
    if (now - drawnOutSince_ < kHangingTearSeconds) return;
    TearOff();
    LetGo();
}

void springSoftness::LetGo() {
    sideLock = {false, false};
    drawnOutLastLook_ = false;
    drawnOutSince_ = -1;
    SetAllKinematic(false);
}

void springSoftness::TearOff() {
    pulled = true;
    if (engine::HingeJoint* hinge = Owner().Get<engine::HingeJoint>()) engine::Destroy(*hinge);
    breaked = true;
    if (doorJoint* joint = jointMain.Get())
        joint->breakExternal();
    else
        MarkTornOff();
    if (engine::MeshCollider* collider = col.Get()) {
        collider->SetEnabled(true);
        if (engine::MeshRenderer* renderer = filter.Get()) collider->SetMesh(renderer->mesh);
        collider->SetConvex(false);
        collider->SetConvex(true);
    }
    RecalculateBounds();
    firstFrameRecalculate = true;
    // Torn off: the held end lets go too, and the whole net falls away from the car.
    sideLock = {false, false};
    enableSoftness();
}

void springSoftness::EndCheck() {
    if (breaked) return;
    for (size_t i = 0; i < 2; ++i) {
        engine::Transform* end = sidesTr[i].Get();
        if (offsetedSides[i] || !end) continue;
        distSides[i] = glm::distance(LocalOf(*end), initPosSides[i]);
        if (!(distSides[i] > offsetToEnable)) continue;
        offsetedSides[i] = true;
        size_t other = 1 - i;
        sideLock[other] = true;
        enableSoftness();
        breaked = true;
        if (!jointMain) MarkTornOff();
        if (SimulateCloth* net = cloth.Get()) net->isPositionLocked[static_cast<size_t>(sides[other])] = true;
        if (engine::RigidBody* held = rigids[static_cast<size_t>(sides[other])].Get()) held->SetKinematic(true);
    }
    if (offsetedSides[0] && offsetedSides[1]) {
        if (engine::HingeJoint* hinge = Owner().Get<engine::HingeJoint>()) engine::Destroy(*hinge);
        breaked = true;
    }
}

void springSoftness::enableSoftness() {
    if (nowSoftness) return;
    nowSoftness = true;
    PlaceSpheres();
    SimulateCloth* net = cloth.Get();
    if (net) {
        net->blockPartPointsForForce();
        // The springs own a loose net: the part's own solver would pull it back towards its rest shape.
        std::fill(net->isPositionLocked.begin(), net->isPositionLocked.end(), true);
    }
    SetAllKinematic(false);
    for (size_t end = 0; end < 2; ++end)
        if (engine::RigidBody* held = sideLock[end] ? rigids[static_cast<size_t>(sides[end])].Get() : nullptr)
            held->SetKinematic(true);
    // The blow that frees the net drags its end out of it. Rested as it is, the springs would be at odds: those drawn
    // out can rest no longer than sheet steel stretches, the rest keep the lengths the blow left them, and no shape
    // has them all. Such a net hangs strained, fighting itself and its hold on its shape, and the strain snaps it
    // into a fold as it swings. Drawn back in first, the net rests at a shape it really has.
    HoldSheetLength(kLooseningSweeps);
    looseShape_.clear();
    shapeTurn_ = engine::Quat(1, 0, 0, 0);
    if (net)
        for (const auto& point : net->controlPoints) looseShape_.push_back(point ? LocalOf(*point) : Vec3(0));
    updateUnchorePositions(false);
    if (fastNode* follower = net ? net->nodeController.Get() : nullptr) {
        follower->ignoreColSoft = true;
        follower->shouldUpd = true;
        // Swinging from an end, the net turns whole: its mesh turns with it instead of shearing.
        follower->turnWithNet = true;
    }
}

void springSoftness::updateUnchorePositions(bool foolRepair) {
    float blend = std::clamp(lerpAnchPos, 0.0f, 1.0f);
    SimulateCloth* net = cloth.Get();
    float limit = net ? net->stretchLimit : 0;
    restAtRest_.resize(allJoint.size(), 0);
    for (size_t i = 0; i < allJoint.size(); ++i) {
        engine::SpringJoint* joint = allJoint[i].Get();
        engine::RigidBody* connected = joint ? joint->ConnectedBody() : nullptr;
        if (!connected) continue;
        float here = glm::distance(connected->Owner().Position(), joint->Owner().Position());
        float rest = foolRepair ? here : glm::mix(joint->minDistance, here, blend);
        if (foolRepair)
            restAtRest_[i] = here;
        else if (limit > 0 && restAtRest_[i] > 0)
            rest = std::min(rest, restAtRest_[i] * limit);
        joint->minDistance = joint->maxDistance = rest;
    }
}

void springSoftness::updateAllSoftness() {
    for (auto& reference : allJoint)
        if (engine::SpringJoint* joint = reference.Get()) {
            joint->tolerance = toleranceValue;
            joint->damper = dampValue;
            joint->spring = springValue;
        }
}

void springSoftness::createFastConnections() {
    SimulateCloth* net = cloth.Get();
    int needed = *std::max_element(kFastSources.begin(), kFastSources.end()) + 1;
    if (!net || net->NodeCount() < needed) {
        engine::Log::Error("[springSoftness] {}: the fast net needs a net of {} nodes", Owner().name, needed);
        return;
    }
    fastJoints.clear();
    fastJointsRigids.clear();
    for (size_t i = 0; i < kFastSources.size(); ++i) {
        engine::Transform& source = *net->controlPoints[static_cast<size_t>(kFastSources[i])];
        engine::Object& proxy = engine::NewObject("fP", source.Parent());
        proxy.SetLocalPosition(source.LocalPosition());
        proxy.SetLocalRotation(source.LocalRotation());
        fastJointsRigids.emplace_back(
            &proxy.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetKinematic(true); }));
        fastJointsConnectionsOriginal[i] = source;
        fastJointsConnections[i] = proxy;
    }
    for (auto [from, to] : kFastLinks) {
        engine::Object& proxy = static_cast<engine::Object&>(*fastJointsConnections[static_cast<size_t>(from)]);
        engine::RigidBody* connected = fastJointsRigids[static_cast<size_t>(to)].Get();
        float rest = glm::distance(proxy.Position(), connected->Owner().Position());
        fastJoints.emplace_back(&proxy.Add<engine::SpringJoint>([&](engine::SpringJoint& spring) {
            spring.tolerance = 0;
            spring.damper = 0;
            spring.spring = kNetStiffness;
            spring.minDistance = spring.maxDistance = rest;
            spring.SetConnectedBody(connected);
            spring.SetConnectedAnchor(Vec3(0));
        }));
    }
}

void springSoftness::enableFastJoints() {
    nowFastJoints = true;
    for (auto& body : fastJointsRigids)
        if (body) body->SetKinematic(false);
    if (!fastJointsRigids.empty() && fastJointsRigids.front()) fastJointsRigids.front()->SetKinematic(true);
}

void springSoftness::disablaeFastJoints() {
    nowFastJoints = false;
    for (auto& body : fastJointsRigids)
        if (body) body->SetKinematic(true);
}

void springSoftness::OnLateFrame() {
    TearAtStretchCheck();
    if (!nowFastJoints) return;
    for (size_t i = 0; i < fastJointsConnections.size(); ++i)
        if (engine::Transform* source = fastJointsConnectionsOriginal[i].Get())
            if (engine::Transform* proxy = fastJointsConnections[i].Get())
                source->SetLocalPosition(proxy->LocalPosition());
}

void springSoftness::repair() {
    isWorking = false;
    sideLock = {false, false};
    if (isFender) {
        if (doorJoint* joint = jointMain.Get())
            if (engine::Collider* hull = joint->Hull()) hull->SetEnabled(false);
        RecalculateBounds();
    }
    pulled = false;
    drawnOutLastLook_ = false;
    drawnOutSince_ = -1;
    nowSoftness = false;
    SimulateCloth* net = cloth.Get();
    if (fastNode* follower = net ? net->nodeController.Get() : nullptr) {
        follower->ignoreColSoft = false;
        follower->shouldUpd = false;
        follower->turnWithNet = false;
    }
    updateUnchorePositions(true);
    SetAllKinematic(true);
    PlaceSpheres();
    breaked = false;
    offsetedSides = {false, false};
}
