// How far two colliders overlap, and the point of a collider nearest a given point. Two convex shapes, or a convex
// shape and each triangle of a mesh it reaches, are measured along the ways the physics library's depth and their
// faces and edges offer; a sphere on either side takes the exact closed forms of the sphere depth instead. Both read
// the world as the last step or sync left it, as every other query does.

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kFirstReach = 0.25f;  ///< metres around a point that the nearest-triangle search looks first

constexpr size_t kMostEdgePairs = 4096;  ///< edge pairs tried between two many-sided hulls

/// A convex piece of a collider for the depth: its library shape at its world pose, with the world directions of
/// its faces' normals and of its edges.
struct Piece {
    const btConvexShape* shape = nullptr;
    btTransform pose;
    std::vector<Vec3> faces, edges;
    bool rounded = false;  ///< a capsule: no finite set of directions holds its way out

    /// Its point farthest along `direction`, in the world.
    Vec3 Farthest(Vec3 direction) const {
        btVector3 local = shape->localGetSupportingVertex(pose.getBasis().transpose() * ToBullet(direction));
        return FromBullet(pose * local);
    }
};

Piece PieceOf(ColliderState& state) {
    Pose pose = state.ShapePose();
    Piece piece{static_cast<const btConvexShape*>(state.shape), ToBullet(pose)};
    switch (state.collider->ShapeKind()) {
        case Collider::Kind::Box:
            for (int axis = 0; axis < 3; ++axis) {
                Vec3 along{0};
                along[axis] = 1;
                piece.faces.push_back(pose.rotation * along);
            }
            piece.edges = piece.faces;
            break;
        case Collider::Kind::Capsule: {
            Vec3 along{0};
            along[state.capsuleAxis] = 1;
            piece.edges.push_back(pose.rotation * along);
            piece.rounded = true;
            break;
        }
        case Collider::Kind::Mesh: {
            const HullData& hull = HullFaces(state);
            for (const Vec4& plane : hull.planes) piece.faces.push_back(pose.rotation * Vec3(plane));
            for (size_t i = 0; i + 2 < hull.triangles.size(); i += 3)
                for (size_t k = 0; k < 3; ++k)
                    piece.edges.push_back(pose.rotation * Normalised(hull.points[hull.triangles[i + (k + 1) % 3]] -
                                                                     hull.points[hull.triangles[i + k]]));
            break;
        }
        case Collider::Kind::Sphere:
            piece.rounded = true;
            break;
    }
    return piece;
}

/// How far `first` must move to leave `second`, and which way. The library's depth between convex shapes finds the
/// way out of a rounded shape, but between flat-sided ones it now and then settles on a slant (two boxes side by
/// side give a diagonal), so its answer is only one of the ways tried: with the faces' normals and the edges' cross
/// products, which hold the shortest way between flat-sided pieces, each is measured on the pieces' own extents, and
/// one they stand apart along means no overlap. With `onlyAlong` the way out is along that direction or against it.
bool Depth(const Piece& first, const Piece& second, ColliderPenetration& result, const Vec3* onlyAlong = nullptr) {
    static std::vector<Vec3> ways;  // main thread only; kept to avoid an allocation per call
    ways.clear();
    ways.insert(ways.end(), first.faces.begin(), first.faces.end());
    ways.insert(ways.end(), second.faces.begin(), second.faces.end());
    bool complete = !first.rounded && !second.rounded;
    if (first.edges.size() * second.edges.size() <= kMostEdgePairs) {
        for (Vec3 a : first.edges)
            for (Vec3 b : second.edges) ways.push_back(Normalised(glm::cross(a, b)));
    } else {
        complete = false;
    }
    btGjkEpaSolver2::sResults found;
    btVector3 guess = first.pose.getOrigin() - second.pose.getOrigin();
    bool library = btGjkEpaSolver2::Penetration(first.shape, first.pose, second.shape, second.pose, guess, found);
    if (!library && !complete) return false;
    // The library gives the normal in the first shape's own frame.
    if (library) ways.push_back(Normalised(FromBullet(first.pose.getBasis() * found.normal)));
    if (onlyAlong) ways.push_back(*onlyAlong);
    float best = INFINITY;
    Vec3 bestWay{0};
    for (Vec3 way : ways) {
        if (way == Vec3(0)) continue;
        for (Vec3 out : {way, -way}) {
            float needed = glm::dot(second.Farthest(out) - first.Farthest(-out), out);
            if (needed <= 0) return false;
            if (needed < best && (!onlyAlong || way == *onlyAlong)) {
                best = needed;
                bestWay = out;
            }
        }
    }
    if (!std::isfinite(best)) return false;
    result = {bestWay, best};
    return true;
}

