#include "game/softbody/skin/fast_node.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/best_fit_turn.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_triangles.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/node_box.h"
#include "game/softbody/skin/node_vertex_updater.h"
#include "game/softbody/skin/player_damage.h"

using engine::Vec3;

static constexpr int kMainMenuBuildIndex = 1;      ///< the menu shows cars that never deform
static constexpr float kGiveWayClearance = 0.01f;  ///< metres a box that gives way stands off the panel that pushed it
static constexpr float kMostSquash = 0.7f;  ///< of the way from a box's face to its middle that a press squashes it

void fastNode::OnCreate() {
    if (engine::Scenes::Active().BuildIndex() == kMainMenuBuildIndex) {
        SetEnabled(false);
        return;
    }
    if (!useNodeVertexUpdater) inited_ = true;
    if (!manualWeight) weight = 5;
    if (skinnedMesh && Owner().ChildCount() >= 8) {
        initSize = Owner().LocalScale();
        initSizesCoef = NodeBoxEdges(Owner());
    }
    if (!noAttachFromChildren) controlPoints = ChildNodes(Owner(), copyVertsInChildChild);
}

std::vector<Vec3> fastNode::NodeLocalPositions() const {
    std::vector<Vec3> local;
    NodeLocalPositions(local);
    return local;
}

void fastNode::NodeLocalPositions(std::vector<Vec3>& local) const {
    local.clear();
    local.reserve(controlPoints.size());
    for (const auto& node : controlPoints) {
        engine::Transform* at = node.Get();
        if (!at) {
            local.push_back(Vec3(0));
            continue;
        }
        // The collision manager puts each node under a wrapper of its own; the wrapper's offset counts too.
        Vec3 position = at->LocalPosition();
        engine::Object* parent = at->Parent();
        if (parent && parent != &Owner()) position += parent->LocalPosition();
        local.push_back(position);
    }
}

void fastNode::OnStart() {
    if (!mob) {
        collisionChecker_ = softCollisionChecker::instance;
        collisionManager_ = CollisionManager::instance;
    }
    if (useNodeVertexUpdater) {
        if (!Owner().Get<NodeVertexUpdater>()) Owner().Add<NodeVertexUpdater>();
        SetEnabled(false);
    }
    if (skinnedMesh) return;
    mesh = FollowedMesh(Owner(), filterCol, filter);
    if (!mesh) return;
    // The hood's own hull starts from the mesh the hood dents; the hood stays a drawn panel, shaded anew in slow
    // motion like any other.
    if (SimulateCloth* part = Owner().Get<SimulateCloth>(); part && part->kind == PartKind::hood && !filterCol)
        if (auto* hoodCollider = Owner().Get<engine::MeshCollider>()) hoodCollider->SetMesh(mesh);
    controlPointsOriginal_ = currentControlPoints_ = NodeLocalPositions();
    originalVertices_ = resultVerts_ = mesh->positions;
    TieVertices();
    displaced_.Forget();
    if (!giveWayTo.empty()) {
        boxes_.Build(originalVertices_, engine::AllTriangles(*mesh));
    }
    // A bot's panel is shaded for the eye alone: one that nobody draws (no display, out of sight) dents without
    // its normals being worked out, and one in sight has them worked out once before it is drawn.
    engine::MeshRenderer* drawn = filter.Get();
    if (mob && drawn && drawn->mesh == mesh && !drawn->beforeDraw) {
        shadedWhenDrawn_ = true;
        drawn->beforeDraw = [follower = engine::Ref<fastNode>(this)] {
            if (fastNode* panel = follower.Get(); panel && panel->normalsDue_) panel->updNormals();
        };
    }
}

