#include "game/softbody/skin/fast_node.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/node_box.h"
#include "game/softbody/skin/node_vertex_updater.h"
#include "game/softbody/skin/player_damage.h"

using engine::Vec3;

static constexpr int kMainMenuBuildIndex = 1;  ///< the menu shows cars that never deform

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
    weights_ = BuildVertexWeights(originalVertices_, controlPointsOriginal_,
                                  {.exponent = weight, .minimum = weightMin, .fade = fadeWeights});
    displaced_.Forget();
}

void fastNode::initInternalDeformer() {
    if (!mesh) return;
    controlPointsOriginal_ = NodeLocalPositions();
    originalVertices_ = mesh->positions;
    weights_ = BuildVertexWeights(originalVertices_, controlPointsOriginal_,
                                  {.exponent = weight, .minimum = weightMin, .fade = fadeWeights});
    displaced_.Forget();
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
        fresh_ = true;
    }
    computed_ = true;
}

void fastNode::GiveMeshTo(engine::MeshCollider& collider) { collider.SetMesh(mesh); }

void fastNode::OnLateFrame() {
    if (!computed_ || !mesh) return;
    // A bot's mesh is written by nobody else: it keeps what it was given until its nodes move again.
    if (mob && !fresh_) return;
    fresh_ = false;
    mesh->positions = resultVerts_;
    mesh->MarkChanged(true);
    if (shouldUpd)
        if (engine::MeshRenderer* drawn = filter.Get()) drawn->mesh = mesh;
    // A net that swings free turns its mesh with it, and no contact asks for its normals any more: left as they were,
    // a hanging panel's normals turn away from the eye and its clear coat mirrors the sky, pale blue over the paint.
    if (shouldUpdNormals || turnWithNet) updNormals();
    if (!filterCol) {
        if (engine::Time::Scale() != 1) updNormals();
    } else if (updCol && !filterCol2) {
        GiveMeshTo(*filterCol);
    }
}

float fastNode::LargestShift() const {
    if (!mesh) return 0;
    float largest = 0;
    for (size_t i = 0; i < mesh->positions.size() && i < originalVertices_.size(); ++i)
        largest = std::max(largest, glm::distance(mesh->positions[i], originalVertices_[i]));
    return largest;
}

void fastNode::updNormals() {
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
    updNormals();
    if (filterCol) GiveMeshTo(*filterCol);
    if (filterCol2) GiveMeshTo(*filterCol2);
}
