#include "game/softbody/tyres/deform_tire.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"

using engine::Vec3;

namespace {
constexpr float kTurn = 6.28318530718f;  ///< radians in a whole turn
constexpr float kGroundFacing = 0.7f;    ///< cosine: a contact normal this near the ground's is the ground's

/// Which rings a ring's nodes lean on: its two neighbours, one for a sidewall ring.
std::vector<int> NeighbourRings(int ring) {
    switch (ring) {
        case 0:
            return {1};
        case 1:
            return {0, 2};
        case 2:
            return {1, 3};
        case 3:
            return {2, 4};
        case 4:
            return {3};
        default:
            return {};
    }
}

/// The layers a tyre is pushed by: what the car's parts meet, less the car's own and its loose parts.
engine::LayerMask TouchableLayers() {
    engine::LayerMask mask = engine::Physics::CollisionMask(gameLayers::kCarParts);
    for (int layer : {gameLayers::kCarParts, gameLayers::kScratch, gameLayers::kTyreHidden, gameLayers::kHull})
        mask &= ~(engine::LayerMask{1} << layer);
    return mask;
}
}  // namespace

std::vector<int> TyreRingRow(int ring, int index, int count) {
    const int g = ring * count + index;
    const std::vector<int> rings = NeighbourRings(ring);
    std::vector<int> row;
    // The first and last node of a ring close it; a ring of one node lists both forms, first then last.
    if (index == 0) {
        row.push_back(g + 1);
        row.push_back(ring > 0 ? ring * count - 1 : count - 1);
        for (int r : rings) row.insert(row.end(), {r * count, r * count + 1, r * count + count - 1});
    }
    if (index == count - 1) {
        row.push_back(ring * count);
        row.push_back(g - 1);
        for (int r : rings) row.insert(row.end(), {r * count + index, r * count, r * count + index - 1});
    }
    if (index > 0 && index < count - 1) {
        row.push_back(g + 1);
        row.push_back(g - 1);
        for (int r : rings) row.insert(row.end(), {r * count + index, r * count + index + 1, r * count + index - 1});
    }
    return row;
}

void DeformTire::BuildNodes() {
    calculateAllPoints();
    createBeams();
    calculateInitDistances();
    AddRadius();
}

void DeformTire::calculateAllPoints() {
    deformableLines.clear();
    for (auto& node : allLines)
        if (engine::Transform* at = node.Get()) engine::Destroy(static_cast<engine::Object&>(*at));
    allLines.clear();
    calculatePointsLine(-sideWidth, true);
    calculatePointsLine(-wheelWidth, false);
    calculatePointsLine(0, false);
    calculatePointsLine(wheelWidth, false);
    calculatePointsLine(sideWidth, true);
    controlPoints = allLines;
}

void DeformTire::calculatePointsLine(float offset, bool side) {
    for (int i = 0; i < countLine; ++i) {
        engine::Object& node = engine::NewObject("pTire" + std::to_string(allLines.size()), &Owner());
        deformableLines.push_back(!side);
        float angle = kTurn / static_cast<float>(countLine) * static_cast<float>(i);
        float r = side ? sideRadius : radius;
        node.SetLocalPosition({offset * radius, std::cos(angle) * r, std::sin(angle) * r});
        allLines.emplace_back(node);
    }
}

void DeformTire::createBeams() {
    beams.clear();
    for (int ring = 0; ring < kRings; ++ring) addBeamLine(ring);
}

void DeformTire::addBeamLine(int lineN) {
    for (int i = 0; i < countLine; ++i) beams.push_back({TyreRingRow(lineN, i, countLine)});
}

void DeformTire::calculateInitDistances() {
    initDist.clear();
    for (size_t k = 0; k < beams.size() && k < controlPoints.size(); ++k) {
        dst row;
        Vec3 from = controlPoints[k] ? controlPoints[k]->LocalPosition() : Vec3(0);
        for (int j : beams[k].b) {
            auto to = static_cast<size_t>(j);
            row.d.push_back(to < controlPoints.size() && controlPoints[to]
                                ? glm::distance(from, controlPoints[to]->LocalPosition())
                                : 0);
        }
        initDist.push_back(std::move(row));
    }
}

void DeformTire::AddRadius() {
    for (size_t i = 0; i < controlPoints.size() && i < deformableLines.size(); ++i) {
        engine::Transform* node = controlPoints[i].Get();
        if (!node || !deformableLines[i]) continue;
        // A node's outward axis is its radial direction from the axle.
        Vec3 at = node->LocalPosition();
        Vec3 outward(0, at.y, at.z);
        float length = glm::length(outward);
        if (length > 0) node->SetLocalPosition(at - outward / length * addRadiusVal);
    }
}

