/*
 * Simulates a deformable patch as a set of position constraints, moving node data from local
 * `vertices` to world `positions`, through the pushes and the link relaxation, then back to
 * `vertices` and the node objects. Start-up records the rest shape, sizes the per-node arrays and
 * pins the corners, and frames do nothing until that is done. Trigger events decide whether the
 * patch is worked on at all, and a car lookup supplies the tyres and the body box that do the
 * pushing. Links and corners are addressed by grid index and must go through `NodeOf` before they
 * index a node array.
 */
#include "game/deform/deform_ground.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/deform/box_contact.h"
#include "game/deform/ground_net.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/skin/fast_node.h"
#include "game/world/common/car_body_box.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {
constexpr float kBoxClearance = 0.1f;  ///< metres a node keeps from a box's surface
}  // namespace

void DeformGround::OnCreate() { ListenForLife(gameplayManager::OnChangeCar, &DeformGround::CarChanged); }

void DeformGround::OnStart() {
    // Slot 0 is reserved for the car's body, and `TakeCar` fills it only if the list already has
    // an entry.
    if (boxes.empty()) boxes.emplace_back();
    TakeCar();
    size_t n = controlPoints.size();
    refVerts.assign(n, engine::Vec3(0));
    initVertices.assign(n, engine::Vec3(0));
    for (size_t i = 0; i < n; ++i)
        if (engine::Transform* node = controlPoints[i].Get()) initVertices[i] = node->LocalPosition();
    // Authored `vertices` are kept when their count matches, so a patch can start already dented
    // while `initVertices` still takes its rest shape from the node objects.
    if (vertices.size() != n) vertices = initVertices;
    if (positions.size() != n) {
        positions.resize(n);
        for (size_t i = 0; i < n; ++i) positions[i] = Owner().TransformPoint(vertices[i]);
    }
    boxLatestNormal.assign(boxes.size(), std::vector<engine::Vec3>(n, engine::Vec3(0)));
    // Has to come after `positions` is filled, since the pins are copied from there.
    PinCorners();
    started_ = true;
}

void DeformGround::TakeCar() {
    // Wheel data is dropped before the lookup, so having no car or no controller leaves no old
    // tyres pushing. `boxes[0]` changes only when the new car has a body.
    wheelCount_ = 0;
    wheelRadii_.clear();
    for (auto& wheel : wheels) wheel = nullptr;
    engine::Object* car = PlayerCarOverlap::PlayerCar();
    if (!car) return;
    CarBodyBox body = CarBodyBox::Of(*car);
    if (!boxes.empty() && body.body)
        boxes[0] = static_cast<engine::Object*>(body.body.Get())->Get<engine::BoxCollider>();
    auto* controller = car->Get<drive::CarController>();
    if (!controller) return;
    for (size_t k = 0; k < wheels.size() && k < controller->wheels.size(); ++k) {
        drive::CarWheel* wheel = controller->wheels[k].Get();
        if (!wheel) continue;
        // The drawn wheel sits at the wheel's centre; the wheel's own object is the top of its travel.
        engine::Transform* centre = wheel->visual.Get();
        wheels[k] = centre ? centre : &wheel->Owner();
        wheelRadii_.push_back(wheel->Radius() * wheelReach);
    }
}

void DeformGround::PinCorners() {
    int n = static_cast<int>(controlPoints.size()), side = sqrtVertCount;
    // Grid indices run along a row first, so with 7 nodes a side and 49 in all the corners are 6,
    // 0, 48 and 42. `isPositionLocked`, `lockedPositions` and the same list in `calculateAll`
    // share this order, so all must change together.
    const int corners[4] = {side - 1, 0, n - 1, n - side};
    for (size_t c = 0; c < 4; ++c) {
        int node = NodeOf(corners[c]);
        if (node >= 0 && static_cast<size_t>(node) < positions.size()) lockedPositions[c] = positions[node];
    }
}

// Gives -1 both for a grid index outside the table and for a table entry that names no control
// point, so callers need one test before indexing. An unset grid with side 0 asks for corner -1
// and ends here too.
int DeformGround::NodeOf(int grid) const {
    if (grid < 0 || static_cast<size_t>(grid) >= vertIndicesSorted.size()) return -1;
    int node = vertIndicesSorted[static_cast<size_t>(grid)];
    return node >= 0 && static_cast<size_t>(node) < controlPoints.size() ? node : -1;
}

