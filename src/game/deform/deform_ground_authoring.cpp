// The operations that lay out a soft ground patch's grid; the map's builder runs them.
#include <algorithm>
#include <cmath>

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/deform/deform_ground.h"
#include "game/deform/ground_net.h"

namespace {
constexpr const char* kNodeName = "controlPoint";

/// Runs `work` with the patch turned square to the world, then turns it back.
template <class Work>
void Unturned(engine::Object& patch, Work work) {
    // The spacing and cell lookups read world x and z, which follow the grid's rows and columns
    // only while the patch is unturned. Positions read inside `work` belong to that temporary
    // pose, so callers recompute them afterwards.
    engine::Quat turn = patch.LocalRotation();
    patch.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    work();
    patch.SetLocalRotation(turn);
}
}  // namespace

void DeformGround::RefreshFromObjects() {
    // A control point whose object is gone keeps a zero entry, so index i means the same node in
    // each array.
    size_t n = controlPoints.size();
    vertices.assign(n, engine::Vec3(0));
    positions.assign(n, engine::Vec3(0));
    for (size_t i = 0; i < n; ++i)
        if (engine::Transform* node = controlPoints[i].Get()) {
            vertices[i] = node->LocalPosition();
            positions[i] = node->Position();
        }
    oldPositions = positions;
}

void DeformGround::createNet() {
    // Only the node objects and `controlPoints` are rebuilt here. The other tables describe the
    // old grid until `prepareNet`, `prepareInitSort`, `calculateBeams` and
    // `calculateInitDistances` have run, in that order, as each uses results of those before it.
    for (auto& node : controlPoints)
        if (engine::Transform* at = node.Get()) engine::Destroy(*static_cast<engine::Object*>(at));
    controlPoints.clear();
    // At least two nodes a side keeps the division below from being by zero. The defaults, width 3
    // and 7 nodes, give a spacing of 3 / 6 = 0.5 metres.
    int side = std::max(blockSize, 2);
    float a = width / static_cast<float>(side - 1);
    int number = 0;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            engine::Object& node = engine::NewObject(kNodeName + std::to_string(number++), &Owner());
            // The inner loop runs along z, so nodes 0 and 1 differ only in z, which `prepareNet`
            // relies on to measure the spacing. Subtracting half the width centres the grid: the
            // default runs from -1.5 to 1.5.
            node.SetLocalPosition({a * static_cast<float>(i) - width / 2, 0, a * static_cast<float>(j) - width / 2});
            controlPoints.emplace_back(&node);
        }
    selectedNodeHandle = 0;
}

void DeformGround::prepareNet() {
    Unturned(Owner(), [&] {
        RefreshFromObjects();
        // The root is cut to a whole number, so 49 nodes give 7 and 50 still give 7; nodes added
        // singly do not change the row length.
        sqrtVertCount = static_cast<int>(std::sqrt(static_cast<double>(controlPoints.size())));
        // With fewer than two nodes the spacing is 0, which makes `prepareInitSort` return without
        // sorting.
        restLength = positions.size() > 1 ? std::abs(positions[1].z - positions[0].z) : 0;
        restLengthDiagonal = std::sqrt(2.0f) * restLength;
    });
    // The stored world positions came from the unturned pose, so they are rebuilt with the real
    // rotation. Rest lengths and `oldPositions` are not affected by this step.
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = Owner().TransformPoint(vertices[i]);
}

void DeformGround::prepareInitSort() {
    int side = sqrtVertCount;
    if (side <= 0 || restLength <= 0) return;
    // A cell that no node lands in stays mapped to node 0, and if two nodes land in one cell the
    // later one takes it.
    vertIndicesSorted.assign(controlPoints.size(), 0);
    Unturned(Owner(), [&] {
        engine::Vec3 centre = Owner().Position();
        for (size_t b = 0; b < controlPoints.size(); ++b) {
            engine::Transform* node = controlPoints[b].Get();
            if (!node) continue;
            engine::Vec3 at = node->Position();
            // Adding half of `side` cells puts each node in the middle of its cell, so small
            // placement errors do not change the truncated result. With side 7 and spacing 0.5, x
            // = -0.5 gives (-0.5 + 1.75) / 0.5 = 2.5, column 2, and z = 0 gives 3.5, row 3. That
            // is grid index 2 + 7 * 3 = 23, while the node itself was created as number 2 * 7 + 3
            // = 17.
            auto column = static_cast<int>((at.x - centre.x + restLength * static_cast<float>(side) / 2) / restLength);
            auto row = static_cast<int>((at.z - centre.z + restLength * static_cast<float>(side) / 2) / restLength);
            int grid = column + side * row;
            if (grid < 0 || static_cast<size_t>(grid) >= vertIndicesSorted.size()) continue;
            vertIndicesSorted[static_cast<size_t>(grid)] = static_cast<int>(b);
            if (engine::Transform* named = controlPoints[static_cast<size_t>(grid)].Get())
                static_cast<engine::Object*>(named)->name = kNodeName + std::to_string(b);
        }
    });
    // Relies on `vertices` being as long as `positions`, which holds after `prepareNet`.
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = Owner().TransformPoint(vertices[i]);
    oldPositions = positions;
}

