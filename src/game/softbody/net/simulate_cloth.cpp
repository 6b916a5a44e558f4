/*
 * Runs the node net of one soft part: a repeating timer relaxes its beams and the resulting
 * movement lowers its health. `OnCreate` settles which nodes are held and how stiff the part is;
 * `OnStart` records the rest positions, builds the solver's tables and only then starts `fUpdate`.
 * Each tick reads the nodes in the part's own frame, solves, writes back those that moved and
 * compares them with the previous tick. Impacts and late frames compare the nodes with
 * `initVertices` instead, to break glass, and `repair` puts everything back to those positions.
 */
#include "game/softbody/net/simulate_cloth.h"

#include <cmath>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/owner/deformation_test.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/clocks.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/skin/cabin_room.h"
#include "game/softbody/skin/fast_node.h"

using engine::Vec3;

static constexpr float kBodyStiffness = 0.01f;         ///< body and glass in normal play
static constexpr float kPartStiffness = 0.2f;          ///< every other part in normal play
static constexpr float kFenderFoldLimit = 0.8f;        ///< metres from rest beyond which a fender stops folding
static constexpr float kGlassShatterDistance = 0.08f;  ///< metres a glass node may move before all glass shatters

static constexpr float kCrackForce = 202;      ///< impact force per kilogram of car that can crack the glass
static constexpr float kShatterForce = 4052;   ///< and that can shatter it
static constexpr float kCrackDistance = 0.2f;  ///< metres a node of another part must move to crack the glass
static constexpr float kShatterDistance = 1;   ///< and to shatter it

bool SimulateCloth::IsFinite(float x, float y, float z) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

std::vector<Vec3> SimulateCloth::LocalNodePositions() const {
    std::vector<Vec3> local;
    LocalNodePositions(local);
    return local;
}

// A missing node still takes its slot, as zero, so index i here is index i in `controlPoints`,
// `initVertices` and `isPositionLocked`.
void SimulateCloth::LocalNodePositions(std::vector<Vec3>& local) const {
    local.clear();
    local.reserve(controlPoints.size());
    for (const auto& node : controlPoints) {
        engine::Transform* at = node.Get();
        // Relative to the part, whatever wrapper the collision manager put the node under.
        local.push_back(at ? at->PositionIn(Owner()) : Vec3(0));
    }
}

// Kinds that hold no node leave `isPositionLocked` empty, and its readers must allow for that:
// `fUpdate` takes empty as nothing held, while `waveForce` does nothing at all. On failure both
// lists are empty too, and `OnCreate` switches the part off.
bool SimulateCloth::LockNodes() {
    std::vector<int> locked;
    if (kind == PartKind::hood) locked = {0, 12};
    if (IsFender(kind)) locked = {4, 5, 6};
    // In the numbering of `NetAuthoring::Body` these are position 0 of each of the seven strips
    // and the first two nodes of the bottom line.
    if (kind == PartKind::body) locked = {0, 7, 14, 21, 28, 35, 42, 63, 64};
    lockedPositions.clear();
    isPositionLocked.clear();
    if (locked.empty()) return true;
    for (int index : locked)
        if (index >= NodeCount()) {
            engine::Log::Error("[SimulateCloth] {}: a net of {} nodes lacks node {}, which its kind holds in place",
                               Owner().name, NodeCount(), index);
            return false;
        }
    lockedPositions = LocalNodePositions();
    isPositionLocked.assign(controlPoints.size(), false);
    for (int index : locked) isPositionLocked[static_cast<size_t>(index)] = true;
    return true;
}

void SimulateCloth::BuildTrianglesMesh() {
    if (triangles.empty()) return;
    std::vector<Vec3> local = LocalNodePositions();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = Owner().name + " triangles";
    mesh->subMeshes.resize(1);
    for (const TriangleSoft& triangle : triangles)
        for (int corner : triangle.p) {
            // A corner outside the net sits at the part's origin rather than reading past the node list.
            bool inNet = corner >= 0 && static_cast<size_t>(corner) < vertIndicesSorted.size();
            // `local.size()` marks a corner without a node, as it fails the range test two lines
            // on.
            size_t node = inNet ? static_cast<size_t>(vertIndicesSorted[static_cast<size_t>(corner)]) : local.size();
            // Every corner gets a position of its own, so two triangles that touch still make six
            // positions and do not share normals.
            mesh->subMeshes[0].push_back(static_cast<uint32_t>(mesh->positions.size()));
            mesh->positions.push_back(node < local.size() ? local[node] : Vec3(0));
        }
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    trianglesMesh = mesh;
    if (engine::MeshCollider* collider = colSoft.Get()) collider->SetMesh(trianglesMesh);
}

