/*
 * Bends a mesh by moving one child node per vertex away from the car. The first late frame builds
 * the nodes. After that, each frame gathers node and car positions, computes the pushes in
 * parallel into `results_` and sets `pending_`; the late frame then limits those pushes and writes
 * them to the nodes and the mesh. `nodesWorld_`, `results_`, `allVertices` and `initPosition`
 * share one index, the vertex number.
 */
#include "game/world/metal/simulate_metal.h"

#include <algorithm>
#include <string>

#include "engine/core/parallel.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/common/car_body_box.h"
#include "game/world/metal/metal_push.h"
#include "game/world/player_car_overlap.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr int kBatch = 64;  ///< nodes per parallel chunk
}

void simulateMetal::OnCreate() { ListenForLife(gameplayManager::OnChangeCar, &simulateMetal::CarChanged); }

void simulateMetal::Initialise() {
    auto* renderer = Owner().Get<engine::MeshRenderer>();
    // Without a mesh `inited` stays false, so the next late frame tries again.
    if (!renderer || !renderer->mesh) return;
    renderer->OwnMesh();
    // Read after `OwnMesh`, because this mesh is the one whose vertices every later dent and
    // repair rewrites.
    mesh_ = renderer->mesh;
    allVertices = mesh_->positions;
    authoredPenetrating_ = penetrating;
    const engine::Mat4& toWorld = Owner().LocalToWorld();
    allControlPoints.clear();
    initPosition.clear();
    for (size_t i = 0; i < allVertices.size(); ++i) {
        engine::Object& node = engine::NewObject("c" + std::to_string(i), &Owner());
        // The w of 1 applies the translation too, which puts the node on its vertex in world
        // space; its local position is then read back as the rest shape.
        node.SetPosition(engine::Vec3(toWorld * engine::Vec4(allVertices[i], 1)));
        allControlPoints.emplace_back(&node);
        initPosition.push_back(node.LocalPosition());
    }
    boundsCentre_ = (mesh_->BoundsMin() + mesh_->BoundsMax()) * 0.5f;
    // Half the diagonal of the bounds is the radius of a sphere around them: bounds of 2 x 2 x 1
    // give 1.5.
    boundsRadius_ = glm::length(mesh_->BoundsMax() - mesh_->BoundsMin()) * 0.5f;
    nodesWorld_.assign(allVertices.size(), engine::Vec3(0));
    results_.assign(allVertices.size(), engine::Vec3(0));
    TakeCar();
    JoinRepair();
    inited = true;
}

// Drops the old car's references first, so with no car loaded nothing is left to push.
// `carNodesWorld_` gets room for every sphere here, which lets `OnFrame` fill it by index.
void simulateMetal::TakeCar() {
    engine::Object* car = PlayerCarOverlap::PlayerCar();
    penetrateBox = nullptr;
    penetrateSpheres.clear();
    if (!car) return;
    CarBodyBox box = CarBodyBox::Of(*car);
    penetrateBox = box.body;
    pScale = box.halfExtents;
    boxCentre_ = box.centre;
    if (CollisionManager* manager = CollisionManager::instance.Get()) penetrateSpheres = manager->ControlPoints();
    carNodesWorld_.assign(penetrateSpheres.size(), engine::Vec3(0));
}

// A different node count or a dead first node marks the list as stale. With no manager there is
// nothing to compare against, so the list is kept.
bool simulateMetal::NodesOutdated() const {
    CollisionManager* manager = CollisionManager::instance.Get();
    if (!manager) return false;
    return penetrateSpheres.size() != manager->ControlPoints().size() ||
           (!penetrateSpheres.empty() && !penetrateSpheres.front());
}

// Measured from the body's position to the centre of the prop's bounds: with a radius of 1.5 and a
// `wakeDistance` of 8 the push wakes below 9.5 metres. Without a body the answer is false, which
// is what lets `OnFrame` dereference `penetrateBox` afterwards.
bool simulateMetal::CarNear() const {
    engine::Transform* body = penetrateBox.Get();
    if (!body) return false;
    engine::Vec3 centre = Owner().TransformPoint(boundsCentre_);
    return glm::length(body->Position() - centre) < boundsRadius_ + wakeDistance;
}

