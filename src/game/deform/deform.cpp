/*
 * Blends the mesh early in the frame and applies the result late. The early pass reads the control
 * points' local positions and blends the rest vertices in parallel into `resultVerts`; the late
 * pass copies them to the mesh and its colliders, and then lets lift and box contacts move the
 * control points. Those moves come after the blend, so they reach the vertices at the next frame's
 * blend. Each blend starts again from `originalVertices`, so the lasting deformation lives in the
 * control points' transforms and not in the mesh. The frame and physics hooks do nothing until
 * `OnStart` has run to its end and set `started_`.
 */
#include "game/deform/deform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/deform/box_contact.h"
#include "game/deform/deform_blend.h"

namespace {
constexpr int kBatch = 64;                ///< vertices per parallel chunk
constexpr float kVerticalDamping = 0.9f;  ///< the body's velocity kept when it stops rising or falling
constexpr float kStartMulti = 80000;
}  // namespace

void Deform::OnStart() {
    if (!rigid || !com) {
        engine::Log::Warning("[Deform] \"{}\" has no body or no centre of mass: it stays as it is", Owner().name);
        SetEnabled(false);
        return;
    }
    rigid->SetCentreOfMass(com->LocalPosition());
    mode = 1;
    multi = kStartMulti;
    velCol = true;
    size_t n = controlPoints.size();
    // A missing control point keeps a rest position of zero here and in the current list, so its
    // move stays zero. It still takes a share of the weights and so holds back the vertices near
    // the frame's origin.
    controlPointsOriginal.assign(n, engine::Vec3(0));
    for (size_t i = 0; i < n; ++i) {
        engine::Transform* point = controlPoints[i].Get();
        if (!point) continue;
        static_cast<engine::Object*>(point)->name = "p" + std::to_string(i);
        controlPointsOriginal[i] = point->LocalPosition();
    }
    currentControlPoints = controlPointsOriginal;
    // The collider's mesh comes before the drawn one. It is copied first, because the bend
    // overwrites positions in place and the shared mesh must keep its shape.
    if (engine::MeshCollider* collider = mCollider.Get(); collider && collider->SharedMesh()) {
        mesh = std::make_shared<engine::Mesh>(*collider->SharedMesh());
    } else {
        if (!filter) filter = Owner().Get<engine::MeshRenderer>();
        if (filter && filter->mesh) {
            filter->OwnMesh();  // each deformer bends its own copy
            mesh = filter->mesh;
        }
    }
    // Without a mesh these stay empty, and the weights and the blend then return early; the
    // contacts still run.
    if (mesh) originalVertices = resultVerts = mesh->positions;
    computeVerts.assign(originalVertices.size(), engine::Vec3(0));
    // Needs both the rest vertices and the rest control points, so it comes after the mesh has
    // been chosen.
    initInternalDeformer();
    boxLatestNormal.assign(boxCol.size(), std::vector<engine::Vec3>(n, engine::Vec3(0)));
    started_ = true;
}