void SimulateCloth::OnCreate() {
    Listen(CollisionManager::OnColision, &SimulateCloth::checkNodeDistance);
    maxReduce = 0.8f;
    // Without the nodes its kind holds the part cannot run, so it is switched off before `inited`
    // is set or any stiffness chosen.
    if (!LockNodes()) {
        SetEnabled(false);
        return;
    }
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    inited = true;
    // A part that keeps its template's stiffness returns to it when slow motion ends.
    newF1 = separateUpdate || useInspectorSettings              ? savedF1
            : kind == PartKind::body || kind == PartKind::glass ? kBodyStiffness
                                                                : kPartStiffness;
    f1 = newF1;
    maxHealth = currentHealth = 1;
    BuildTrianglesMesh();
}

deformationTest* SimulateCloth::OwnerDeform() {
    // The flag records that the search was made, not that it succeeded: a part without an owner
    // does not search its parents again on every late frame.
    if (!ownerDeformResolved_) {
        ownerDeform_ = Owner().GetInParent<deformationTest>();
        ownerDeformResolved_ = true;
    }
    return ownerDeform_.Get();
}

void SimulateCloth::BuildSolverArrays() {
    std::string problem;
    if (!BuildBeamRows(beams, initDist, vertIndicesSorted, NodeCount(), rows_, &problem)) {
        engine::Log::Error("[SimulateCloth] {}: the net cannot be solved: {}", Owner().name, problem);
        // With no iterations `fUpdate` skips the solve, so the rejected rows are never used, while
        // the health update goes on.
        iterations = 0;
    }
    resultPositions_ = positions;
    resultPositions_.resize(controlPoints.size());
    computePositions_ = resultPositions_;
    // `computePositions_` no longer holds the result of a solve, so the remembered start must go
    // as well; otherwise a tick that matched it would take these positions for a solution.
    solved_.Forget();
}

void SimulateCloth::OnStart() {
    // Set before the door case below, because `blockPartPointsForForce` returns at once without a
    // manager.
    colManager = CollisionManager::instance;
    if (IsDoor(kind)) blockPartPointsForForce();
    gameplayManager* driver = gameplayManager::instance.Get();
    if ((boxSoft || boxSoftSmall) && !separateUpdate) iterations = 0;
    if (!separateUpdate && driver) rigid = driver->CarBody();
    if (!useInspectorSettings) rangeNode = kNodeRadius;
    nodeController = Owner().Get<fastNode>();
    if (!collisionChecker) collisionChecker = softCollisionChecker::instance;
    // The rest positions that the glass checks, the fender fold limit and `repair` all measure
    // from. `lastHitVertices` starts equal to them, so the first health update sees only movement
    // made after this point.
    initVertices = lastHitVertices = LocalNodePositions();
    if (colManager) colManager->GetCollisions(*this);
    JoinRepair();
    if (!separateUpdate && colManager && nodeController) colManager->SetFastNode(*nodeController);
    // Before the timer starts, since `fUpdate` relies on the rows and on the size of
    // `resultPositions_`.
    BuildSolverArrays();
    Every("fUpdate", 0, softbody::kPartSolvePeriod, [this] { fUpdate(); });
}

void SimulateCloth::fUpdate() {
    // Parts that do not update separately rest entirely until the checker reports a penetration:
    // no solve, no push out of the cabin and no loss of health.
    if (!separateUpdate && !(collisionChecker && collisionChecker->penetrating)) return;
    bool nodesRead = false;  // `solvedFrom_` holds where every node stands now
    if (iterations != 0) {
        // In the part's own frame: beam lengths are the same in any frame, and a trip through world coordinates
        // far from the origin would round every node a little at every tick, a creep that adds up to a dent.
        bool allThere = resultPositions_.size() == controlPoints.size();
        for (size_t i = 0; i < resultPositions_.size(); ++i) {
            engine::Transform* node = controlPoints[i].Get();
            if (node)
                resultPositions_[i] = node->PositionIn(Owner());
            else
                allThere = false;
        }
        solvedFrom_ = resultPositions_;
        // Late, so that what the parts built after this one set (a spring net's tolerance) is in it.
        if (!testOne) UseStiffness(f1);
        // Only the iteration count is refreshed here. The other settings stay as `UseStiffness`
        // last put them in the job, so a later change to one of them waits for the next call.
        job_.iterations = iterations;
        // Nodes that stand, to the bit, where they stood when the last solve began give that solve's result again
        // (on an open road, tick after tick): it is kept rather than worked out anew.
        const float settings[] = {static_cast<float>(job_.iterations), job_.tolerance, job_.stiffness,
                                  job_.relativeDeformation ? 1.0f : 0.0f, job_.stretchLimit};
        if (solved_.Matches(solvedFrom_, settings)) {
            resultPositions_ = computePositions_;
        } else {
            RelaxBeams(resultPositions_, rows_, job_);
            solved_.Remember(solvedFrom_, settings);
            computePositions_ = resultPositions_;
        }
        nodesRead = allThere;
        for (size_t j = 0; j < computePositions_.size(); ++j) {
            // The solver may have shifted a held node in its result, but the shift is never
            // written, and the next tick reads the node where it really stands.
            if (!isPositionLocked.empty() && isPositionLocked[j]) continue;
            const Vec3& p = computePositions_[j];
            // A result that is not finite leaves the node where it was. One equal to its start is
            // not written either, which keeps `nodesRead` true and saves reading all nodes a
            // second time.
            if (!IsFinite(p.x, p.y, p.z) || p == solvedFrom_[j]) continue;
            if (engine::Transform* node = controlPoints[j].Get()) {
                node->SetPositionIn(Owner(), p);
                nodesRead = false;
            }
        }
    }
    // After the write-back, so the push out of the cabin has the last word in this tick and counts
    // in the movement that costs health.
    if (KeepOutOfRoom()) nodesRead = false;
    // A solve that moved no node leaves them where they were just read.
    if (nodesRead)
        localPositions_ = solvedFrom_;
    else
        LocalNodePositions(localPositions_);
    UpdateHealthFromDeformation(*this, localPositions_, lastHitVertices);
}