void DeformGround::calculateBeams() {
    // Links added by hand are lost here. `initDist` is matched to these lists by position, so the
    // rest lengths must be calculated again afterwards.
    beams.clear();
    for (std::vector<int>& list : groundNet::Neighbours(sqrtVertCount, static_cast<int>(controlPoints.size())))
        beams.push_back({std::move(list)});
}

void DeformGround::calculateInitDistances() {
    initDist.assign(beams.size(), dst{});
    for (size_t g = 0; g < beams.size(); ++g) {
        int a = NodeOf(static_cast<int>(g));
        for (int target : beams[g].b) {
            int b = NodeOf(target);
            // A link with an unresolved end still gets an entry, 0, so that entry k here belongs
            // to target k in `beams`. The relaxation skips such links before it uses the length.
            initDist[g].d.push_back(
                a >= 0 && b >= 0 ? glm::distance(positions[static_cast<size_t>(a)], positions[static_cast<size_t>(b)])
                                 : 0);
        }
    }
}

// The number in a name is the node that serves grid index i, not the node's own index: if grid
// index 23 maps to node 17, node 23 is named with 17.
void DeformGround::renameBySort() {
    for (size_t i = 0; i < controlPoints.size() && i < vertIndicesSorted.size(); ++i)
        if (engine::Transform* node = controlPoints[i].Get())
            static_cast<engine::Object*>(node)->name = kNodeName + std::to_string(vertIndicesSorted[i]);
}

void DeformGround::pointsToVertices() {
    auto* renderer = Owner().Get<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) return;
    const std::vector<engine::Vec3>& shape = renderer->mesh->positions;
    // Nodes and mesh vertices are paired by index and any surplus on either side is ignored. Only
    // the objects move, so `vertices` and `positions` stay as they were until a refresh such as
    // `prepareNet`.
    for (size_t i = 0; i < controlPoints.size() && i < shape.size(); ++i)
        if (engine::Transform* node = controlPoints[i].Get()) node->SetPosition(Owner().TransformPoint(shape[i]));
}

void DeformGround::plusNodeToLatest(int n) {
    // Duplicates are refused but the order of picking is kept, which matters to `createTriangle`,
    // `deleteBeams` and `createConstraint`.
    if (std::find(nodeToLatest.begin(), nodeToLatest.end(), n) == nodeToLatest.end()) nodeToLatest.push_back(n);
}

void DeformGround::minusNodeToLatest(int n) { std::erase(nodeToLatest, n); }

void DeformGround::createTriangle() {
    // The picking order becomes the triangle's corner order and so decides which way it faces. Any
    // other count adds nothing, yet the selection is cleared all the same.
    if (nodeToLatest.size() == 3) triangles.push_back({{nodeToLatest[0], nodeToLatest[1], nodeToLatest[2]}});
    nodeToLatest.clear();
}

void DeformGround::createMeshFromTriangles() {
    trianglesMesh = std::make_shared<engine::Mesh>();
    auto& faces = trianglesMesh->subMeshes.emplace_back();
    for (const TriangleSoft& triangle : triangles) {
        for (int grid : triangle.p) {
            int node = NodeOf(grid);
            engine::Transform* at = node >= 0 ? controlPoints[static_cast<size_t>(node)].Get() : nullptr;
            // The index is taken before the vertex is added, so it names the vertex about to be
            // pushed. Triangles share no vertices: two of them make six, with indices 0 to 5.
            faces.push_back(static_cast<uint32_t>(trianglesMesh->positions.size()));
            trianglesMesh->positions.push_back(at ? at->LocalPosition() : engine::Vec3(0));
        }
    }
    trianglesMesh->RecalculateNormals();
    trianglesMesh->MarkChanged();
    if (colSoft) colSoft->SetMesh(trianglesMesh);
}