void fastNode::TieVertices() {
    weights_ = BuildVertexWeights(originalVertices_, controlPointsOriginal_,
                                  {.exponent = weight, .minimum = weightMin, .fade = fadeWeights});
    // A vertex is its rest place plus the weighted sum of its nodes' moves; its weights add up to a little under one
    // where the smallest were dropped. Kept here: how far a vertex lies from the weighted middle of its nodes, the
    // range of the weights' sums, and where a vertex that follows no node lies.
    sheetReach_ = Vec3(0);
    weightSums_ = {1, 1};
    unfollowed_.clear();
    const Vec3 centre = engine::Centre(controlPointsOriginal_);
    for (int v = 0; v < weights_.VertexCount(); ++v) {
        const Vec3 vertex = originalVertices_[static_cast<size_t>(v)];
        Vec3 middle(0);
        float sum = 0;
        const int first = weights_.first[static_cast<size_t>(v)];
        for (int e = first; e < first + weights_.count[static_cast<size_t>(v)]; ++e) {
            const float w = weights_.weight[static_cast<size_t>(e)];
            middle += controlPointsOriginal_[static_cast<size_t>(weights_.node[static_cast<size_t>(e)])] * w;
            sum += w;
        }
        if (!(sum > 0)) {
            unfollowed_.push_back(vertex);
            sheetReach_ = glm::max(sheetReach_, glm::abs(vertex - centre));
            continue;
        }
        sheetReach_ = glm::max(sheetReach_, glm::abs(vertex - middle / sum));
        weightSums_ = {std::min(weightSums_.x, sum), std::max(weightSums_.y, sum)};
    }
}

void fastNode::initInternalDeformer() {
    if (!mesh) return;
    controlPointsOriginal_ = NodeLocalPositions();
    originalVertices_ = mesh->positions;
    TieVertices();
    displaced_.Forget();
    ++displacements_;
}

void fastNode::OnFrame() {
    if (!mesh || skinnedMesh) return;
    if (!forceUpd_) {
        if (!initedJobs_) {
            initedJobs_ = true;
        } else if (!ignoreColSoft && collisionChecker_ && !collisionChecker_->penetrating) {
            return;
        }
        if (ignoreColSoft && !shouldUpd) return;
    }
    if (forceUpd_) fresh_ = true;
    forceUpd_ = false;
    NodeLocalPositions(currentControlPoints_);
    if (!testOne_) {
        // Read once: a mesh that is not the player's car follows its nodes as they are.
        deformationMultiplyer_ = mob ? 1 : PlayerDamageMultiplier();
        testOne_ = true;
    }
    // Nodes that stand, to the bit, where they stood for the last displacement give the same vertices again.
    const float settings[] = {deformationMultiplyer_};
    if (!displaced_.Matches(currentControlPoints_, settings)) {
        if (turnWithNet)
            DisplaceVerticesTurning(originalVertices_, currentControlPoints_, controlPointsOriginal_, weights_,
                                    deformationMultiplyer_, resultVerts_, turn_);
        else
            DisplaceVertices(originalVertices_, currentControlPoints_, controlPointsOriginal_, weights_,
                             deformationMultiplyer_, resultVerts_);
        displaced_.Remember(currentControlPoints_, settings);
        ++displacements_;
        if (!giveWayTo.empty()) unmoved_ = resultVerts_;
        fresh_ = true;
    }
    computed_ = true;
    if (!giveWayTo.empty()) GiveWay();
}

void fastNode::VerticesFor(std::span<const Vec3> nodesNow, std::vector<Vec3>& into, engine::Quat& turn) const {
    into.resize(originalVertices_.size());
    if (turnWithNet)
        DisplaceVerticesTurning(originalVertices_, nodesNow, controlPointsOriginal_, weights_, deformationMultiplyer_,
                                into, turn);
    else
        DisplaceVertices(originalVertices_, nodesNow, controlPointsOriginal_, weights_, deformationMultiplyer_, into);
}