bool SimulateCloth::KeepOutOfRoom() {
    CabinRoom* room = keepOutOf.Get();
    fastNode* follower = nodeController.Get();
    if (!room || !follower) return false;
    // Read afresh, since the solve may just have moved nodes. The result tells `fUpdate` whether
    // its own reading is out of date.
    LocalNodePositions(localPositions_);
    if (!room->NodesOut(*follower, localPositions_, CabinRoom::kSheetClearance, roomMoves_)) return false;
    bool moved = false;
    for (size_t i = 0; i < roomMoves_.size() && i < controlPoints.size(); ++i) {
        // A locked node holds the part to the car where it is.
        if (roomMoves_[i] == Vec3(0) || (i < isPositionLocked.size() && isPositionLocked[i])) continue;
        if (engine::Transform* node = controlPoints[i].Get()) {
            node->SetPosition(node->Position() + roomMoves_[i]);
            moved = true;
        }
    }
    return moved;
}

void SimulateCloth::reInvoke(float period) {
    // Without this each change of speed would add another `fUpdate` timer beside the old one.
    CancelAll();
    Every("fUpdate", 0, period, [this] { fUpdate(); });
}

// Setting `testOne` tells `fUpdate` that the job is ready; otherwise its first solve would build
// the job itself.
void SimulateCloth::UseStiffness(float stiffness) {
    f1 = stiffness;
    job_ = {.iterations = iterations,
            .tolerance = TOLERANCE,
            .stiffness = f1,
            .relativeDeformation = useRelativeDeformation,
            .stretchLimit = stretchLimit};
    testOne = true;
}

void SimulateCloth::onSlowMotion() {
    UseStiffness(savedF1);
    reInvoke(softbody::kPartSolveSlowMotionPeriod);
}

void SimulateCloth::offSlowMotion() {
    // Goes back to the value `OnCreate` chose. For parts that update separately or use inspector
    // settings that is `savedF1` again, so only the period changes.
    UseStiffness(newF1);
    reInvoke(softbody::kPartSolvePeriod);
}

// Moves a node against `offset` and passes a weaker push to its neighbours, depth first. With
// `maxReduce` at 0.8 the pushes are 1, 0.8 and 0.64 of the first, and `maxDepth` 3 stops there.
// Visited nodes are not remembered, so one reached by several paths moves once for each. A held
// node stays put but still passes the push on.
void SimulateCloth::waveForce(Vec3 offset, int node, int depth, int maxDepth) {
    if (node < 0 || node >= NodeCount() || node >= static_cast<int>(isPositionLocked.size())) return;
    if (!isPositionLocked[static_cast<size_t>(node)]) {
        engine::Transform* at = controlPoints[static_cast<size_t>(node)].Get();
        if (at) {
            at->SetPosition(at->Position() - offset);
            // The two middle columns of the fender's four, in both rows.
            bool foldingNode = node == 1 || node == 2 || node == 5 || node == 6;
            Vec3 right = Owner().Right();
            // Taken after the push above, so the fold is added to the new position and the limit
            // is tested against it.
            Vec3 local = Owner().InverseTransformPoint(at->Position());
            bool nearRest = glm::distance(local, initVertices[static_cast<size_t>(node)]) < kFenderFoldLimit;
            float fold = glm::length(offset) * fenderReduce;
            auto moveLocalX = [&](float dx) { at->SetPosition(Owner().TransformPoint(local + Vec3(dx, 0, 0))); };
            // The node moved by -offset, so -dot(right, offset) is its movement to the part's
            // right. The left fender folds towards -x only while that is under 0.5; the right
            // fender mirrors both signs.
            if (kind == PartKind::fenderFL && foldingNode && -glm::dot(right, offset) < 0.5f && nearRest)
                moveLocalX(-fold);
            if (kind == PartKind::fenderFR && glm::dot(right, offset) < 0.5f && foldingNode && nearRest)
                moveLocalX(fold);
        }
    }
    if (depth + 1 >= maxDepth) return;
    if (node >= static_cast<int>(beams.size())) return;
    for (int next : beams[static_cast<size_t>(node)].b) waveForce(offset * maxReduce, next, depth + 1, maxDepth);
}

