// Building a deformer's net and the operations on it that the frame does not run.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/deform/deform.h"
#include "game/deform/deform_blend.h"

namespace {
constexpr float kSamePoint = 9.9999994e-11f;  ///< squared metres: two positions closer than this are one

bool Same(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    // Comparing squared lengths saves a root; the limit amounts to a distance of about 0.00001
    // metres.
    return glm::dot(d, d) < kSamePoint;
}

int IndexOf(const std::vector<engine::Vec3>& points, engine::Vec3 p) {
    // The match is exact, unlike `Same`, so a face corner must equal its control point bit for bit
    // or its link is dropped. Coinciding points resolve to the first of them.
    auto found = std::find(points.begin(), points.end(), p);
    return found == points.end() ? -1 : static_cast<int>(found - points.begin());
}
}  // namespace

void Deform::buildVars() {
    connections.assign(controlPoints.size(), KelvoNode{});
    points.clear();
    triangles.clear();
}

std::vector<delaunay::Face> Deform::GetDelaunayTriangles(std::vector<engine::Vec3> cloud) {
    // `cloud` is this method's own copy, so the caller's points stay unchanged whatever the
    // triangulation does with it.
    std::vector<delaunay::Tetrahedron> tetrahedra = delaunay::Tetrahedralise(cloud);
    return delaunay::Faces(cloud, tetrahedra);
}

std::vector<engine::Vec3> Deform::Triangulate(const std::vector<engine::Vec3>& cloud) {
    std::vector<engine::Vec3> flat;
    // Each face adds its three corners in turn, so every three entries form one triangle and
    // shared corners are repeated.
    for (const delaunay::Face& face : GetDelaunayTriangles(cloud)) flat.insert(flat.end(), face.begin(), face.end());
    return flat;
}

// Links one way only, from `from` to `to`. The opposite link exists only if some face walks the
// same edge the other way.
void Deform::AddConnection(engine::Vec3 from, engine::Vec3 to) {
    int i = IndexOf(points, from), m = IndexOf(points, to);
    if (i < 0 || m < 0 || static_cast<size_t>(i) >= connections.size()) return;
    KelvoNode& node = connections[static_cast<size_t>(i)];
    // Neighbouring faces share edges, so the same link is offered more than once and must be
    // stored once.
    for (engine::Vec3 linked : node.pointsConnect)
        if (Same(linked, to) || Same(linked, from)) return;
    node.pointsConnect.push_back(to);
    node.pointsConnectId.push_back(m);
}

void Deform::buildNodes() {
    if (connections.size() != controlPoints.size()) connections.assign(controlPoints.size(), KelvoNode{});
    for (KelvoNode& node : connections) node = KelvoNode{};
    if (!mesh) {
        if (engine::MeshCollider* collider = mCollider.Get(); collider && collider->SharedMesh()) {
            // A copy is taken so that changes to `mesh` do not reach the collider's shared one.
            // The renderer is looked up only when the collider offers no mesh and `filter` is
            // unset.
            mesh = std::make_shared<engine::Mesh>(*collider->SharedMesh());
        } else if (!filter) {
            filter = Owner().Get<engine::MeshRenderer>();
        }
    }
    points.clear();
    // One entry per control point keeps `points`, `controlPoints` and `connections` on the same
    // index, which `AddConnection` and the loop below depend on.
    for (size_t j = 0; j < controlPoints.size(); ++j) points.push_back(ControlPosition(j));
    triangles = GetDelaunayTriangles(points);
    // Fewer than four points can never form a tetrahedron, so an empty result is reported only
    // from four upwards.
    if (triangles.empty() && controlPoints.size() >= 4)
        engine::Log::Warning("[Deform] \"{}\": the control points span no volume, so they have no links", Owner().name);
    for (const delaunay::Face& face : triangles) {
        AddConnection(face[0], face[1]);
        AddConnection(face[1], face[2]);
        AddConnection(face[2], face[0]);
    }
    for (size_t i = 0; i < connections.size(); ++i) {
        KelvoNode& node = connections[i];
        engine::Transform* self = controlPoints[i].Get();
        KelvoNode kept;
        for (size_t k = 0; k < node.pointsConnect.size(); ++k) {
            // `axisMinDist` acts as an upper limit here: links that long or longer are dropped. It
            // is compared with world distances, while the rest lengths stored below are local, so
            // on an object scaled by 2 a local length of 0.5 counts as 1.
            if (glm::distance(node.pointsConnect[k], points[i]) >= axisMinDist) continue;
            auto m = static_cast<size_t>(node.pointsConnectId[k]);
            engine::Transform* linked = controlPoints[m].Get();
            if (!self || !linked) continue;
            // All six lists of `kept` are filled together, so one k describes the same link in
            // each of them.
            kept.pointsConnect.push_back(node.pointsConnect[k]);
            kept.pointsConnectId.push_back(node.pointsConnectId[k]);
            kept.pointsOriginalLocal.push_back(linked->LocalPosition());
            kept.distPointInitial.push_back(glm::distance(linked->LocalPosition(), self->LocalPosition()));
            kept.distPoints.push_back(0);
            kept.offsetPoints.push_back(engine::Vec3(0));
        }
        node = std::move(kept);
    }
}