void Deform::initInternalDeformer() {
    size_t n = controlPointsOriginal.size();
    restingIntraControlPointDisplacements.assign(n * n, engine::Vec3(0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            restingIntraControlPointDisplacements[i * n + j] = controlPointsOriginal[j] - controlPointsOriginal[i];
    // With all-zero rotations the turn term of the blend cancels out, and vertices follow only the
    // control points' translations.
    controlPointRotations.assign(n, engine::Quat(0, 0, 0, 0));
    calculateVertexWeights();
}

void Deform::calculateVertexWeights() {
    if (originalVertices.empty()) return;
    vertexControlWeights = deformBlend::ControlWeights(originalVertices, controlPointsOriginal, weight);
}

engine::Vec3 Deform::ControlPosition(size_t j) const {
    // Link ids arrive here unchecked: a negative id cast to `size_t` becomes huge and fails this
    // bound like any other index past the end. Such an index, or an empty reference, reads as the
    // world origin, and `MoveControl` ignores it.
    engine::Transform* point = j < controlPoints.size() ? controlPoints[j].Get() : nullptr;
    return point ? point->Position() : engine::Vec3(0);
}

void Deform::MoveControl(size_t j, engine::Vec3 by) {
    if (engine::Transform* point = j < controlPoints.size() ? controlPoints[j].Get() : nullptr)
        point->SetPosition(point->Position() + by);
}

void Deform::MoveBody(engine::Vec3 by) {
    engine::RigidBody* body = rigid.Get();
    (body ? body->Owner() : Owner()).Translate(by);
}

void Deform::OnFrame() {
    if (!started_) return;
    // The weights depend only on rest data and the exponent, so moving control points never calls
    // for new ones. `lastWeight` starts at 0, so the first frame with a nonzero exponent computes
    // them too.
    if (weight != lastWeight) {
        calculateVertexWeights();
        lastWeight = weight;
    }
    jobsDoing();
}

void Deform::jobsDoing() {
    for (size_t j = 0; j < controlPoints.size() && j < currentControlPoints.size(); ++j)
        if (engine::Transform* point = controlPoints[j].Get()) currentControlPoints[j] = point->LocalPosition();
    // The blend indexes the weights as rows of one entry per control point, so the table must
    // match the present count. With 100 vertices and 8 points it holds 800 weights; adding a ninth
    // point would ask for 900, and the blend is skipped instead of reading past the end.
    if (originalVertices.empty() || vertexControlWeights.size() != originalVertices.size() * controlPoints.size())
        return;
    // Each chunk writes only its own range of `resultVerts` and reads everything else, so the
    // chunks need no lock.
    engine::ParallelFor(0, static_cast<int>(originalVertices.size()), kBatch, [&](int from, int to) {
        deformBlend::BlendVertices(originalVertices, currentControlPoints, controlPointsOriginal, controlPointRotations,
                                   vertexControlWeights, resultVerts, from, to);
    });
    pending_ = true;
}

void Deform::OnLateFrame() {
    if (!started_) return;
    lateJobsDoing();
    // The lift comes before the contacts, so links are tested where the lifted points now stand.
    checkOffsetPoints();
    checkCapsuleLightCollisions();
    DampVertical();
}

void Deform::lateJobsDoing() {
    // A frame whose blend was skipped leaves the mesh, its normals and the colliders untouched.
    if (!pending_ || !mesh) return;
    pending_ = false;
    computeVerts = resultVerts;
    mesh->positions = computeVerts;
    // The normals are derived from the positions, so the new positions must be in place first.
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    if (mCollider) {
        mCollider->SetMesh(mesh);
        if (filter) filter->mesh = mesh;  // a drawn copy of the collider's mesh shows the bend too
    }
    if (mColliderSet) mColliderSet->SetMesh(mesh);
}

void Deform::checkOffsetPoints() {
    // Points are lifted one after another, so a later point measures its distance to neighbours
    // already lifted in this pass.
    for (size_t i = 0; i < connections.size() && i < controlPoints.size(); ++i) {
        KelvoNode& node = connections[i];
        engine::Transform* self = controlPoints[i].Get();
        if (!self) continue;
        size_t links = std::min(node.pointsConnectId.size(), node.distPointInitial.size());
        node.offsetPoints.resize(links, engine::Vec3(0));
        node.distPoints.resize(links, 0.0f);
        node.pointsOriginalLocal.resize(links, engine::Vec3(0));
        for (size_t k = 0; k < links; ++k) {
            auto m = static_cast<size_t>(node.pointsConnectId[k]);
            engine::Transform* linked = m < controlPoints.size() ? controlPoints[m].Get() : nullptr;
            // A link whose point is missing keeps its last closeness, which is 0 if it was never
            // measured.
            if (!linked) continue;
            node.offsetPoints[k] = node.pointsOriginalLocal[k] - linked->LocalPosition();
            float initial = node.distPointInitial[k];
            float apart = glm::distance(self->LocalPosition(), linked->LocalPosition());
            // A link built at 0.5 m and now 0.4 m long gives 1 − 0.8 = 0.2; one at or beyond its
            // first length gives 0. A first length of 0 also counts as 0, which avoids the
            // division.
            node.distPoints[k] = initial > 0 ? 1 - std::clamp(apart / initial, 0.0f, 1.0f) : 0;
        }
        float target = deformBlend::LiftTarget(node.distPoints, maxAddY);
        engine::Vec3 at = self->LocalPosition();
        if (target != node.addY) {
            // The step compares the old target with the new one, so it must be taken before `addY`
            // is overwritten. `addY` follows the target both ways while the point only rises:
            // targets of 0.04, 0.02 and 0.05 move it by 0.04, 0 and 0.03.
            float step = deformBlend::LiftStep(node.addY, target);
            node.addY = target;
            at += step * (self->LocalRotation() * engine::kForward);
        }
        self->SetLocalPosition(at);
    }
}

void Deform::checkCapsuleLightCollisions() {
    if (boxCol.empty()) return;
    engine::RigidBody* body = rigid.Get();
    float speed = body ? glm::length(body->Velocity()) : 0;
    // `elastic` is a member because the sphere, box and mesh operations scale their pushes by it
    // too. With no boxes the return above leaves it at its last value. At a `velControl` of 50, a
    // speed of 20 gives 0 and one of 30 gives 0.6.
    elastic = deformBlend::Elasticity(speed, velControl);
    float r = nodeSphereRadius;
    if (boxLatestNormal.size() < boxCol.size()) boxLatestNormal.resize(boxCol.size());
    for (size_t bi = 0; bi < boxCol.size(); ++bi) {
        engine::BoxCollider* box = boxCol[bi].Get();
        if (!box) continue;
        boxLatestNormal[bi].resize(controlPoints.size(), engine::Vec3(0));
        engine::Vec3 boxAt = box->Owner().Position();
        for (size_t j = 0; j < connections.size() && j < controlPoints.size(); ++j) {
            const KelvoNode& node = connections[j];
            for (int linkId : node.pointsConnectId) {
                auto m = static_cast<size_t>(linkId);
                // Read afresh for every link, because an earlier link's push may have moved either
                // end or the whole body.
                engine::Vec3 a = ControlPosition(j), b = ControlPosition(m);
                // Approximates the closest pair between link and box by projecting back and forth:
                // from the box object's position to the link, to the box, back to the link, and to
                // the box once more.
                engine::Vec3 p1 = deformBlend::ClosestOnSegment(a, b, boxAt);
                engine::Vec3 q1 = BoxContact::Of(*box, p1).closest;
                engine::Vec3 p2 = deformBlend::ClosestOnSegment(a, b, q1);
                BoxContact second = BoxContact::Of(*box, p2);
                engine::Vec3 q2 = second.closest;
                float h = glm::distance(q2, p2);
                // All links listed under `j` share this entry for the box. While the link's point
                // is inside, it is not renewed, so the push follows the direction last seen from
                // outside; if there was none it is zero and pushes nothing.
                engine::Vec3& normal = boxLatestNormal[bi][j];
                engine::Vec3 out = -normal * (h - r);  // a push of r − h along the normal
                if (useCloserPT) {
                    size_t nearer = glm::distance(p2, b) > glm::distance(p2, a) ? j : m;
                    if (!second.inside) {
                        // Stored before the reach test, so a link that is near but not touching
                        // already leaves a direction for the time it gets inside.
                        normal = DirectionOrZero(p2 - q2);
                        if (h >= r) continue;
                        // `normal` has just changed, so the push computed above from the old one
                        // is replaced. With r = 0.05 and h = 0.02 it is 0.03 along the new normal.
                        out = -normal * (h - r);
                        // Below half of `velControl` the control points take no share, so the
                        // whole push goes to the body's object instead. In the inside case further
                        // down, the object moves whatever the elasticity.
                        if (elastic == 0 && moveTr) MoveBody(out);
                        if (body) {
                            body->AddForce(-normal * torqueM * speed);
                            body->AddForceAtPosition(-normal * torqueM, q2);
                        }
                    } else if (moveTr) {
                        MoveBody(out);
                    }
                    if (testCL) MoveControl(nearer, out * elastic);
                } else {
                    if (!second.inside) {
                        normal = DirectionOrZero(p2 - q1);
                        if (h >= r) continue;
                        out = -normal * (h - r);
                    }
                    MoveControl(j, out * elastic);
                    MoveControl(m, out * elastic);
                }
            }
        }
    }
}

void Deform::DampVertical() {
    engine::RigidBody* body = rigid.Get();
    float height = Owner().Position().y;
    // Acts only when the height is exactly that of the last frame. The speed is noted before
    // damping, so the damped value differs again next frame: with no other forces −1 becomes −0.9,
    // then −0.81, for as long as the height holds. The factor applies to the whole velocity,
    // sideways motion included.
    if (body && height == latestY && body->Velocity().y != latestYVel) {
        latestYVel = body->Velocity().y;
        body->SetVelocity(body->Velocity() * kVerticalDamping);
    }
    if (height != latestY) latestY = height;
}

void Deform::OnPhysicsStep() {
    if (!started_) return;
    if (engine::RigidBody* body = rigid.Get()) {
        // Set again at each step, so moving the marker during play shifts the centre of mass.
        if (com) body->SetCentreOfMass(com->LocalPosition());
        body->AddTorque(torq * inertTensor);
    }
}

engine::ForceMode Deform::Mode() const {
    switch (mode) {
        case 0:
            return engine::ForceMode::Force;
        case 2:
            return engine::ForceMode::Impulse;
        case 3:
            return engine::ForceMode::VelocityChange;
        // Covers 1, the value `OnStart` sets, and also any number outside 0 to 3.
        default:
            return engine::ForceMode::Acceleration;
    }
}

float Deform::LargestShift() const {
    float largest = 0;
    if (!mesh) return 0;
    for (size_t i = 0; i < mesh->positions.size() && i < originalVertices.size(); ++i)
        largest = std::max(largest, glm::distance(mesh->positions[i], originalVertices[i]));
    return largest;
}