/// The deepest overlap of a convex piece with the triangles of a mesh that its bounds reach.
class DeepestTriangle : public btTriangleCallback {
public:
    DeepestTriangle(const Piece& convex, const btTransform& meshPose, bool meshFirst)
        : convex_(convex), meshPose_(meshPose), meshFirst_(meshFirst) {}

    void processTriangle(btVector3* corners, int, int) override {
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(0);
        Piece piece{&triangle, meshPose_};
        Vec3 a = FromBullet(meshPose_ * corners[0]), b = FromBullet(meshPose_ * corners[1]),
             c = FromBullet(meshPose_ * corners[2]);
        Vec3 normal = Normalised(glm::cross(b - a, c - a));
        piece.faces = {normal};
        piece.edges = {Normalised(b - a), Normalised(c - b), Normalised(a - c)};
        // A triangle is a piece of a surface: a way out sideways past its edge would leave through the
        // triangles beside it.
        ColliderPenetration depth;
        bool overlaps = meshFirst_ ? Depth(piece, convex_, depth, &normal) : Depth(convex_, piece, depth, &normal);
        if (overlaps && depth.depth > deepest.depth) deepest = depth;
    }

    ColliderPenetration deepest;

private:
    const Piece& convex_;
    btTransform meshPose_;
    bool meshFirst_;
};

bool MeshDepth(ColliderState& mesh, ColliderState& convex, bool meshFirst, ColliderPenetration& result) {
    Piece piece = PieceOf(convex);
    btTransform meshPose = ToBullet(mesh.ShapePose());
    btVector3 low, high;
    piece.shape->getAabb(meshPose.inverse() * piece.pose, low, high);
    DeepestTriangle deepest(piece, meshPose, meshFirst);
    static_cast<btConcaveShape*>(mesh.shape)->processAllTriangles(&deepest, low, high);
    if (!(deepest.deepest.depth > 0)) return false;
    result = deepest.deepest;
    return true;
}

/// The nearest point to `p` on the triangles of a mesh, in its own frame, looking in ever wider boxes around `p`.
class NearestOnMesh : public btTriangleCallback {
public:
    explicit NearestOnMesh(Vec3 point) : p_(point) {}

    bool Find(const btConcaveShape& mesh, Vec3 meshMin, Vec3 meshMax) {
        Vec3 outside = glm::max(glm::max(meshMin - p_, p_ - meshMax), Vec3(0));
        float reach = std::max(glm::length(outside), kFirstReach);
        float farthest = glm::length(glm::max(glm::abs(meshMin - p_), glm::abs(meshMax - p_)));
        while (true) {
            best_ = INFINITY;
            mesh.processAllTriangles(this, ToBullet(p_ - Vec3(reach)), ToBullet(p_ + Vec3(reach)));
            // A nearer triangle would have a point within `best` of p, so inside a box of that reach.
            float bestDistance = std::sqrt(best_);
            if (bestDistance <= reach) return true;
            if (std::isfinite(bestDistance)) {
                reach = bestDistance;
                continue;
            }
            if (reach > farthest) return false;
            reach *= 2;
        }
    }
    Vec3 Nearest() const { return nearest_; }

private:
    void processTriangle(btVector3* corners, int, int) override {
        Vec3 closest = ClosestOnTriangle(p_, FromBullet(corners[0]), FromBullet(corners[1]), FromBullet(corners[2]));
        float distanceSquared = glm::dot(closest - p_, closest - p_);
        if (distanceSquared < best_) {
            best_ = distanceSquared;
            nearest_ = closest;
        }
    }