void DeformGround::OnFrame() {
    if (!started_) return;
    // The lookup is repeated each frame for as long as slot 0 is empty.
    if (!boxes.empty() && !boxes[0]) TakeCar();  // the car's body starts after the patch
    if (nodeController) {
        nodeController->ignoreColSoft = true;
        nodeController->shouldUpd = playerInside;
    }
    calculateAll();
}

void DeformGround::calculateAll() {
    if (!playerInside) return;
    size_t n = controlPoints.size();
    // The loops below index these arrays by node without further checks, so a patch whose arrays
    // disagree in length is left alone.
    if (vertices.size() != n || positions.size() != n || initVertices.size() != n) return;
    wheelCount_ = 0;
    if (wheelsPush)
        for (size_t k = 0; k < wheels.size() && k < wheelRadii_.size(); ++k)
            if (engine::Transform* wheel = wheels[k].Get()) wheelCentres_[wheelCount_++] = wheel->Position();
    float dt = engine::Time::Delta();
    const engine::Mat4& toWorld = Owner().LocalToWorld();
    for (size_t i = 0; i < n; ++i) {
        // The easing works on local positions and keeps its velocity in `refVerts` between frames.
        // With `autoRepair` off, `vertices` still holds the last result, which is what makes a rut
        // last.
        if (autoRepair) vertices[i] = groundNet::SmoothDamp(vertices[i], initVertices[i], refVerts[i], dampRepair, dt);
        positions[i] = engine::Vec3(toWorld * engine::Vec4(vertices[i], 1));
    }
    // The pushes run once, before the sweeps, so the relaxation can spread a dent from the pushed
    // nodes to their neighbours.
    for (size_t i = 0; i < n; ++i) SatisfyEnvironmentConstraints(static_cast<int>(i));
    // The shortest of the three tables sets the limit, so a partly authored grid is never read
    // past its end.
    int count = static_cast<int>(std::min({beams.size(), initDist.size(), vertIndicesSorted.size()}));
    for (int sweep = 0; sweep < iterations; ++sweep) {
        for (int g = 0; g < count; ++g) {
            int a = NodeOf(g);
            if (a < 0) continue;
            const std::vector<int>& targets = beams[static_cast<size_t>(g)].b;
            const std::vector<float>& rests = initDist[static_cast<size_t>(g)].d;
            for (size_t k = 0; k < targets.size() && k < rests.size(); ++k) {
                int b = NodeOf(targets[k]);
                if (b < 0) continue;
                // Corrections are applied in place, so later links in the same sweep already see
                // the moved nodes. That makes the order of links matter and is why several sweeps
                // are needed to settle.
                groundNet::Relax(positions[static_cast<size_t>(a)], positions[static_cast<size_t>(b)], rests[k],
                                 TOLERANCE, f1);
            }
        }
        // Corners are put back after each sweep, not just at the end, so the next sweep pulls
        // their neighbours towards the pinned places.
        int side = sqrtVertCount, total = static_cast<int>(n);
        const int corners[4] = {side - 1, 0, total - 1, total - side};
        for (size_t c = 0; c < 4; ++c) {
            int node = NodeOf(corners[c]);
            if (isPositionLocked[c] && node >= 0) positions[static_cast<size_t>(node)] = lockedPositions[c];
        }
    }
    engine::Mat4 toLocal = Owner().WorldToLocal();
    for (size_t i = 0; i < n; ++i) {
        // The local result is stored as well as drawn, because the next frame starts from it.
        vertices[i] = engine::Vec3(toLocal * engine::Vec4(positions[i], 1));
        if (engine::Transform* node = controlPoints[i].Get()) node->SetLocalPosition(vertices[i]);
    }
}