void fastNode::SheetBounds(std::span<const Vec3> nodesNow, engine::Quat& turn, Vec3& low, Vec3& high) const {
    const size_t nodes = std::min(nodesNow.size(), controlPointsOriginal_.size());
    const std::span<const Vec3> rest(controlPointsOriginal_.data(), nodes), now = nodesNow.first(nodes);
    low = Vec3(INFINITY);
    high = Vec3(-INFINITY);
    if (nodes == 0) return;
    // A vertex v with weights w (summing to s) over nodes moved by d from where the net's turn puts them is
    //   v = turn * (rest v - rest middle) + middle now + (s * multiplier - 1) * (weighted middle of d),
    // so it lies within the reach kept at rest of its nodes' middle now (inside their box), and further only by
    // that share of the largest move.
    float bend = 0;
    if (turnWithNet) {
        turn = engine::BestFitTurn(rest, now, turn);
        const Vec3 centreAtRest = engine::Centre(rest), centreNow = engine::Centre(now);
        for (size_t i = 0; i < nodes; ++i)
            bend = std::max(bend, glm::length(now[i] - (turn * (rest[i] - centreAtRest) + centreNow)));
    } else {
        for (size_t i = 0; i < nodes; ++i) bend = std::max(bend, glm::length(now[i] - rest[i]));
        // A vertex that follows no node stays where it was.
        for (const Vec3& vertex : unfollowed_) {
            low = glm::min(low, vertex);
            high = glm::max(high, vertex);
        }
    }
    Vec3 nodesLow(INFINITY), nodesHigh(-INFINITY);
    for (const Vec3& node : now) {
        nodesLow = glm::min(nodesLow, node);
        nodesHigh = glm::max(nodesHigh, node);
    }
    const float share = std::max(std::abs(weightSums_.x * deformationMultiplyer_ - 1),
                                 std::abs(weightSums_.y * deformationMultiplyer_ - 1));
    // The rest reach along each axis, turned with the net: a box turned is held by the box of its turned corners.
    const engine::Mat3 turned = turnWithNet ? glm::mat3_cast(turn) : engine::Mat3(1);
    Vec3 reach(0);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turned[axis]) * sheetReach_[axis];
    // A millimetre over what rounding can take.
    reach += Vec3(share * bend + 0.001f);
    low = glm::min(low, nodesLow - reach);
    high = glm::max(high, nodesHigh + reach);
}

void fastNode::GiveWay() {
    uint64_t after = displacements_;
    for (const auto& panel : giveWayTo)
        if (const fastNode* follower = panel.Get()) after += follower->displacements_;
    if (after == gaveWayAfter_ || boxes_.Boxes().empty()) return;
    gaveWayAfter_ = after;
    if (unmoved_.size() != resultVerts_.size()) unmoved_ = resultVerts_;
    resultVerts_ = unmoved_;
    fresh_ = true;
    // A box moved out of one panel's way may come into another's: a few rounds let it settle between them.
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round)
        if (!GiveWayOnce()) break;
}