    Vec3 p_;
    float best_ = INFINITY;
    Vec3 nearest_{0};
};

/// The nearest point of a convex hull to `p`, in its frame; `p` itself when inside.
Vec3 NearestOnHull(const HullData& hull, Vec3 p) {
    bool inside = true;
    for (const Vec4& plane : hull.planes) inside = inside && glm::dot(Vec3(plane), p) - plane.w <= 0;
    return inside ? p : NearestOnHullFaces(hull, p);
}

/// Out of the centre `c` to `radius` along `p − c`, unless `p` is within it.
Vec3 NearestOnBall(Vec3 c, float radius, Vec3 p) {
    Vec3 offset = p - c;
    float distance = glm::length(offset);
    return distance <= radius ? p : c + offset * (radius / distance);
}

}  // namespace

namespace Physics {

bool Penetration(const Collider& first, const Collider& second, ColliderPenetration& result) {
    result = {};
    PhysicsWorld::Get().SyncStructure();
    ColliderState* a = PhysicsWorld::StateOf(first);
    ColliderState* b = PhysicsWorld::StateOf(second);
    if (!a || !b || a == b || !a->shape || !b->shape) return false;
    SpherePenetration sphere;
    if (first.ShapeKind() == Collider::Kind::Sphere) {
        if (!Penetration(second, a->ShapePose().position, a->halfExtents.x, sphere)) return false;
        result = {sphere.normal, sphere.depth};
        return true;
    }
    if (second.ShapeKind() == Collider::Kind::Sphere) {
        if (!Penetration(first, b->ShapePose().position, b->halfExtents.x, sphere)) return false;
        result = {-sphere.normal, sphere.depth};
        return true;
    }
    bool concaveA = IsConcave(*a), concaveB = IsConcave(*b);
    if (concaveA && concaveB) return false;
    if (concaveA) return MeshDepth(*a, *b, true, result);
    if (concaveB) return MeshDepth(*b, *a, false, result);
    return Depth(PieceOf(*a), PieceOf(*b), result);
}

bool ClosestPoint(const Collider& collider, Vec3 point, Vec3& closest) {
    closest = point;
    PhysicsWorld::Get().SyncStructure();
    ColliderState* state = PhysicsWorld::StateOf(collider);
    if (!state || !state->shape || !Finite(point)) return false;
    Pose pose = state->ShapePose();
    Vec3 p = glm::inverse(pose.rotation) * (point - pose.position), nearest = p;
    switch (collider.ShapeKind()) {
        case Collider::Kind::Box:
            nearest = glm::clamp(p, -state->halfExtents, state->halfExtents);
            break;
        case Collider::Kind::Sphere:
            nearest = NearestOnBall(Vec3(0), state->halfExtents.x, p);
            break;
        case Collider::Kind::Capsule: {
            Vec3 spine{0};
            spine[state->capsuleAxis] = std::clamp(p[state->capsuleAxis], -state->halfExtents.y, state->halfExtents.y);
            nearest = NearestOnBall(spine, state->halfExtents.x, p);
            break;
        }
        case Collider::Kind::Mesh: {
            if (state->convexHull) {
                nearest = NearestOnHull(HullFaces(*state), p);
                break;
            }
            NearestOnMesh search(p);
            if (!search.Find(*static_cast<btConcaveShape*>(state->shape), state->triangles->min, state->triangles->max))
                return false;
            closest = pose * search.Nearest();
            return true;
        }
    }
    if (nearest != p) closest = pose * nearest;  // a point inside stays exactly where it is
    return true;
}

}  // namespace Physics

}  // namespace engine