void SimulateCloth::blockPartPointsForForce() {
    CollisionManager* manager = colManager.Get();
    if (!manager) return;
    // A bumper whose nodes push no more has come loose: the indicator shows it broken.
    if (indicatorDamage* indicator = manager->DamageIndicator()) {
        if (IsBumper(kind)) indicator->setPartDamage(MarkOf(kind), indicatorDamage::kBroken);
    }
    // The part's nodes are one unbroken run in the manager, starting at `pointStartInColManager`.
    manager->BlockForce(pointStartInColManager, NodeCount());
}

void SimulateCloth::OnLateFrame() {
    // Tested by frame rather than in `fUpdate`, so glass is also checked while that returns early.
    if (kind == PartKind::glass) checkGlassNodeDistance();
}

void SimulateCloth::checkGlassNodeDistance() {
    deformationTest* owner = OwnerDeform();
    if (!owner || initVertices.empty()) return;
    float mass = rigid ? rigid->Mass() : 0;
    std::vector<Vec3>& local = checkedPositions_;
    LocalNodePositions(local);
    for (size_t i = 0; i < local.size() && i < initVertices.size(); ++i) {
        float d = glm::distance(local[i], initVertices[i]);
        if (d > kGlassShatterDistance) {
            owner->CrashAllGlass();
            // There is no impact to take a force from, so one is worked out from the mass:
            // 4,000,000 for a car of 1,000 kilograms, or 0 without a rigid body.
            OnMeshDeform.Raise(d, mass * 4000);
        }
    }
}

void SimulateCloth::checkNodeDistance(float force) {
    if (kind == PartKind::glass || !rigid) return;
    float mass = rigid->Mass();
    deformationTest* owner = OwnerDeform();
    // For a car of 1,000 kilograms impacts below 202,000 end here, before any node is read.
    if (force < mass * kCrackForce || !owner) return;
    std::vector<Vec3>& local = checkedPositions_;
    LocalNodePositions(local);
    for (size_t i = 0; i < local.size() && i < initVertices.size(); ++i) {
        float d = glm::distance(local[i], initVertices[i]);
        // A node 0.5 metres from rest cracks glass at any force that got this far. One at 1.5
        // metres does nothing to it unless the force also exceeds 4,052,000 for 1,000 kilograms.
        if (d > kCrackDistance && d < kShatterDistance) {
            owner->glassDestruct();
            if (kind == PartKind::hood || kind == PartKind::frontBumper)
                owner->destructFrontGlass();
            else
                owner->destructGlass();
        } else if (d > kShatterDistance && force > mass * kShatterForce) {
            owner->CrashAllGlass();
        }
        // Raised for every node once the force is high enough, including those that have not
        // moved.
        OnMeshDeform.Raise(d, force);
    }
}

void SimulateCloth::repair() {
    isDestroyed = false;
    if (IsDoor(kind)) blockPartPointsForForce();
    // The flags are cleared but the list keeps its length, so `waveForce` still accepts the nodes
    // of a fender and now moves the ones it used to hold.
    if (kind != PartKind::hood && kind != PartKind::body)
        for (size_t i = 0; i < isPositionLocked.size(); ++i) isPositionLocked[i] = false;
    deformedGlass = false;
    frameRepair = true;
    for (size_t i = 0; i < vertices.size() && i < initVertices.size(); ++i) vertices[i] = initVertices[i];
    for (size_t i = 0; i < controlPoints.size() && i < initVertices.size(); ++i)
        if (engine::Transform* node = controlPoints[i].Get()) node->SetPositionIn(Owner(), initVertices[i]);
    // Otherwise the next health update would take the jump back to rest for a blow and charge the
    // repaired part for it.
    for (size_t k = 0; k < lastHitVertices.size() && k < initVertices.size(); ++k) lastHitVertices[k] = initVertices[k];
    if (nodeController) nodeController->repair();
    currentHealth = maxHealth;
}