void Deform::calculateTrianglesControlPoints() {
    // The faces hold world positions, as the control points had them when the net was built.
    triangleIds.clear();
    for (const delaunay::Face& face : triangles) {
        // A corner that matches no control point keeps index 0, so this has to run before the
        // points move away from where `buildNodes` saw them. If several points coincide, the last
        // one is taken.
        int ids[3] = {0, 0, 0};
        for (int corner = 0; corner < 3; ++corner)
            for (size_t j = 0; j < controlPoints.size(); ++j)
                if (Same(ControlPosition(j), face[static_cast<size_t>(corner)])) ids[corner] = static_cast<int>(j);
        triangleIds.push_back({ids[0], ids[1], ids[2]});
    }
}

void Deform::calculateControlPointRotations() {
    size_t n = controlPoints.size();
    // The displacement table holds one entry for each ordered pair of points, 100 for 10 points.
    // If any size is off, the rotations keep their previous values.
    if (currentControlPoints.size() != n || controlPointRotations.size() != n ||
        restingIntraControlPointDisplacements.size() != n * n)
        return;
    deformBlend::FitRotations(currentControlPoints, restingIntraControlPointDisplacements, useRotation,
                              controlPointRotations);
}

void Deform::calculateVertexDisplacement() {
    // Weights are stored per vertex and control point, so 200 vertices and 10 points need 2000.
    // The empty test is separate because zero vertices would otherwise match zero weights.
    if (originalVertices.empty() || vertexControlWeights.size() != originalVertices.size() * controlPoints.size())
        return;
    resultVerts.resize(originalVertices.size());
    deformBlend::BlendVertices(originalVertices, currentControlPoints, controlPointsOriginal, controlPointRotations,
                               vertexControlWeights, resultVerts, 0, static_cast<int>(originalVertices.size()));
}

void Deform::repair() {
    // Only the control point objects go back; `currentControlPoints` and `resultVerts` keep their
    // values until they are calculated again.
    for (size_t j = 0; j < controlPoints.size() && j < controlPointsOriginal.size(); ++j)
        if (engine::Transform* point = controlPoints[j].Get()) point->SetLocalPosition(controlPointsOriginal[j]);
}

void Deform::calculateMassPoints() {
    if (!com) return;
    std::vector<engine::Vec3> at;
    for (size_t j = 0; j < controlPoints.size(); ++j) at.push_back(ControlPosition(j));
    // Without a rigid body the mass to share out is 0.
    float total = rigid ? rigid->Mass() : 0;
    weightMassP = deformBlend::MassShares(at, com->Position(), total, massPoints);
    allMassVals = 0;
    for (float share : weightMassP) allMassVals += share;
}

void Deform::calculatePointsCom() {
    // The empty test also protects the division by the point count below.
    if (!pointsCom || controlPoints.empty()) return;
    engine::Vec3 sum(0);
    for (size_t j = 0; j < controlPoints.size(); ++j) sum += ControlPosition(j);
    // This is the plain average of the points, not weighted by `weightMassP`: points at x = 0 and
    // x = 4 put it at x = 2.
    pointsCom->SetPosition(sum / static_cast<float>(controlPoints.size()));
}

void Deform::pullTest() {
    if (rigid) rigid->AddForce(forceT * inertTensor);
}