bool fastNode::GiveWayOnce() {
    const std::vector<TrimBoxes::Shape> shapes = boxes_.Shapes(resultVerts_);
    Vec3 low(INFINITY), high(-INFINITY);
    for (const TrimBoxes::Shape& shape : shapes) {
        low = glm::min(low, shape.low);
        high = glm::max(high, shape.high);
    }
    // How far each box must go back through each of its faces to clear the deepest panel vertex that came in there.
    std::vector<std::vector<float>> need(shapes.size());
    for (size_t b = 0; b < shapes.size(); ++b) need[b].assign(shapes[b].planes.size(), 0.0f);
    const engine::Mat4 toHere = Owner().WorldToLocal();
    bool any = false;
    for (const auto& panel : giveWayTo) {
        const fastNode* follower = panel.Get();
        if (!follower || follower == this) continue;
        const engine::Mat4 toMesh = toHere * follower->Owner().LocalToWorld();
        // The boxes' bounds in the panel's frame, so that most of its vertices are passed over without being carried.
        Vec3 nearLow = low, nearHigh = high;
        engine::BoundsUnder(glm::inverse(toMesh), nearLow, nearHigh);
        // The panel's vertices inside each box, and which way they came from, summed.
        std::vector<std::vector<Vec3>> inside(shapes.size());
        std::vector<std::vector<float>> travelled(shapes.size());  // how far each of those vertices came from rest
        std::vector<Vec3> cameFrom(shapes.size(), Vec3(0));
        const std::vector<Vec3>& drawn = follower->resultVerts_;
        for (size_t v = 0; v < drawn.size(); ++v) {
            if (glm::any(glm::lessThan(drawn[v], nearLow)) || glm::any(glm::greaterThan(drawn[v], nearHigh))) continue;
            Vec3 here(toMesh * engine::Vec4(drawn[v], 1));
            for (size_t b = 0; b < shapes.size(); ++b) {
                if (DepthInside(shapes[b], here) <= 0) continue;
                inside[b].push_back(here);
                travelled[b].push_back(0.0f);
                if (v < follower->originalVertices_.size()) {
                    const Vec3 came = Vec3(toMesh * engine::Vec4(follower->originalVertices_[v], 1)) - here;
                    cameFrom[b] += came;
                    travelled[b].back() = glm::length(came);
                }
            }
        }
        // The box goes the way the panel came, out through the face the panel came in by, so that all of the panel
        // pushes it alike, where the nearest face would have the vertices past its middle push it back at the rest.
        // A panel that hardly moved (the box came to it) pushes it out through the face nearest its deepest vertex.
        for (size_t b = 0; b < shapes.size(); ++b) {
            if (inside[b].empty()) continue;
            any = true;
            size_t face = 0;
            if (glm::length(cameFrom[b]) > kGiveWayClearance * static_cast<float>(inside[b].size())) {
                face = FaceFacing(shapes[b], cameFrom[b]);
            } else {
                float deepest = 0;
                for (const Vec3& point : inside[b])
                    if (float depth = DepthInside(shapes[b], point); depth > deepest)
                        deepest = depth, face = NearestFace(shapes[b], point);
            }
            // A vertex pushes the box back no further than it came itself: one lying deeper behind that face than
            // it travelled did not come in by it (the box came to it), and would have the box thrown across itself
            // and out of the car; it pushes the box out through the face nearest it instead.
            const engine::Vec4& plane = shapes[b].planes[face];
            for (size_t i = 0; i < inside[b].size(); ++i) {
                const Vec3& point = inside[b][i];
                const float through = plane.w - glm::dot(Vec3(plane), point);
                if (through > travelled[b][i] + kGiveWayClearance) {
                    const size_t nearest = NearestFace(shapes[b], point);
                    need[b][nearest] = std::max(need[b][nearest], DepthInside(shapes[b], point) + kGiveWayClearance);
                } else {
                    need[b][face] = std::max(need[b][face], through + kGiveWayClearance);
                }
            }
        }
    }
    if (!any) return false;
    // Each face pressed in squashes its box towards the box's middle, up to most of the way there, as a seat's
    // padding or a dashboard gives; the rest of the press moves the whole box. A box pressed from two sides is
    // squashed between them rather than thrown from one to the other.
    const std::vector<TrimBoxes::Box>& boxes = boxes_.Boxes();
    for (size_t b = 0; b < shapes.size(); ++b) {
        const TrimBoxes::Shape& shape = shapes[b];
        const Vec3 middle = (shape.low + shape.high) * 0.5f;
        Vec3 shift(0);
        std::vector<float> squash(need[b].size(), 0.0f), reach(need[b].size(), 0.0f);
        bool pressed = false;
        for (size_t face = 0; face < need[b].size(); ++face) {
            if (need[b][face] <= 0) continue;
            pressed = true;
            const Vec3 normal(shape.planes[face]);
            reach[face] = shape.planes[face].w - glm::dot(normal, middle);
            squash[face] = std::min(need[b][face], kMostSquash * std::max(reach[face], 0.0f));
            shift -= normal * (need[b][face] - squash[face]);
        }
        if (!pressed) continue;
        for (const TrimBoxes::Face& face : boxes[b].faces)
            for (uint32_t v : face.vertices) {
                if (v >= resultVerts_.size()) continue;
                Vec3 moved = shift;
                for (size_t f = 0; f < squash.size(); ++f) {
                    if (squash[f] <= 0 || reach[f] <= 0) continue;
                    const Vec3 normal(shape.planes[f]);
                    float towards = std::clamp(glm::dot(normal, resultVerts_[v] - middle) / reach[f], 0.0f, 1.0f);
                    moved -= normal * squash[f] * towards;
                }
                resultVerts_[v] += moved;
            }
    }
    return true;
}