void simulateMetal::OnFrame() {
    if (!inited || !penetrating) return;
    // A new car's parts hand in their nodes over its first frames, after the change was announced.
    if (!penetrateBox.Get() || NodesOutdated()) TakeCar();
    if (!CarNear()) return;
    for (size_t i = 0; i < allControlPoints.size(); ++i)
        if (engine::Transform* node = allControlPoints[i].Get()) nodesWorld_[i] = node->Position();
    // Dead car nodes are skipped and the live ones packed to the front, so the span below covers
    // just the first `carNodes` entries.
    size_t carNodes = 0;
    for (const auto& sphere : penetrateSpheres)
        if (engine::Transform* node = sphere.Get()) carNodesWorld_[carNodes++] = node->Position();
    engine::Transform& body = *penetrateBox;
    metal::Box box{.centre = body.TransformPoint(boxCentre_), .rotation = body.Rotation(), .halfExtents = pScale};
    std::span<const engine::Vec3> cars(carNodesWorld_.data(), carNodes);
    // Each chunk writes its own slice of `results_` and only reads the rest, so the chunks need no
    // lock.
    engine::ParallelFor(0, static_cast<int>(nodesWorld_.size()), kBatch, [&](int begin, int end) {
        auto count = static_cast<size_t>(end - begin);
        metal::Push(std::span(nodesWorld_).subspan(static_cast<size_t>(begin), count), cars, pRadius, box, nodeRange,
                    std::span(results_).subspan(static_cast<size_t>(begin), count));
    });
    pending_ = true;
}

void simulateMetal::OnLateFrame() {
    if (!inited) {
        Initialise();
        return;
    }
    if (!pending_) return;
    pending_ = false;
    bool moved = false;
    for (size_t i = 0; i < allControlPoints.size(); ++i) {
        engine::Transform* node = allControlPoints[i].Get();
        // `Push` hands back an untouched node's position unchanged, so exact equality means it was
        // not pushed.
        if (!node || results_[i] == nodesWorld_[i]) continue;
        // Thin sheet folds so far and no further: beyond that the car goes through rather than stretching it.
        engine::Vec3 bend = Owner().InverseTransformPoint(results_[i]) - initPosition[i];
        float length = glm::length(bend);
        // Scaling keeps the direction: a bend of 1.8 with a `maxBend` of 0.9 is halved. As the
        // bend runs from the rest position and not from the last dent, repeated hits cannot add up
        // past the limit.
        if (length > maxBend) bend *= maxBend / length;
        node->SetLocalPosition(initPosition[i] + bend);
        allVertices[i] = node->LocalPosition();
        moved = true;
    }
    if (!moved || !mesh_) return;
    mesh_->positions = allVertices;
    mesh_->RecalculateNormals();
    mesh_->MarkChanged(true);
}

void simulateMetal::repair() {
    penetrating = authoredPenetrating_;
    // A push computed before the repair would otherwise land on the restored shape in the next
    // late frame.
    pending_ = false;
    for (size_t i = 0; i < allControlPoints.size() && i < initPosition.size(); ++i) {
        if (engine::Transform* node = allControlPoints[i].Get()) node->SetLocalPosition(initPosition[i]);
        allVertices[i] = initPosition[i];
    }
    if (!mesh_) return;
    mesh_->positions = allVertices;
    mesh_->RecalculateNormals();
    mesh_->MarkChanged(true);
}

float simulateMetal::LargestBend() const {
    float largest = 0;
    for (size_t i = 0; i < allVertices.size() && i < initPosition.size(); ++i)
        largest = std::max(largest, glm::length(allVertices[i] - initPosition[i]));
    // A node folded as far as it goes reads back a rounding over the limit it was held to.
    return std::min(largest, maxBend);
}
