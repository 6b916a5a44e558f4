// A deformer's contact operations: its control points pushed by spheres, out of boxes and out of a mesh.
#include <algorithm>

#include "engine/math/triangle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/deform/box_contact.h"
#include "game/deform/deform.h"

namespace {
constexpr float kMeshReach = 2;  ///< metres a control point in a mesh is drawn past its surface, along the overlap
}

engine::Vec3 Deform::ClosestPointOnTriangle(engine::Vec3 point, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c) {
    return engine::ClosestOnTriangle(point, a, b, c);
}

void Deform::checkCollisionSphere() {
    engine::RigidBody* body = rigid.Get();
    for (size_t j = 0; j < controlPoints.size(); ++j) {
        engine::Transform* point = controlPoints[j].Get();
        if (!point) continue;
        for (size_t s = 0; s < sphereCol.size(); ++s) {
            engine::Transform* sphere = sphereCol[s].Get();
            if (!sphere) continue;
            // Read again for each sphere, so the pushes of several spheres add up on the same
            // point.
            engine::Vec3 p = point->Position(), centre = sphere->Position();
            float a = sphere->LocalScale().x / 2;
            // Contact begins at the sphere's radius plus half the node radius: a sphere of scale 1
            // and a node radius of 0.05 touch at 0.525 m.
            float c = a + nodeSphereRadius / 2;
            float b = glm::distance(centre, p);
            if (b > c) continue;
            // The point where the forces act, scaled in from the control point by a / c. With a =
            // 0.5, c = 0.525 and b = 0.4 it lies about 0.381 m from the centre, and the control
            // point moves out by 0.125 m times `elastic`. A point exactly on the centre has no
            // direction, so neither the move nor the forces have any effect.
            engine::Vec3 q = centre + DirectionOrZero(p - centre) * b * (a / c);
            engine::Vec3 n = DirectionOrZero(q - centre);
            point->SetPosition(p + n * (c - b) * elastic);
            // The bodies are matched to the spheres by index, and the list may be shorter or have
            // gaps. The sphere's body gets the opposite push always as an impulse, while the
            // deformer's own follows `mode`.
            if (s < sphereCollidersRigid.size())
                if (engine::RigidBody* other = sphereCollidersRigid[s].Get())
                    other->AddForce(-n * bounceForce, engine::ForceMode::Impulse);
            if (body) body->AddForceAtPosition(n * bounceForce, q, Mode());
        }
    }
}

void Deform::checkCollisionBox() {
    engine::RigidBody* body = rigid.Get();
    if (boxLatestNormal.size() < boxCol.size()) boxLatestNormal.resize(boxCol.size());
    float r = nodeSphereRadius;
    for (size_t j = 0; j < controlPoints.size(); ++j) {
        engine::Transform* point = controlPoints[j].Get();
        if (!point) continue;
        engine::RaycastHit hit;
        // The probe runs once per control point, so its effects stack on the one body: with a
        // `friction` of 0.9 and three points over ground, the velocities are scaled by 0.729. The
        // default of 1 leaves them alone.
        if (engine::Physics::SphereCast(point->Position(), sphereCastRadius, {0, -1, 0}, hit, sphereCastDist, mask) &&
            body) {
            body->AddForceAtPosition(hit.normal * selfBounce, point->Position());
            body->SetVelocity(body->Velocity() * friction);
            body->SetAngularVelocity(body->AngularVelocity() * friction);
        }
        for (size_t bi = 0; bi < boxCol.size(); ++bi) {
            engine::BoxCollider* box = boxCol[bi].Get();
            if (!box) continue;
            boxLatestNormal[bi].resize(controlPoints.size(), engine::Vec3(0));
            engine::Vec3 p = point->Position();
            BoxContact contact = BoxContact::Of(*box, p);
            // The same store the link contacts use, so a direction recorded by either check can
            // serve the other.
            engine::Vec3& normal = boxLatestNormal[bi][j];
            float d = contact.distance;
            // Inside the box the direction is not worked out again; the one last seen from outside
            // is used. A point that has never been outside has a zero normal and gets neither a
            // move nor a push.
            if (contact.inside) {
                MoveBody(-normal * (d - r));
                // The position is read again instead of using `p`, because moving the body's
                // object may have carried the control point along.
                point->SetPosition(point->Position() - normal * (d - r) * elastic);
                if (body) body->AddForceAtPosition(normal * bounceForce, contact.closest, Mode());
                continue;
            }
            // Recorded before the reach test, so a point that is still approaching has a direction
            // ready when it enters the box.
            normal = DirectionOrZero(p - contact.closest);
            if (d >= r) continue;
            // At a distance of 0.03 with a radius of 0.05 and an `elastic` of 0.5, the point moves
            // 0.01 away from the box.
            point->SetPosition(p - normal * (d - r) * elastic);
            if (body) body->AddForceAtPosition(normal * bounceForce, contact.closest, Mode());
            if (bi < boxCollidersRigid.size())
                if (engine::RigidBody* other = boxCollidersRigid[bi].Get())
                    other->AddForce(-normal * bounceForce, engine::ForceMode::Impulse);
        }
    }
}

void Deform::calculateMeshCollisions() {
    engine::MeshCollider* own = mColliderSet.Get();
    engine::Collider* obstacle = meshCollider.Get();
    if (!own || !obstacle) return;
    engine::Physics::SyncTransforms();  // both where they stand now
    engine::ColliderPenetration overlap;
    // The result, direction and depth are stored even when there is no overlap, so the members
    // always describe the latest test that ran.
    overlapMeshCollider = engine::Physics::Penetration(*own, *obstacle, overlap);
    normalMeshCollider = overlap.direction;
    distOverlapMeshCollider = overlap.depth;
    if (!overlapMeshCollider) return;
    engine::Vec3 low, high;
    obstacle->WorldBounds(low, high);
    for (size_t j = 0; j < controlPoints.size(); ++j) {
        engine::Vec3 p = ControlPosition(j), surface;
        // A cheap bounds test that spares the closest-point query for control points that cannot
        // be inside the obstacle.
        if (!glm::all(glm::greaterThanEqual(p, low)) || !glm::all(glm::lessThanEqual(p, high))) continue;
        if (!engine::Physics::ClosestPoint(*obstacle, p, surface)) continue;
        engine::Vec3 q = surface + kMeshReach * normalMeshCollider;
        // `elastic` sets how much of the way to the target is covered: 1 reaches it, 0.5 goes
        // halfway and 0 leaves the point where it is. A missing control point was read as the
        // world origin, and its move is ignored here.
        MoveControl(j, (q - p) * elastic);
    }
}
