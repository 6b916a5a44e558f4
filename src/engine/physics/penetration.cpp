// The depth of spheres in one collider: closed forms for boxes, spheres, capsules and hulls, and for triangle meshes
// one tree query for the whole batch followed by sphere-triangle tests. This is the car's node push, about 220
// spheres up to 500 times a second, so it avoids Bullet's general pair test.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kCoincident = 1e-7f;  ///< metres; a centre this near the surface takes the face's normal

/// A sphere against a point it must stay `reach` away from: the depth and the normal from the point outwards.
bool FromClosestPoint(Vec3 centre, Vec3 closest, float reach, Vec3 fallbackNormal, SpherePenetration& result) {
    Vec3 offset = centre - closest;
    float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared >= reach * reach) return false;
    float distance = std::sqrt(distanceSquared);
    result.normal = distance > kCoincident ? offset / distance : fallbackNormal;
    result.depth = reach - distance;
    return true;
}

bool SphereInBox(Vec3 p, Vec3 half, float radius, SpherePenetration& result) {
    Vec3 clamped = glm::clamp(p, -half, half);
    if (clamped != p) return FromClosestPoint(p, clamped, radius, kUp, result);
    Vec3 room = half - glm::abs(p);  // inside: leave through the nearest face
    int axis = room.x <= room.y && room.x <= room.z ? 0 : room.y <= room.z ? 1 : 2;
    result.normal = Vec3(0);
    result.normal[axis] = p[axis] < 0 ? -1.0f : 1.0f;
    result.depth = radius + room[axis];
    return true;
}

bool SphereInCapsule(Vec3 p, float capsuleRadius, float halfSegment, int axis, float radius,
                     SpherePenetration& result) {
    Vec3 closest{0};
    closest[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
    Vec3 fallback{0};
    fallback[(axis + 1) % 3] = 1;
    return FromClosestPoint(p, closest, capsuleRadius + radius, fallback, result);
}

struct Triangle {
    Vec3 a, b, c;
    Vec3 min, max;
    Vec3 normal;   ///< unit face normal
    float offset;  ///< dot(normal, a)
};

/// The nearest of the triangles offered to a sphere, both sides counting.
struct NearestTriangle {
    Vec3 p;
    float radius;
    float best;
    Vec3 bestPoint{0}, bestNormal{0};
    bool found = false;

    NearestTriangle(Vec3 centre, float r) : p(centre), radius(r), best(r * r) {}
    void Offer(const Triangle& t) {
        if (p.x + radius < t.min.x || p.x - radius > t.max.x || p.y + radius < t.min.y || p.y - radius > t.max.y ||
            p.z + radius < t.min.z || p.z - radius > t.max.z)
            return;
        float fromPlane = glm::dot(t.normal, p) - t.offset;
        if (fromPlane * fromPlane >= best && t.normal != Vec3(0)) return;  // the plane is already farther
        Vec3 closest = ClosestOnTriangle(p, t.a, t.b, t.c);
        Vec3 offset = p - closest;
        float distanceSquared = glm::dot(offset, offset);
        if (distanceSquared >= best) return;
        best = distanceSquared;
        bestPoint = closest;
        bestNormal = glm::dot(t.normal, offset) < 0 ? -t.normal : t.normal;
        found = true;
    }
    bool Result(SpherePenetration& result) const {
        return found && FromClosestPoint(p, bestPoint, radius, bestNormal, result);
    }
};

bool SphereInHull(Vec3 p, float radius, const HullData& hull, SpherePenetration& result) {
    float deepest = -INFINITY;
    int face = -1;
    for (size_t i = 0; i < hull.planes.size(); ++i) {
        float distance = glm::dot(Vec3(hull.planes[i]), p) - hull.planes[i].w;
        if (distance > deepest) {
            deepest = distance;
            face = static_cast<int>(i);
        }
    }
    if (face < 0) return false;
    if (deepest <= 0) {  // the centre is inside: leave through the nearest face
        result.normal = Vec3(hull.planes[face]);
        result.depth = radius - deepest;
        return true;
    }
    if (deepest >= radius) return false;
    return FromClosestPoint(p, NearestOnHullFaces(hull, p), radius, Vec3(hull.planes[face]), result);
}

/// Gathers the triangles of a tree query.
struct TriangleGatherer : btTriangleCallback {
    std::vector<Triangle>* into;
    void processTriangle(btVector3* v, int, int) override {
        Triangle t{FromBullet(v[0]), FromBullet(v[1]), FromBullet(v[2]), {}, {}, {}, 0};
        t.min = glm::min(glm::min(t.a, t.b), t.c);
        t.max = glm::max(glm::max(t.a, t.b), t.c);
        t.normal = Normalised(glm::cross(t.b - t.a, t.c - t.a));
        t.offset = glm::dot(t.normal, t.a);
        into->push_back(t);
    }
};

/// Depth of one sphere given in the shape's frame.
/// The tree query's triangles sorted by their lowest x, so that a sphere tests only the run whose x range can
/// reach it.
struct SortedTriangles {
    std::vector<Triangle> triangles;
    float widest = 0;      ///< the largest x extent of one triangle
    Vec3 low{0}, high{0};  ///< the box around them all

    void Sort() {
        std::sort(triangles.begin(), triangles.end(),
                  [](const Triangle& a, const Triangle& b) { return a.min.x < b.min.x; });
        widest = 0;
        low = Vec3(INFINITY);
        high = Vec3(-INFINITY);
        bool finite = true;
        for (const Triangle& t : triangles) {
            widest = std::max(widest, t.max.x - t.min.x);
            low = glm::min(low, t.min);
            high = glm::max(high, t.max);
            finite = finite && Finite(t.min) && Finite(t.max);
        }
        // A triangle of no place answers as its own box test answers it: the shared box then turns nobody away.
        if (!finite) {
            low = Vec3(-INFINITY);
            high = Vec3(INFINITY);
        }
    }
    void Offer(NearestTriangle& nearest) const {
        // A sphere above or below all of them, or beside them all across x (a car's node over the road it drives
        // on), meets none: each triangle's own box would turn it away.
        const Vec3& p = nearest.p;
        const float r = nearest.radius;
        if (p.y + r < low.y || p.y - r > high.y || p.z + r < low.z || p.z - r > high.z) return;
        float from = nearest.p.x - nearest.radius - widest, to = nearest.p.x + nearest.radius;
        auto first = std::lower_bound(triangles.begin(), triangles.end(), from,
                                      [](const Triangle& t, float x) { return t.min.x < x; });
        for (auto t = first; t != triangles.end() && t->min.x <= to; ++t) nearest.Offer(*t);
    }
};

bool SphereInShape(ColliderState& state, Vec3 p, float radius, const SortedTriangles& triangles,
                   SpherePenetration& result) {
    switch (state.collider->ShapeKind()) {
        case Collider::Kind::Box:
            return SphereInBox(p, state.halfExtents, radius, result);
        case Collider::Kind::Sphere:
            return FromClosestPoint(p, Vec3(0), state.halfExtents.x + radius, kUp, result);
        case Collider::Kind::Capsule:
            return SphereInCapsule(p, state.halfExtents.x, state.halfExtents.y, state.capsuleAxis, radius, result);
        case Collider::Kind::Mesh: {
            if (state.convexHull) return SphereInHull(p, radius, HullFaces(state), result);
            NearestTriangle nearest(p, radius);
            triangles.Offer(nearest);
            return nearest.Result(result);
        }
    }
    return false;
}

}  // namespace