void DeformTire::OnCreate() {
    if (controlPoints.empty()) controlPoints = allLines;
    controlPointsOriginal.clear();
    for (auto& node : controlPoints) controlPointsOriginal.push_back(node ? node->LocalPosition() : Vec3(0));
    moved_.assign(controlPoints.size(), false);
    deformableLines.resize(controlPoints.size(), false);
    beams.resize(controlPoints.size());
}

void DeformTire::ResetNode(size_t node) {
    if (!moved_[node]) return;
    if (engine::Transform* at = controlPoints[node].Get()) at->SetLocalPosition(controlPointsOriginal[node]);
    moved_[node] = false;
}

void DeformTire::Restore() {
    for (size_t i = 0; i < moved_.size(); ++i) ResetNode(i);
    meshes.clear();
    dented_ = false;
}

void DeformTire::FindTouching() {
    meshes.clear();
    const engine::RigidBody* own = Owner().GetInParent<engine::RigidBody>();
    // The reach of the tyre's outermost nodes and their probes.
    float reach = glm::length(Owner().TransformVector({sideWidth * radius, radius, 0})) + probeRadius;
    // Asked of the world each frame rather than told by a trigger of the tyre's own, which the world's zones and
    // spike strips would take for a wheel arriving.
    for (engine::Collider* found :
         engine::Physics::OverlapSphere(Owner().Position(), reach, TouchableLayers(), engine::QueryTriggers::Ignore,
                                        [own](const engine::Collider& c) {
                                            const engine::Object& object = c.Owner();
                                            return object.tag != "Player" && (!own || c.AttachedBody() != own);
                                        }))
        meshes.emplace_back(*found);
}

void DeformTire::OnFrame() {
    FindTouching();
    if (meshes.empty() && !dented_) return;
    // Every node is tested at its rest place, where its reset has just put it.
    std::vector<engine::Sphere>& probes = probes_;
    probes.resize(controlPoints.size());
    for (size_t i = 0; i < probes.size(); ++i)
        probes[i] = {Owner().TransformPoint(controlPointsOriginal[i]), deformableLines[i] ? probeRadius : 0};
    std::vector<std::vector<engine::SpherePenetration>>& depths = depths_;
    if (depths.size() < meshes.size()) depths.resize(meshes.size());
    for (size_t c = 0; c < meshes.size(); ++c) {
        depths[c].assign(probes.size(), engine::SpherePenetration{});
        if (const engine::Collider* collider = meshes[c].Get())
            engine::Physics::Penetrations(*collider, probes, depths[c]);
    }
    for (size_t i = 0; i < controlPoints.size(); ++i) {
        ResetNode(i);
        engine::Transform* node = controlPoints[i].Get();
        if (!node || !deformableLines[i]) continue;
        for (size_t c = 0; c < meshes.size(); ++c) {
            const engine::SpherePenetration& hit = depths[c][i];
            if (hit.depth <= 0 || glm::dot(hit.normal, groundNormal) > kGroundFacing) continue;
            Vec3 surface = hit.SurfacePoint(probes[i].centre, probeRadius);
            float d = glm::distance(node->Position(), surface);
            if (rangeNode > d) SpreadPush(static_cast<int>(i), hit.normal * (d - rangeNode), 0);
        }
    }
    // A push that reached a node after its turn stays for the frame; one that reached it before was undone.
    dented_ = std::find(moved_.begin(), moved_.end(), true) != moved_.end();
}

float DeformTire::DeepestDent() const {
    float deepest = 0;
    for (size_t i = 0; i < controlPoints.size() && i < controlPointsOriginal.size(); ++i)
        if (const engine::Transform* node = controlPoints[i].Get())
            deepest = std::max(deepest, glm::distance(node->LocalPosition(), controlPointsOriginal[i]));
    return deepest;
}

void DeformTire::SpreadPush(int node, Vec3 offset, int step) {
    auto k = static_cast<size_t>(node);
    if (k >= controlPoints.size() || !deformableLines[k]) return;
    if (engine::Transform* at = controlPoints[k].Get()) {
        at->SetPosition(at->Position() - offset);
        moved_[k] = true;
    }
    if (step + 1 >= maxDepth) return;
    for (int j : beams[k].b) SpreadPush(j, offset * maxReduce, step + 1);
}