void DeformGround::AddBeamToLatestNode() {
    if (controlPoints.empty()) return;
    int last = static_cast<int>(controlPoints.size()) - 1;
    // The new row is meant to belong to the last node, so `beams` must have exactly one row for
    // each earlier node before this call. With 49 nodes already linked and a 50th just added,
    // selecting 3 and 4 makes row 49 hold {3, 4}, and rows 3 and 4 each gain 49.
    beams.push_back({nodeToLatest});
    for (int selected : nodeToLatest)
        if (selected >= 0 && static_cast<size_t>(selected) < beams.size() - 1)
            beams[static_cast<size_t>(selected)].b.push_back(last);
    nodeToLatest.clear();
    // The rest lengths follow the new lists, from where the nodes stand now.
    calculateInitDistances();
}

void DeformGround::deleteBeams() {
    // Only the first two selected nodes count, and the link is removed from both of their lists.
    if (nodeToLatest.size() >= 2) {
        auto unlink = [&](int from, int to) {
            if (from < 0 || static_cast<size_t>(from) >= beams.size()) return;
            std::vector<int>& list = beams[static_cast<size_t>(from)].b;
            auto found = std::find(list.begin(), list.end(), to);
            if (found == list.end()) return;
            // The offset is taken before the erase, which invalidates `found`. The rest length at
            // the same offset goes too, or the later lengths would shift onto the wrong targets.
            auto k = found - list.begin();
            list.erase(found);
            if (static_cast<size_t>(from) < initDist.size() &&
                k < static_cast<long>(initDist[static_cast<size_t>(from)].d.size()))
                initDist[static_cast<size_t>(from)].d.erase(initDist[static_cast<size_t>(from)].d.begin() + k);
        };
        unlink(nodeToLatest[0], nodeToLatest[1]);
        unlink(nodeToLatest[1], nodeToLatest[0]);
    }
    nodeToLatest.clear();
}

void DeformGround::createConstraint() {
    if (!nodeToLatest.empty() && mainSoft) {
        constraintSoft link{.node = nodeToLatest[0]};
        int node = NodeOf(link.node);
        engine::Transform* ground = node >= 0 ? controlPoints[static_cast<size_t>(node)].Get() : nullptr;
        for (int soft : nodeConnectedToLatest) {
            engine::Transform* other = soft >= 0 && static_cast<size_t>(soft) < mainSoft->controlPoints.size()
                                           ? mainSoft->controlPoints[static_cast<size_t>(soft)].Get()
                                           : nullptr;
            if (!ground || !other) continue;
            // The two lists grow together, so the distance at k belongs to the soft node at k. A
            // pair with either end unresolved is left out of both.
            link.connectedNodes.push_back(soft);
            link.connectedNodesDistInit.push_back(glm::distance(ground->Position(), other->Position()));
        }
        constraintsConnect.push_back(std::move(link));
    }
    nodeConnectedToLatest.clear();
    nodeToLatest.clear();
}

void DeformGround::AddNodeAt(engine::Vec3 world) {
    int n = static_cast<int>(controlPoints.size());
    engine::Object& node = engine::NewObject(kNodeName + std::to_string(n), &Owner());
    // The node must be placed before the refresh, which reads positions back from the objects.
    node.SetPosition(world);
    controlPoints.emplace_back(&node);
    RefreshFromObjects();
    // The new node gets its own number as grid index, provided the table had one entry per earlier
    // node. No links are made here; `AddBeamToLatestNode` adds them.
    vertIndicesSorted.push_back(n);
}

void DeformGround::createSingleNode() { AddNodeAt(sceneCamPos); }

void DeformGround::createSingleNodeToSelectNode() {
    int node = NodeOf(selectedNodeHandle);
    if (node < 0) return;
    if (engine::Transform* at = controlPoints[static_cast<size_t>(node)].Get()) AddNodeAt(at->Position());
}

void DeformGround::saveY() {
    int node = NodeOf(selectedNodeHandle);
    if (engine::Transform* at = node >= 0 ? controlPoints[static_cast<size_t>(node)].Get() : nullptr)
        ySave = at->LocalPosition().y;
}

void DeformGround::applyY() {
    int node = NodeOf(selectedNodeHandle);
    if (engine::Transform* at = node >= 0 ? controlPoints[static_cast<size_t>(node)].Get() : nullptr) {
        engine::Vec3 local = at->LocalPosition();
        at->SetLocalPosition({local.x, ySave, local.z});
    }
}

void DeformGround::saveInverted() {
    int node = NodeOf(selectedNodeHandle);
    if (engine::Transform* at = node >= 0 ? controlPoints[static_cast<size_t>(node)].Get() : nullptr)
        invertedCopy = at->LocalPosition();
}

void DeformGround::applyInverted() {
    int node = NodeOf(selectedNodeHandle);
    if (engine::Transform* at = node >= 0 ? controlPoints[static_cast<size_t>(node)].Get() : nullptr)
        at->SetLocalPosition({-invertedCopy.x, invertedCopy.y, invertedCopy.z});
}