void fastNode::GiveMeshTo(engine::MeshCollider& collider) { collider.SetMesh(mesh); }

void fastNode::OnLateFrame() {
    if (!computed_ || !mesh) return;
    // A bot's mesh is written by nobody else: it keeps what it was given until its nodes move again.
    if (mob && !fresh_) return;
    // The same vertices again into a mesh nobody else wrote since would only have it sent to be drawn again.
    if (fresh_ || mesh->Version() != writtenVersion_) {
        mesh->positions = resultVerts_;
        mesh->MarkChanged(true);
    }
    fresh_ = false;
    if (shouldUpd)
        if (engine::MeshRenderer* drawn = filter.Get()) drawn->mesh = mesh;
    // A net that swings free turns its mesh with it, and no contact asks for its normals any more: left as they were,
    // a hanging panel's normals turn away from the eye and its clear coat mirrors the sky, pale blue over the paint.
    if (shouldUpdNormals || turnWithNet) NormalsAfterMove();
    if (!filterCol) {
        if (engine::Time::Scale() != 1) NormalsAfterMove();
    } else if (updCol && !filterCol2) {
        GiveMeshTo(*filterCol);
    }
    writtenVersion_ = mesh->Version();
}

float fastNode::LargestShift() const {
    if (!mesh) return 0;
    float largest = 0;
    for (size_t i = 0; i < mesh->positions.size() && i < originalVertices_.size(); ++i)
        largest = std::max(largest, glm::distance(mesh->positions[i], originalVertices_[i]));
    return largest;
}

void fastNode::NormalsAfterMove() {
    if (shadedWhenDrawn_)
        normalsDue_ = true;
    else
        updNormals();
}

void fastNode::updNormals() {
    normalsDue_ = false;
    if (!mesh) return;
    // Asked at every tick while the car touches something: positions that are, to the bit, those the normals were
    // last worked out from, over the same triangles and with nobody having written other normals since, give the
    // normals the mesh already holds.
    const bool same = normalsLayout_ == mesh->LayoutVersion() && normalsFrom_.Matches(mesh->positions, {}) &&
                      normalsMade_.Matches(mesh->normals, {});
    if (!same) {
        mesh->RecalculateNormals();
        normalsFrom_.Remember(mesh->positions, {});
        normalsMade_.Remember(mesh->normals, {});
        normalsLayout_ = mesh->LayoutVersion();
    }
    mesh->MarkChanged(true);
}

void fastNode::overwriteCol2() {
    if (filterCol2 && mesh) GiveMeshTo(*filterCol2);
}

void fastNode::repair() {
    if (skinnedMesh || !mesh) return;
    mesh->positions = originalVertices_;
    resultVerts_ = originalVertices_;
    turn_ = engine::Quat(1, 0, 0, 0);
    displaced_.Forget();
    unmoved_.clear();
    ++displacements_;
    updNormals();
    if (filterCol) GiveMeshTo(*filterCol);
    if (filterCol2) GiveMeshTo(*filterCol2);
}