void DeformGround::SatisfyEnvironmentConstraints(int i) {
    if (i < 0 || static_cast<size_t>(i) >= positions.size()) return;
    // Working through a reference means each pusher sees the result of the one before. Boxes come
    // last, so they have the final say where a tyre and the body both reach a node.
    engine::Vec3& p = positions[static_cast<size_t>(i)];
    for (const auto& held : spheres) {
        engine::SphereCollider* sphere = held.Get();
        if (!sphere) continue;
        const engine::Object& owner = sphere->Owner();
        // The reach uses only the x scale and is measured from the object's position: radius 0.5
        // at scale 2 gives 1 metre.
        groundNet::PushOutOfSphere(p, owner.Position(), sphere->Radius() * owner.LocalScale().x);
    }
    for (size_t k = 0; k < wheelCount_; ++k) groundNet::PushOutOfSphere(p, wheelCentres_[k], wheelRadii_[k]);
    // Boxes may be added after start, so the normals table grows here before it is indexed.
    if (boxLatestNormal.size() < boxes.size()) boxLatestNormal.resize(boxes.size());
    for (size_t b = 0; b < boxes.size(); ++b) {
        engine::BoxCollider* box = boxes[b].Get();
        if (!box) continue;
        boxLatestNormal[b].resize(positions.size(), engine::Vec3(0));
        groundNet::PushOutOfBox(p, BoxContact::Of(*box, p), boxLatestNormal[b][static_cast<size_t>(i)], kBoxClearance);
    }
}

void DeformGround::satisfyConnectedConstraints(const constraintSoft& link) {
    int node = NodeOf(link.node);
    if (!mainSoft || node < 0 || static_cast<size_t>(node) >= initVertices.size()) return;
    auto i = static_cast<size_t>(node);
    for (size_t k = 0; k < link.connectedNodes.size() && k < link.connectedNodesDistInit.size(); ++k) {
        auto soft = static_cast<size_t>(link.connectedNodes[k]);
        engine::Transform* other =
            soft < mainSoft->controlPoints.size() ? mainSoft->controlPoints[soft].Get() : nullptr;
        if (!other) continue;
        engine::Vec3 pa = positions[i], pb = other->Position();
        float e = glm::distance(pa, pb), r = link.connectedNodesDistInit[k];
        // The negated comparison also skips a distance that is not a number, and the zero test
        // avoids dividing by `e` when the two nodes coincide.
        if (!(std::abs(r - e) > TOLERANCE) || e == 0) continue;
        vertices[i] = initVertices[i] + (pa - pb) / e * (r - e) * f1;
        positions[i] = Owner().TransformPoint(vertices[i]);
    }
}

void DeformGround::boxNormalsCalculating() {
    if (!calculateLatestNormals) return;
    if (boxLatestNormal.size() < boxes.size()) boxLatestNormal.resize(boxes.size());
    for (size_t b = 0; b < boxes.size(); ++b) {
        engine::BoxCollider* box = boxes[b].Get();
        if (!box) continue;
        boxLatestNormal[b].resize(positions.size(), engine::Vec3(0));
        for (size_t i = 0; i < positions.size(); ++i) {
            BoxContact contact = BoxContact::Of(*box, positions[i]);
            // A node inside the box keeps the direction it last had from outside, as the closest
            // surface point gives a direction only for an outside node.
            if (!contact.inside) boxLatestNormal[b][i] = DirectionOrZero(positions[i] - contact.closest);
        }
    }
}

// Only the local shape is reset. The node objects move at the next `calculateAll` that runs, which
// needs `playerInside`.
void DeformGround::repair() { vertices = initVertices; }

// Measures the node objects rather than `vertices`, so a call straight after `repair` still
// reports the old dent. With no nodes it returns 0.
float DeformGround::LargestDent() const {
    float largest = 0;
    for (size_t i = 0; i < controlPoints.size() && i < initVertices.size(); ++i)
        if (engine::Transform* node = controlPoints[i].Get())
            largest = std::max(largest, glm::distance(node->LocalPosition(), initVertices[i]));
    return largest;
}

void DeformGround::OnTriggerEnter(engine::Collider& other) {
    if (insideFromTrigger && overlap_.Enter(other)) playerInside = true;
}

void DeformGround::OnTriggerExit(engine::Collider& other) {
    // The patch stops only when no overlap remains, so one car collider leaving while another is
    // still inside changes nothing. With `insideFromTrigger` off, `overlap_` is not updated
    // either.
    if (insideFromTrigger && overlap_.Exit(other) && !overlap_.Any()) playerInside = false;
}