namespace Physics {

int Penetrations(const Collider& collider, std::span<const Sphere> spheres, std::span<SpherePenetration> results) {
    size_t count = std::min(spheres.size(), results.size());
    for (size_t i = 0; i < count; ++i) results[i] = {};
    ColliderState* state = PhysicsWorld::StateOf(collider);
    if (!state || count == 0) return 0;
    PhysicsWorld::Get().SyncStructure();
    if (!state->shape) return 0;
    Pose pose = state->ShapePose();
    Quat toLocal = glm::inverse(pose.rotation);

    static SortedTriangles triangles;  // main thread only; kept to avoid an allocation per call
    triangles.triangles.clear();
    if (IsConcave(*state)) {
        Vec3 low{INFINITY}, high{-INFINITY};
        for (size_t i = 0; i < count; ++i) {
            Vec3 p = toLocal * (spheres[i].centre - pose.position);
            low = glm::min(low, p - Vec3(spheres[i].radius));
            high = glm::max(high, p + Vec3(spheres[i].radius));
        }
        TriangleGatherer gatherer;
        gatherer.into = &triangles.triangles;
        static_cast<btConcaveShape*>(state->shape)->processAllTriangles(&gatherer, ToBullet(low), ToBullet(high));
        if (triangles.triangles.empty()) return 0;
        triangles.Sort();
    }
    int overlapping = 0;
    for (size_t i = 0; i < count; ++i) {
        const Sphere& sphere = spheres[i];
        if (!Finite(sphere.centre) || !std::isfinite(sphere.radius) || sphere.radius < 0) continue;
        Vec3 p = toLocal * (sphere.centre - pose.position);
        SpherePenetration local;
        if (!SphereInShape(*state, p, sphere.radius, triangles, local)) continue;
        results[i] = {pose.rotation * local.normal, local.depth};
        ++overlapping;
    }
    return overlapping;
}

bool Penetration(const Collider& collider, Vec3 centre, float radius, SpherePenetration& result) {
    Sphere sphere{centre, radius};
    return Penetrations(collider, std::span<const Sphere>(&sphere, 1), std::span<SpherePenetration>(&result, 1)) > 0;
}

}  // namespace Physics

}  // namespace engine
