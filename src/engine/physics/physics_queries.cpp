// Rays, swept spheres and overlaps against the world, the settings of the Physics namespace, and the sweep that
// keeps fast bodies from passing through surfaces in one step.

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/split_broadphase.h"
#include "engine/scene/object.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kLongestRay = 1e5f;     ///< metres; an unlimited ray stops here
constexpr float kInsideProbe = 1e-5f;   ///< metres; radius of the probe that tells whether a ray starts inside
constexpr float kSweepShrink = 0.9f;    ///< share of a body's thinnest half size that its sweep sphere takes
constexpr float kSweepBackOff = 1e-3f;  ///< metres a clamped body stays short of the surface it swept into

/// A query that ignores triggers leaves the part of the broadphase that holds only still triggers alone.
class TriggerReach {
public:
    // Switches the world's setting for the length of one scope and keeps the value the setter
    // hands back. The object has to be alive while the broadphase is walked, so queries declare it
    // just before the test they run.
    explicit TriggerReach(QueryTriggers triggers)
        : was_(PhysicsWorld::Get().SetQueriesSeeStillTriggers(triggers == QueryTriggers::Collide)) {}
    // Puts the kept value back rather than a fixed one, so a query started from inside another, by
    // a `wanted` callback for instance, leaves the outer query's setting as it was.
    ~TriggerReach() { PhysicsWorld::Get().SetQueriesSeeStillTriggers(was_); }
    // A copy would put the setting back a second time, at the end of some other scope.
    TriggerReach(const TriggerReach&) = delete;
    TriggerReach& operator=(const TriggerReach&) = delete;

private:
    bool was_;
};

// Sieves in two stages: `MayAccept` looks at whole world objects while the broadphase is walked,
// and `Accepts` looks at the one collider a shape test has hit. The first may let too much
// through, since the second decides again for each collider.
struct QueryFilter {
    LayerMask mask;
    QueryTriggers triggers;
    Vec3 origin;
    float startRadius;  ///< colliders a sphere of this radius at the origin overlaps are skipped

    /// Before any shape test: whether the object has a collider on a layer of the mask, and is not a trigger the
    /// query ignores. Culling here keeps a query from testing shapes it would throw away (a car's ray-only panels).
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // An object without a client pointer, or with an index that is neither kind, cannot be
        // judged here and is let through. A hit on it still needs a collider state to pass
        // `Accepts`.
        if (!object || (object->getUserIndex() != kColliderObject && object->getUserIndex() != kBodyObject))
            return true;
        if (triggers == QueryTriggers::Ignore &&
            (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        // One shared bit is enough at this stage, because a body's colliders may sit on different
        // layers. With colliders on layers 2 and 5, a mask of only bit 5 keeps the body, and
        // `Accepts` then turns down hits on the layer 2 collider.
        return (LayerBitsOf(object) & mask) != 0;
    }

    bool Accepts(const ColliderState* state) const {
        if (!state) return false;
        const Collider& collider = *state->collider;
        if (collider.IsTrigger() && triggers == QueryTriggers::Ignore) return false;
        // Moves the layer's bit down to bit 0. A mask of 6 has bits 1 and 2 set, so layer 2 gives
        // 1 and passes, while layer 3 gives 0 and is refused.
        if (!((mask >> collider.Owner().Layer()) & 1u)) return false;
        if (IsConcave(*state)) return true;  // a mesh is hit from its front faces only
        SpherePenetration inside;
        // A convex collider that already overlaps the start is no hit. Rays come with a start
        // radius of 0, which is raised to the tiny probe radius so that there is a sphere to test;
        // a sphere cast of radius 0.5 tests with 0.5.
        return !Physics::Penetration(collider, origin, std::max(startRadius, kInsideProbe), inside);
    }
};

// Bullet's test of a compound shape reports the child's index in `m_triangleIndex`. The field is
// therefore a child index for a body's object and a triangle index for a single collider's, and
// the user index tells which. -1 stands for no child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info, const btCollisionObject* object) {
    if (!info) return -1;
    return object->getUserIndex() == kBodyObject ? info->m_triangleIndex : -1;
}

// The other reading of the same field: a triangle index is given only for objects that are not
// bodies, so a hit on a body's collider carries -1.
int TriangleIndex(const btCollisionWorld::LocalShapeInfo* info, const btCollisionObject* object) {
    if (!info || object->getUserIndex() == kBodyObject) return -1;
    return info->m_triangleIndex;
}

// The collectors and `Collider::Raycast` build their hits here, so the fields mean the same
// everywhere. The body is set only for a collider that belongs to one, and the surface kind is
// copied from the material at the time of the hit.
RaycastHit MakeHit(const ColliderState* state, Vec3 point, Vec3 normal, float distance, int triangle) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = Normalised(normal);
    hit.distance = distance;
    hit.collider = state->collider;
    if (state->body) hit.body = state->body->body;
    hit.surface = state->collider->Material().surface;
    hit.triangle = triangle;
    return hit;
}

// Gathers a world ray's hits in one of two ways. With `all` the closest fraction is never lowered,
// so nothing is clipped and each accepted hit is kept in the order met; without it the list holds
// at most one hit, replaced as nearer ones come.
struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    Vec3 from, to;
    float length;
    bool all;
    std::vector<RaycastHit>& hits;  ///< the caller's, so that a query each physics step allocates nothing

    RayCollector(QueryFilter f, Vec3 start, Vec3 end, bool every, std::vector<RaycastHit>& into)
        : filter(f), from(start), to(end), all(every), hits(into) {
        // The list may still hold the hits of an earlier query. Clearing keeps its storage, and
        // `Raycast` relies on finding it empty after a miss.
        hits.clear();
        length = glm::length(end - start);
        // Drops triangles facing away from the ray. `Accepts` depends on this, since it lets
        // meshes through without asking whether the ray starts inside.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(proxy) && RayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        const ColliderState* state = ColliderAt(object, ChildIndex(result.m_localShapeInfo, object));
        // Returning the fraction unchanged tells Bullet that the ray was not shortened, so
        // surfaces behind a refused collider can still be hit.
        if (!filter.Accepts(state)) return m_closestHitFraction;
        Vec3 normal = FromBullet(result.m_hitNormalLocal);
        // Only the rotation is applied, as a normal has no position.
        if (!normalInWorldSpace) normal = FromBullet(object->getWorldTransform().getBasis() * result.m_hitNormalLocal);
        float fraction = result.m_hitFraction;
        // The fraction runs from 0 at the start to 1 at the end, so 0.25 of a 40 m ray is a hit 10
        // m away.
        RaycastHit hit = MakeHit(state, glm::mix(from, to, fraction), normal, fraction * length,
                                 TriangleIndex(result.m_localShapeInfo, object));
        m_collisionObject = object;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // No distance is compared here, because the shape tests clip at `m_closestHitFraction` and
        // hand on only nearer hits. Lowering the fraction below is what keeps that true for the
        // objects tested next.
        hits.assign(1, hit);
        m_closestHitFraction = fraction;
        return fraction;
    }
};

/// The nearest hit by distance, first found among equals, as a sorted list of every hit would put first; one body's
/// colliders are left out before any shape test. Rays clip at the nearest hit so far, which leaves out only hits
/// no nearer than it.
struct NearestRayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    Vec3 from, to;
    float length;
    // May be null, and then no body is left out.
    const RigidBody* skip;
    bool found = false;
    RaycastHit hit;

    NearestRayCollector(QueryFilter f, Vec3 start, Vec3 end, const RigidBody* skipped)
        : filter(f), from(start), to(end), length(glm::length(end - start)), skip(skipped) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A body's object carries a `BodyState`, so the cast is right only after the user index
        // has been checked.
        if (skip && object && object->getUserIndex() == kBodyObject &&
            static_cast<const BodyState*>(object->getUserPointer())->body == skip)
            return false;
        return filter.MayAccept(proxy) && RayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        const ColliderState* state = ColliderAt(object, ChildIndex(result.m_localShapeInfo, object));
        // Goes by the collider's own body, whatever kind of world object delivered the hit. It
        // comes before `Accepts` because it costs less than the inside test there.
        if (state && skip && state->body && state->body->body == skip) return m_closestHitFraction;
        if (!filter.Accepts(state)) return m_closestHitFraction;
        float fraction = result.m_hitFraction;
        float distance = fraction * length;
        // Written as a negation so that an equal distance keeps the earlier hit, and a distance
        // that is not a number is refused as well. If a first hit lies at 5 m and another comes at
        // 5 m, the first stays.
        if (found && !(distance < hit.distance)) return m_closestHitFraction;
        Vec3 normal = FromBullet(result.m_hitNormalLocal);
        if (!normalInWorldSpace) normal = FromBullet(object->getWorldTransform().getBasis() * result.m_hitNormalLocal);
        hit = MakeHit(state, glm::mix(from, to, fraction), normal, distance,
                      TriangleIndex(result.m_localShapeInfo, object));
        found = true;
        m_collisionObject = object;
        // Set only for a hit that was taken. Lowering it for a refused one would clip away
        // surfaces that should still be found.
        m_closestHitFraction = fraction;
        return fraction;
    }
};

// Keeps the nearest accepted hit of a moving sphere. The caller fills in `filter`, `from` and `to`
// before the sweep, since they have no usable defaults; `skipBody` and `wanted` may stay null.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    Vec3 from, to;
    const BodyState* skipBody = nullptr;
    const std::function<bool(const Collider&)>* wanted = nullptr;  ///< when set, the colliders it refuses are passed
    bool found = false;
    RaycastHit hit;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(proxy) && ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        const ColliderState* state = ColliderAt(object, ChildIndex(result.m_localShapeInfo, object));
        // The null check comes first because the later tests read the state. The body doing the
        // sweep is passed over here, as it lies at its own start.
        if (!state || (skipBody && state->body == skipBody) || !filter.Accepts(state)) return m_closestHitFraction;
        // Two things can be absent: the pointer, as when bodies are clamped, and the function it
        // points to, as when `SphereCast` is called without one. Calling an empty `std::function`
        // would throw.
        if (wanted && *wanted && !(*wanted)(*state->collider)) return m_closestHitFraction;
        // The closest fraction starts at 1, so without `found` a first hit exactly at the end of
        // the sweep would be thrown away as no nearer.
        if (result.m_hitFraction >= m_closestHitFraction && found) return m_closestHitFraction;
        Vec3 normal = FromBullet(result.m_hitNormalLocal);
        if (!normalInWorldSpace) normal = FromBullet(object->getWorldTransform().getBasis() * result.m_hitNormalLocal);
        // The distance is how far the sphere's centre travels before it touches, not how far the
        // touched point is from the start. A fraction of 0.3 on a 20 m sweep gives 6 m. The hit
        // point is used as a world position despite its name.
        hit = MakeHit(state, FromBullet(result.m_hitPointLocal), normal, result.m_hitFraction * glm::length(to - from),
                      TriangleIndex(result.m_localShapeInfo, object));
        found = true;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }
};

// Collects the colliders that touch a probe. It checks layer and trigger itself and does not use
// `Accepts`, which would refuse a convex collider that holds the probe's centre, and that is a
// collider an overlap must find.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(proxy) && ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* other, int, int) override {
        // Contact points can also be reported for shapes that are near but still apart, with a
        // positive distance. A distance of exactly 0 counts as touching.
        if (point.getDistance() > 0) return 0;
        // For a body the wrapper's shape is the child that was touched, which names the collider.
        // A shape that carries no pointer, such as one standing for a single mesh triangle, falls
        // back to the object's root shape.
        auto* state = static_cast<ColliderState*>(other->getCollisionShape()->getUserPointer());
        if (!state)
            state = static_cast<ColliderState*>(other->getCollisionObject()->getCollisionShape()->getUserPointer());
        if (!state) return 0;
        const Collider& collider = *state->collider;
        if (collider.IsTrigger() && filter.triggers == QueryTriggers::Ignore) return 0;
        if (!((filter.mask >> collider.Owner().Layer()) & 1u)) return 0;
        // Two shapes usually touch at several points and each point comes here, so a collider is
        // added only the first time.
        if (std::find(found.begin(), found.end(), state->collider) == found.end()) found.push_back(state->collider);
        return 0;
    }
};

/// Whether any triangle of a mesh collider comes within `radius` of `centre`: the mesh's own tree names the
/// triangles near the sphere, and the first one close enough settles it.
bool MeshTouchesSphere(const ColliderState& state, Vec3 centre, float radius) {
    // Anything that is not a concave shape gives null and the answer false; convex colliders need
    // the penetration test instead.
    auto* mesh = dynamic_cast<const btConcaveShape*>(state.shape);
    if (!mesh) return false;
    struct Near : btTriangleCallback {
        Vec3 centre{0};
        float radius2 = 0;
        bool touches = false;
        void processTriangle(btVector3* triangle, int, int) override {
            // The callback has no way to end Bullet's walk, so once a triangle touches, the rest
            // are passed over cheaply and the answer is not overwritten.
            if (touches) return;
            Vec3 nearest =
                ClosestOnTriangle(centre, FromBullet(triangle[0]), FromBullet(triangle[1]), FromBullet(triangle[2]));
            // Compares squares to save a root: with a radius of 0.5 the limit is 0.25, and a
            // nearest point 0.3 away gives 0.09 and touches. A point exactly at the radius touches
            // too.
            touches = glm::dot(nearest - centre, nearest - centre) <= radius2;
        }
    } near;
    Pose pose = state.ShapePose();
    // The sphere is carried into the mesh's frame instead of each triangle into the world. A pose
    // only turns and moves, so the radius stays as it is.
    near.centre = pose.Inverse() * centre;
    near.radius2 = radius * radius;
    mesh->processAllTriangles(&near, ToBullet(near.centre - Vec3(radius)), ToBullet(near.centre + Vec3(radius)));
    return near.touches;
}

// Checks a ray and also prepares it: `direction` becomes a unit vector and `maxDistance` is cut to
// the longest ray, both in the caller's variables. Callers must run it before working out the
// ray's end.
bool ValidRay(Vec3 origin, Vec3& direction, float& maxDistance, const char* what) {
    // Infinity is allowed for the length alone, as it means no limit and is cut below. An infinite
    // origin or direction could give no usable end point.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Error("Physics.{}: refused a non-finite ray", what);
        return false;
    }
    direction = Normalised(direction);
    maxDistance = std::min(maxDistance, kLongestRay);
    // A direction that normalises to zero, or a length of zero or less, makes the query miss
    // without an error in the log.
    return direction != Vec3(0) && maxDistance > 0;
}

std::vector<Collider*> Overlap(btCollisionShape& shape, Vec3 centre, Quat rotation, LayerMask mask,
                               QueryTriggers triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Objects moved since the last sync must be brought up to date first, or the test would meet
    // them at their old places.
    world.SyncTransforms();
    // The probe is never added to the world and lives only for this call, as does its pointer to
    // the caller's shape.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet(Pose{centre, rotation}));
    OverlapCollector collector;
    // The centre and the radius of 0 only fill out the filter, since this collector does not test
    // the start.
    collector.filter = {mask, triggers, centre, 0};
    TriggerReach reach(triggers);
    world.World().contactTest(&probe, collector);
    return collector.found;
}

}  // namespace

namespace Physics {

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    if (!ValidRay(origin, direction, maxDistance, "Raycast")) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    Vec3 to = origin + direction * maxDistance;
    // One list per thread is reused, so after the first rays a query need not allocate. The
    // collector's constructor empties it.
    thread_local std::vector<RaycastHit> found;
    RayCollector collector({mask, triggers, origin, 0}, origin, to, false, found);
    TriggerReach reach(triggers);
    world.World().rayTest(ToBullet(origin), ToBullet(to), collector);
    if (found.empty()) return false;
    // `hit` is written only on success; after a miss or a refused ray the caller's value is
    // untouched.
    hit = found[0];
    return true;
}

std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                   QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, hits, maxDistance, mask, triggers);
    return hits;
}

void RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask,
                QueryTriggers triggers) {
    // Cleared before the ray is checked, so that a refused ray leaves an empty list and not the
    // hits of an earlier query.
    hits.clear();
    if (!ValidRay(origin, direction, maxDistance, "RaycastAll")) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    Vec3 to = origin + direction * maxDistance;
    RayCollector collector({mask, triggers, origin, 0}, origin, to, true, hits);
    TriggerReach reach(triggers);
    world.World().rayTest(ToBullet(origin), ToBullet(to), collector);
    // Hits arrive in the order objects and triangles are tested, not by distance. A mesh can
    // appear more than once, for each front face the ray crosses. The order among equal distances
    // is not fixed.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace Physics

namespace {

/// A ray's direction and length as the broadphase's and a mesh tree's box tests take them.
struct RayBox : btBroadphaseRayCallback {
    // From (0, 0, 0) to (3, 0, 4) the direction is (0.6, 0, 0.8) and the length along it 0.6 * 3 +
    // 0.8 * 4 = 5, so the box tests count in metres and not in fractions of the ray.
    RayBox(const btVector3& from, const btVector3& to) {
        btVector3 direction = to - from;
        direction.safeNormalize();
        m_lambda_max = direction.dot(to - from);
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along takes a very large number instead of infinity,
            // because infinity times a zero offset would not be a number and would spoil the
            // comparisons.
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
    }
    bool process(const btBroadphaseProxy*) override { return true; }
    // Tests between 0 and the ray's full length, so a box behind the start or beyond the end is
    // not met, while one that holds the start is. `enter` is only an output that the call demands.
    bool Meets(const btVector3& from, const btVector3& low, const btVector3& high) const {
        btVector3 bounds[2] = {low, high};
        btScalar enter = 1;
        return btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max);
    }
};

/// A hit on a mesh's triangle, handed on to a world ray's collector as the world's own ray test hands it.
struct MeshHitBridge : btTriangleRaycastCallback {
    btCollisionWorld::RayResultCallback& result;
    const btCollisionObject* object;
    const btTransform& place;

    // The ray is given in the mesh's frame, and the flags are the collector's own, so back faces
    // are treated as in the world's test. The pose is held by reference and must outlive the
    // bridge.
    MeshHitBridge(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& into,
                  const btCollisionObject* hitObject, const btTransform& pose)
        : btTriangleRaycastCallback(from, to, into.m_flags), result(into), object(hitObject), place(pose) {}
    // The normal comes in the mesh's frame and is turned to the world here; the fraction is the
    // same in both frames. What the collector returns becomes the base class's clipping limit for
    // the triangles that follow.
    btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int index) override {
        btCollisionWorld::LocalShapeInfo shape;
        shape.m_shapePart = part;
        shape.m_triangleIndex = index;
        btCollisionWorld::LocalRayResult hit(object, &shape, place.getBasis() * normal, fraction);
        return result.addSingleResult(hit, true);
    }
};

/// A still triangle mesh whose tree a neighbourhood's rays may skip: its triangles near the rays are kept.
const btBvhTriangleMeshShape* StillMesh(const btCollisionObject& object) {
    // Returning null is no failure: the caller then puts the object through the other shape tests.
    // Only a static object with a triangle mesh and a quantised tree qualifies, since
    // `GatherTriangles` reads the quantised nodes.
    if (!object.isStaticObject() || object.getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return nullptr;
    auto* mesh = static_cast<const btBvhTriangleMeshShape*>(object.getCollisionShape());
    btOptimizedBvh* tree = const_cast<btBvhTriangleMeshShape*>(mesh)->getOptimizedBvh();
    return tree && tree->isQuantized() ? mesh : nullptr;
}

/// The triangles of `mesh` whose leaves' boxes meet the box from `low` to `high` (in the mesh's frame), walked in the
/// order of the tree's nodes, as its own walk takes them. False when the mesh's data is of a kind not read here.
bool GatherTriangles(const btBvhTriangleMeshShape& shape, const btVector3& low, const btVector3& high,
                     std::vector<NearTriangle>& into) {
    into.clear();
    auto& mesh = const_cast<btBvhTriangleMeshShape&>(shape);
    btOptimizedBvh& tree = *mesh.getOptimizedBvh();
    const QuantizedNodeArray& nodes = tree.getQuantizedNodeArray();
    // A mesh without nodes has been read in full and simply yields no triangles.
    if (nodes.size() == 0) return true;
    unsigned short queryLow[3], queryHigh[3];
    // The last argument rounds the low corner down and the high corner up, so the quantised box
    // covers the asked one and no triangle at its edge is lost.
    tree.quantizeWithClamp(queryLow, low, 0);
    tree.quantizeWithClamp(queryHigh, high, 1);
    // The root's escape index is the number of nodes in the whole tree. A leaf stores a triangle
    // there instead, so a tree that is a single leaf has its end set by hand.
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    // The walk below trusts `end` as its bound, so it must lie within the array.
    if (end > nodes.size()) return false;
    btStridingMeshInterface& data = *mesh.getMeshInterface();
    const btVector3& scaling = data.getScaling();
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        bool overlap = testQuantizedAabbAgainstQuantizedAabb(queryLow, queryHigh, node.m_quantizedAabbMin,
                                                             node.m_quantizedAabbMax);
        bool leaf = node.isLeafNode();
        if (leaf && overlap) {
            const unsigned char *vertices = nullptr, *indices = nullptr;
            int vertexCount = 0, vertexStride = 0, indexStride = 0, faces = 0;
            PHY_ScalarType vertexType, indexType;
            const int part = node.getPartId(), index = node.getTriangleIndex();
            data.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices,
                                                  indexStride, faces, indexType, part);
            // The reads below take vertices as `float` and indices as `int`; with other types they
            // would misread the memory.
            bool readable = vertexType == PHY_FLOAT && indexType == PHY_INTEGER;
            if (readable) {
                NearTriangle& triangle = into.emplace_back();
                triangle.part = part;
                triangle.index = index;
                // The leaf's box is kept in quantised form, so that each ray can later be tested
                // against the very numbers the tree would have used.
                std::copy(node.m_quantizedAabbMin, node.m_quantizedAabbMin + 3, triangle.low);
                std::copy(node.m_quantizedAabbMax, node.m_quantizedAabbMax + 3, triangle.high);
                // Strides are in bytes, so the offsets are added to byte pointers before the cast.
                const auto* corner = reinterpret_cast<const int*>(indices + index * indexStride);
                for (int j = 2; j >= 0; --j) {
                    const auto* at = reinterpret_cast<const float*>(vertices + corner[j] * vertexStride);
                    // The stored vertices are unscaled; the mesh interface's scaling has to be
                    // applied for the corners to match the shape Bullet tests.
                    triangle.corners[j] =
                        btVector3(at[0] * scaling.getX(), at[1] * scaling.getY(), at[2] * scaling.getZ());
                }
            }
            // The unlock comes before the early return, so that each lock is paired with an unlock
            // for data that cannot be read too.
            data.unLockReadOnlyVertexBase(part);
            if (!readable) return false;
        }
        // Steps into an overlapping node or past a leaf by one, and jumps over the whole subtree
        // of a node that misses: at node 4 with an escape index of 7 the walk goes on at 11.
        i += overlap || leaf ? 1 : node.getEscapeIndex();
    }
    return true;
}

/// A ray against a still mesh through the triangles kept near the neighbourhood's rays, gathered anew when the ray
/// leaves their box or the mesh has moved: the same triangles, tested in the same order, as the mesh's own tree gives
/// the ray. False when the mesh cannot be read so, and the world's own test must serve.
bool CastKeptTriangles(NearPieces& near, btScalar reach, uint64_t members, const btCollisionObject& object,
                       const btBvhTriangleMeshShape& shape, const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& result) {
    const btTransform& place = object.getWorldTransform();
    const btTransform toMesh = place.inverse();
    const btVector3 fromLocal = toMesh * from, toLocal = toMesh * to;
    // The box around the ray in the mesh's frame serves twice: to see whether the kept triangles
    // cover this ray, and to sieve them below.
    btVector3 low = fromLocal, high = fromLocal;
    low.setMin(toLocal);
    high.setMax(toLocal);
    auto kept = std::find_if(near.meshes.begin(), near.meshes.end(),
                             [&](const NearMesh& mesh) { return mesh.object == &object; });
    if (kept == near.meshes.end()) {
        // Meshes the neighbourhood has left behind go first, so a car crossing a map of many tiles keeps a few.
        std::erase_if(near.meshes, [&](const NearMesh& left) {
            return std::none_of(near.pieces.begin(), near.pieces.end(),
                                [&](const btDbvtProxy* piece) { return piece->m_clientObject == left.object; });
        });
        kept = near.meshes.insert(near.meshes.end(), NearMesh{});
    }
    NearMesh& mesh = *kept;
    // The entry is found by the object's address alone, so the members stamp, the shape and the
    // placement are compared as well. The ray's box must also lie wholly within the box the
    // triangles were gathered for, or some it meets could be missing.
    bool fresh = mesh.members == members && mesh.shape == &shape && mesh.place == place && mesh.min.x() <= low.x() &&
                 mesh.min.y() <= low.y() && mesh.min.z() <= low.z() && high.x() <= mesh.max.x() &&
                 high.y() <= mesh.max.y() && high.z() <= mesh.max.z();
    if (!fresh) {
        // Gathering wider than the ray lets its neighbours reuse the result. With a reach of 2, a
        // ray from x = 10 to 14 keeps x from 8 to 16; one from 11 to 15.5 fits, and one that ends
        // at 16.5 gathers anew.
        btVector3 around(reach, reach, reach);
        mesh.object = &object;
        mesh.shape = &shape;
        mesh.place = place;
        mesh.members = members;
        mesh.min = low - around;
        mesh.max = high + around;
        if (!GatherTriangles(shape, mesh.min, mesh.max, mesh.triangles)) {
            // Unnames the entry, whose list may be only partly filled. No later search matches it,
            // and it is removed when the next mesh is added.
            mesh.object = nullptr;
            return false;
        }
    }
    btOptimizedBvh& tree = *const_cast<btBvhTriangleMeshShape&>(shape).getOptimizedBvh();
    unsigned short queryLow[3], queryHigh[3];
    tree.quantizeWithClamp(queryLow, low, 0);
    tree.quantizeWithClamp(queryHigh, high, 1);
    const RayBox ray(fromLocal, toLocal);
    MeshHitBridge bridge(fromLocal, toLocal, result, &object, place);
    // Starts from the nearest hit found so far on other objects, so triangles behind it are not
    // reported.
    bridge.m_hitFraction = result.m_closestHitFraction;
    for (NearTriangle& triangle : mesh.triangles) {
        // The kept list covers a larger box than this ray's, so the tree's own two tests, box
        // against box and ray against box, are repeated for each triangle before the exact one.
        if (!testQuantizedAabbAgainstQuantizedAabb(queryLow, queryHigh, triangle.low, triangle.high)) continue;
        if (!ray.Meets(fromLocal, tree.unQuantize(triangle.low), tree.unQuantize(triangle.high))) continue;
        bridge.processTriangle(triangle.corners, triangle.part, triangle.index);
    }
    // True says that the mesh has been dealt with, not that it was hit; the hits themselves went
    // to `result`.
    return true;
}

/// Where a ray from `from` to `to` enters the box of half sizes `half` placed at `place` (world): the fraction of
/// the ray and the face's outward normal. False when it misses, or starts inside or on the box, which a ray does not
/// hit from within.
bool RayEntersBox(const btTransform& place, const btVector3& half, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
    const btMatrix3x3& basis = place.getBasis();
    // A vector times a matrix applies the transpose, which for a rotation is the inverse. In the
    // box's frame the faces lie square to the axes, and the fractions along the ray stay the same.
    const btVector3 start = (from - place.getOrigin()) * basis, travel = (to - from) * basis;  // in the box's frame
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar s = start[axis], d = travel[axis], h = half[axis];
        // A ray parallel to a pair of faces either runs between them, where the axis sets no
        // limit, or misses the box. Handling it here also avoids a division by zero.
        if (d == 0) {
            if (s < -h || s > h) return false;
            continue;
        }
        // The fractions where the ray crosses the two faces of this axis. With a half size of 1, a
        // start of -5 and a travel of 10 they are 0.4 and 0.6; travelling the other way they come
        // out reversed and are swapped.
        btScalar near = (-h - s) / d, far = (h - s) / d;
        if (near > far) std::swap(near, far);
        // The ray is inside only once it is past the near face of each axis, so the latest entry
        // counts and names the face. On an exact tie, at an edge, the lower axis keeps it.
        if (near > enter) {
            enter = near;
            face = axis;
        }
        leave = std::min(leave, far);
        // Leaving one pair of faces before entering another means that the ray passes the box by.
        if (enter > leave) return false;
    }
    // No face is set when the ray does not move at all. An entry at 0 or before means a start on
    // or in the box, and one past 1 lies beyond the ray's end.
    if (face < 0 || !(enter > 0) || enter > 1) return false;
    btVector3 outward(0, 0, 0);
    // The face entered looks against the travel: a ray moving towards +x enters through the face
    // whose normal is -x.
    outward[face] = travel[face] > 0 ? -1 : 1;
    fraction = enter;
    normal = basis * outward;
    return true;
}

/// Hands on a hit on one child of a body's compound shape with that child's index, as the world's ray test does.
struct ChildHitBridge : btCollisionWorld::RayResultCallback {
    btCollisionWorld::RayResultCallback& result;
    int child;
    ChildHitBridge(btCollisionWorld::RayResultCallback& into, int index) : result(into), child(index) {
        // The shape tests clip at this bridge's own fraction, so it has to start from what the
        // collector has already found.
        m_closestHitFraction = into.m_closestHitFraction;
        m_flags = into.m_flags;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo shape;
        shape.m_shapePart = -1;
        shape.m_triangleIndex = child;
        // The collector finds the touched collider through `ChildIndex`, which needs this info; a
        // hit that already has one keeps it. `shape` lives only for this call, so a collector must
        // not hold on to the pointer.
        if (!hit.m_localShapeInfo) hit.m_localShapeInfo = &shape;
        btScalar kept = result.addSingleResult(hit, normalInWorldSpace);
        // Read back from the collector and not from the hit, because the collector may have
        // refused it, and then later hits must not be clipped.
        m_closestHitFraction = result.m_closestHitFraction;
        return kept;
    }
};

/// A ray against one shape at `place`: a box answers exactly from its faces, anything else from the world's own
/// test of that shape.
void RayTestShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& place,
                  const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btScalar fraction;
        btVector3 normal;
        // The extents with margin are the box's full size. The entry must be strictly nearer than
        // the closest hit so far, as the collectors count on being handed only such hits.
        if (RayEntersBox(place, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from, to, fraction,
                         normal) &&
            fraction < result.m_closestHitFraction) {
            // No shape info is given: for a box on its own that means no child and no triangle,
            // and for a body's child the bridge adds the index.
            btCollisionWorld::LocalRayResult hit(&object, nullptr, normal, fraction);
            result.addSingleResult(hit, true);
        }
        // A box that is missed is done as well, and must not go on to the general test.
        return;
    }
    btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(&object), &shape, place, result);
}

/// A ray against an object that is not a still mesh. A body's children are passed over where the ray misses their
/// boxes, and boxes among them are met exactly, where the world's own test casts a general convex shape at each.
void RayTestShapes(const RayBox& ray, const btCollisionObject& object, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& result) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& place = object.getWorldTransform();
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        RayTestShape(object, shape, place, from, to, result);
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0, n = compound.getNumChildShapes(); i < n; ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        // The child's transform is relative to the body, so the body's placement goes on the left
        // to bring it to the world.
        const btTransform childPlace = place * compound.getChildTransform(i);
        btVector3 low, high;
        child.getAabb(childPlace, low, high);
        if (!ray.Meets(from, low, high)) continue;
        // Made anew for each child, so that it carries this child's index and takes up the
        // fraction as the earlier children left it.
        ChildHitBridge bridge(result, i);
        RayTestShape(object, child, childPlace, from, to, bridge);
    }
}

/// A ray that ignores triggers through the pieces of a neighbourhood, as the world's ray test would take them from
/// the broadphase; still meshes answer from the triangles kept near the rays.
void RayTestNear(PhysicsWorld& world, RayNeighbourhood& near, const RigidBody* skip, LayerMask mask, Vec3 origin,
                 Vec3 to, btCollisionWorld::RayResultCallback& result) {
    SplitBroadphase& broadphase = world.Broadphase();
    NearPieces& pieces = near.Pieces();
    const btVector3 from = ToBullet(origin), end = ToBullet(to);
    // Pieces sieved for other rays may lack some these meet: gather them anew.
    if (pieces.sievedPast != skip || pieces.sievedMask != mask) pieces.stamp = 0;
    // Handed over before the pieces are prepared, so that the preparation already sees this
    // neighbourhood's setting.
    pieces.anyOrder = near.anyOrder;
    broadphase.PrepareRayNear(pieces, near.reach, from, end);
    // What every ray of the neighbourhood would pass over before any shape test (its own car's nodes and panels,
    // the layers its mask leaves out) is dropped once, so that each ray tests only what it may meet. A piece that
    // changes its layers or body leaves the broadphase and comes back, which gathers the pieces anew.
    if (pieces.sieved != pieces.gathered) {
        // Uses the collector's own test, which depends on the skipped body, the mask and the
        // handling of triggers. The first two are noted below so that a change is seen; triggers
        // need no note, as rays through a neighbourhood always ignore them.
        std::erase_if(pieces.pieces, [&](btDbvtProxy* proxy) { return !result.needsCollision(proxy); });
        pieces.sieved = pieces.gathered;
        pieces.sievedPast = skip;
        pieces.sievedMask = mask;
    }
    const RayBox ray(from, end);
    for (btDbvtProxy* proxy : pieces.pieces) {
        if (!ray.Meets(from, proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs())) continue;
        // A hit at the very start cannot be beaten, so the remaining pieces need no test.
        if (result.m_closestHitFraction == 0) break;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // When the object is no still mesh, or its triangles cannot be read, the condition fails
        // and the object falls through to the tests below.
        if (const btBvhTriangleMeshShape* mesh = StillMesh(*object);
            mesh && CastKeptTriangles(pieces, near.reach, broadphase.MembersStamp(), *object, *mesh, from, end, result))
            continue;
        if (near.exactBoxes) {
            RayTestShapes(ray, *object, from, end, result);
            continue;
        }
        btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
        fromPose.setOrigin(from);
        toPose.setOrigin(end);
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), result);
    }
}

// The shared path of both `RaycastPast` forms: with a neighbourhood the ray goes through the
// pieces kept there, without one through the world's own ray test. The same collector judges the
// hits either way, and `hit` is written only on success.
bool NearestPast(const RigidBody* skip, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers, RayNeighbourhood* near) {
    if (!ValidRay(origin, direction, maxDistance, "RaycastPast")) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    Vec3 to = origin + direction * maxDistance;
    NearestRayCollector collector({mask, triggers, origin, 0}, origin, to, skip);
    TriggerReach reach(triggers);
    if (near)
        RayTestNear(world, *near, skip, mask, origin, to, collector);
    else
        world.World().rayTest(ToBullet(origin), ToBullet(to), collector);
    if (!collector.found) return false;
    hit = collector.hit;
    return true;
}
}  // namespace

RayNeighbourhood::RayNeighbourhood(float around) : reach(around), pieces_(std::make_unique<NearPieces>()) {}
// Defined here, where `NearPieces` is a complete type, as the deleter of a `unique_ptr` needs.
RayNeighbourhood::~RayNeighbourhood() = default;
int RayNeighbourhood::Looks() const { return pieces_->gathered; }
int RayNeighbourhood::Rays() const { return pieces_->rays; }
int RayNeighbourhood::KeptMeshes() const { return static_cast<int>(pieces_->meshes.size()); }

namespace Physics {

bool RaycastPast(const RigidBody* skip, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers) {
    return NearestPast(skip, origin, direction, hit, maxDistance, mask, triggers, nullptr);
}

// Each ray may rewrite what `near` keeps, so one neighbourhood cannot serve two threads at once.
// Passing a different body or mask from ray to ray works, but gathers the pieces anew at each
// change.
bool RaycastPast(RayNeighbourhood& near, const RigidBody* skip, Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance, LayerMask mask) {
    return NearestPast(skip, origin, direction, hit, maxDistance, mask, QueryTriggers::Ignore, &near);
}

bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                QueryTriggers triggers) {
    // The null becomes an empty function, which the collector takes as no further condition.
    return SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers, nullptr);
}

bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                QueryTriggers triggers, const std::function<bool(const Collider&)>& wanted) {
    if (!ValidRay(origin, direction, maxDistance, "SphereCast")) return false;
    // A zero radius is refused here, unlike in `OverlapSphere`; a cast without thickness is what
    // `Raycast` is for.
    if (!std::isfinite(radius) || radius <= 0) {
        Log::Error("Physics.SphereCast: refused radius {}", radius);
        return false;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    Vec3 to = origin + direction * maxDistance;
    btSphereShape sphere(radius);
    SweepCollector collector;
    // With the sphere's own radius as the start radius, convex colliders it already overlaps at
    // the origin are passed over instead of being reported at distance 0.
    collector.filter = {mask, triggers, origin, radius};
    collector.from = origin;
    collector.to = to;
    collector.wanted = &wanted;
    TriggerReach reach(triggers);
    world.World().convexSweepTest(&sphere, ToBullet(Pose{origin, {}}), ToBullet(Pose{to, {}}), collector);
    if (!collector.found) return false;
    hit = collector.hit;
    return true;
}

std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask, QueryTriggers triggers) {
    return OverlapSphere(centre, radius, mask, triggers, nullptr);
}

namespace {
/// The world objects whose boxes in the broadphase overlap the box from `min` to `max` and that may hold a collider
/// the filter takes.
std::vector<const btCollisionObject*> Candidates(Vec3 min, Vec3 max, const QueryFilter& filter, bool sync = true) {
    PhysicsWorld& world = PhysicsWorld::Get();
    if (sync) world.SyncTransforms();
    struct Collect : btBroadphaseAabbCallback {
        const QueryFilter* filter = nullptr;
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            if (filter->MayAccept(proxy))
                objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } candidates;
    candidates.filter = &filter;
    TriggerReach reach(filter.triggers);
    world.World().getBroadphase()->aabbTest(ToBullet(min), ToBullet(max), candidates);
    // A member of a local object is not moved by a plain return, so the move is asked for to avoid
    // copying the list.
    return std::move(candidates.objects);
}

/// Calls `consider` with each collider of the objects.
/// Calls `consider` with each collider of the object.
template <class Consider>
void ForCollidersOf(const btCollisionObject* object, Consider&& consider) {
    // The user index decides what the user pointer is cast to. An object with any other index
    // yields no colliders.
    if (object->getUserIndex() == kColliderObject)
        consider(static_cast<const ColliderState*>(object->getUserPointer()));
    if (object->getUserIndex() == kBodyObject)
        for (const ColliderState* state : static_cast<const BodyState*>(object->getUserPointer())->colliders)
            consider(state);
}

template <class Consider>
void ForColliders(const std::vector<const btCollisionObject*>& objects, Consider&& consider) {
    for (const btCollisionObject* object : objects) ForCollidersOf(object, consider);
}

/// Whether the query takes the collider before any shape test.
bool Takes(const ColliderState* state, LayerMask mask, QueryTriggers triggers,
           const std::function<bool(const Collider&)>& wanted) {
    // The cheap checks come first and the caller's function last, so it sees only colliders that
    // pass the rest. Unlike `QueryFilter::Accepts`, nothing here depends on where the query
    // starts.
    if (!state || !state->shape) return false;
    const Collider& collider = *state->collider;
    if (collider.IsTrigger() && triggers == QueryTriggers::Ignore) return false;
    if (!((mask >> collider.Owner().Layer()) & 1u)) return false;
    return !wanted || wanted(collider);
}

void AddOnce(std::vector<Collider*>& found, Collider* collider) {
    // Keeps the order in which colliders were first found. The search is linear, so its cost grows
    // with the number already found.
    if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
}
}  // namespace

std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask, QueryTriggers triggers,
                                     const std::function<bool(const Collider&)>& wanted) {
    // A radius of 0 is allowed and asks which colliders touch the point.
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0) {
        Log::Error("Physics.OverlapSphere: refused a non-finite sphere");
        return {};
    }
    // The broadphase names the candidates; each collider then takes one closed-form sphere test, where a contact
    // test would visit every triangle of a mesh under the sphere.
    QueryFilter filter{mask, triggers, centre, 0};
    std::vector<Collider*> found;
    ForColliders(Candidates(centre - Vec3(radius), centre + Vec3(radius), filter), [&](const ColliderState* state) {
        if (!Takes(state, mask, triggers, wanted)) return;
        const Collider& collider = *state->collider;
        // A mesh is tested as a surface, so a sphere wholly inside a closed mesh without reaching
        // a triangle is not found, whereas one inside a convex collider is.
        if (IsConcave(*state)) {
            if (!MeshTouchesSphere(*state, centre, radius)) return;
        } else if (SpherePenetration depth; !Physics::Penetration(collider, centre, radius, depth)) {
            return;
        }
        AddOnce(found, state->collider);
    });
    return found;
}

std::vector<Collider*> OverlapBounds(Vec3 min, Vec3 max, LayerMask mask, QueryTriggers triggers,
                                     const std::function<bool(const Collider&)>& wanted) {
    if (!Finite(min) || !Finite(max)) {
        Log::Error("Physics.OverlapBounds: refused a non-finite box");
        return {};
    }
    // The corners may come in any order: (3, 0, 0) and (1, 2, 2) become (1, 0, 0) and (3, 2, 2).
    Vec3 low = glm::min(min, max), high = glm::max(min, max);
    std::vector<Collider*> found;
    // Compares only the objects' boxes in the broadphase and does not sync first. A body whose box
    // overlaps brings in all of its colliders that pass the filter, even those lying outside the
    // asked box.
    ForColliders(Candidates(low, high, {mask, triggers, (low + high) * 0.5f, 0}, false),
                 [&](const ColliderState* state) {
                     if (Takes(state, mask, triggers, wanted)) AddOnce(found, state->collider);
                 });
    return found;
}

bool AnyInBounds(Vec3 min, Vec3 max, LayerMask mask, QueryTriggers triggers,
                 const std::function<bool(const Collider&)>& wanted) {
    if (!Finite(min) || !Finite(max)) {
        Log::Error("Physics.AnyInBounds: refused a non-finite box");
        return false;
    }
    Vec3 low = glm::min(min, max), high = glm::max(min, max);
    struct First : btBroadphaseAabbCallback {
        QueryFilter filter;
        const std::function<bool(const Collider&)>* wanted = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            if (!filter.MayAccept(proxy)) return true;
            bool found = false;
            ForCollidersOf(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                           [&](const ColliderState* state) {
                               // Once one collider is taken, the short circuit keeps `wanted` from
                               // being called for the body's others.
                               found = found || Takes(state, filter.mask, filter.triggers, *wanted);
                           });
            // False asks the walk to end, as a single collider settles the answer. Like
            // `OverlapBounds`, this query does not sync transforms first.
            return !found;
        }
    } first;
    first.filter = {mask, triggers, (low + high) * 0.5f, 0};
    first.wanted = &wanted;
    TriggerReach reach(triggers);
    return PhysicsWorld::Get().AnyPieceInBox(low, high, first);
}

std::vector<Collider*> OverlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                  QueryTriggers triggers) {
    if (!Finite(centre) || !Finite(halfExtents) || !Finite(rotation)) {
        Log::Error("Physics.OverlapBox: refused a non-finite box");
        return {};
    }
    // A negative half extent counts by its size. The rotation is normalised below because the
    // probe's transform has to be a pure rotation.
    btBoxShape box(ToBullet(glm::abs(halfExtents)));
    box.setMargin(0);
    return Overlap(box, centre, glm::normalize(rotation), mask, triggers);
}

Vec3 Gravity() { return PhysicsWorld::Get().gravity; }

void SetGravity(Vec3 metresPerSecondSquared) {
    if (!Finite(metresPerSecondSquared)) {
        Log::Error("Physics.SetGravity: refused a non-finite gravity");
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Gravity is held in two places, here for `Gravity()` and in Bullet's world for the
    // simulation, so both are set together.
    world.gravity = metresPerSecondSquared;
    world.World().setGravity(ToBullet(metresPerSecondSquared));
}

bool LayersCollide(int a, int b) {
    // Besides guarding the array, this keeps the shift below 32, past which it is undefined for a
    // 32-bit value.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (PhysicsWorld::Get().layerMasks[a] >> b) & 1u;
}

void SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics.SetLayersCollide: layers {} and {} are not 0-31", a, b);
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    uint32_t* masks = world.layerMasks;
    if (collide) {
        // Each rule is stored twice, once from either side, and both must agree. Turning off
        // layers 3 and 5 clears bit 5 of `masks[3]` and bit 3 of `masks[5]`.
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    } else {
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    }
    // Pairs that already exist were let through under the old rules, so they have to be formed
    // again.
    world.ForgetAllPairs();
}

void ResetLayerCollisions() {
    ResetLayerMasks(PhysicsWorld::Get().layerMasks);
    PhysicsWorld::Get().ForgetAllPairs();
}

void SetDefaultLayerCollisions(const LayerMatrix& rules) {
    // Stored even when there is no world yet. If there is one, the reset also overwrites rules set
    // one by one through `SetLayersCollide`.
    physics_detail::DefaultLayerRules() = rules;
    // Asking for the world would make it, and with it its place among the loop's systems, earlier than its first use.
    if (PhysicsWorld::Made()) ResetLayerCollisions();
}

LayerMask CollisionMask(int layer) { return layer < 0 || layer > 31 ? 0 : PhysicsWorld::Get().layerMasks[layer]; }

Event<std::vector<ModifiableContactPair>&>& ContactHook() { return PhysicsWorld::Get().contactHook; }

void SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace Physics

namespace physics_detail {

Physics::LayerMatrix& DefaultLayerRules() {
    // Built on first use, so it can be called before other statics are set up. Until a game sets
    // its own rules, every layer meets every other.
    static Physics::LayerMatrix rules = [] {
        Physics::LayerMatrix everyLayerMeets;
        everyLayerMeets.fill(Physics::kAllLayers);
        return everyLayerMeets;
    }();
    return rules;
}

void ResetLayerMasks(uint32_t* masks) {
    const Physics::LayerMatrix& rules = DefaultLayerRules();
    // `masks` must have room for one entry per layer.
    std::copy(rules.begin(), rules.end(), masks);
}

}  // namespace physics_detail

void PhysicsWorld::ForgetAllPairs() {
    // The broadphase asks the filter only when a pair first appears, so every object is put in afresh.
    for (BodyState* state : bodies_)
        if (state->rigid) {
            // Adding a rigid body makes Bullet write to it, its gravity for one, so the body's own
            // settings are applied after the add and not before.
            world_->removeRigidBody(state->rigid);
            world_->addRigidBody(state->rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            ApplySettings(*state->body);
        }
    for (ColliderState* state : colliders_)
        if (state->object && state->inWorld) {
            world_->removeCollisionObject(state->object);
            world_->addCollisionObject(state->object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    DropAllPairs();
}

// Runs after a step on pairs of a body and the place it started from. A sphere slightly thinner
// than the body is swept along its path, and if that meets a surface, the body is set back just
// short of it and loses its speed into it.
void PhysicsWorld::ClampSweptBodies(const std::vector<std::pair<BodyState*, Vec3>>& swept) {
    for (auto [state, from] : swept) {
        btRigidBody& rigid = *state->rigid;
        Vec3 to = FromBullet(rigid.getWorldTransform().getOrigin());
        // Stays infinite when no collider gives a size, and the check after the loop then leaves
        // the body alone.
        float thinnest = INFINITY;
        for (const ColliderState* collider : state->colliders) {
            Vec3 h = collider->halfExtents;
            switch (collider->collider->ShapeKind()) {
                case Collider::Kind::Box:
                    thinnest = std::min({thinnest, h.x, h.y, h.z});
                    break;
                case Collider::Kind::Sphere:
                case Collider::Kind::Capsule:
                    thinnest = std::min(thinnest, h.x);
                    break;
                case Collider::Kind::Mesh:
                    if (collider->triangles) {
                        Vec3 size = (collider->triangles->max - collider->triangles->min) * 0.5f;
                        thinnest = std::min({thinnest, size.x, size.y, size.z});
                    }
                    break;
            }
        }
        if (!std::isfinite(thinnest) || thinnest <= 0) continue;
        // Half sizes of 0.5, 0.1 and 1 give a sphere of 0.09. A step of 0.08 m is then left to the
        // solver, while one of 0.5 m is swept.
        float radius = thinnest * kSweepShrink;
        Vec3 travel = to - from;
        if (glm::length(travel) < radius) continue;  // the solver catches anything nearer
        btSphereShape sphere(radius);
        SweepCollector collector;
        int layer = state->body->Owner().Layer();
        // The start radius of 0 means that only convex colliders around the path's very start are
        // passed over, not those the sweep sphere merely touches there.
        collector.filter = {layerMasks[layer], QueryTriggers::Ignore, from, 0};
        collector.from = from;
        collector.to = to;
        collector.skipBody = state;
        TriggerReach reach(QueryTriggers::Ignore);
        world_->convexSweepTest(&sphere, ToBullet(Pose{from, {}}), ToBullet(Pose{to, {}}), collector);
        if (!collector.found) continue;
        float fraction = collector.hit.distance / glm::length(travel);
        // For a 10 m step that hits after 4 m the fraction is 0.4, and the body stops at 3.999 m.
        // A hit at distance 0 puts it a millimetre behind its start.
        Vec3 stop = from + travel * fraction - Normalised(travel) * kSweepBackOff;
        btTransform transform = rigid.getWorldTransform();
        transform.setOrigin(ToBullet(stop));
        rigid.setWorldTransform(transform);
        // Bullet derives the pose it hands to motion states from the interpolation transform,
        // which would otherwise still lie beyond the surface.
        rigid.setInterpolationWorldTransform(transform);
        Vec3 normal = collector.hit.normal;
        Vec3 velocity = FromBullet(rigid.getLinearVelocity());
        float into = glm::dot(velocity, normal);
        // Takes away only the part of the velocity that points into the surface: (10, -4, 0)
        // against the normal (0, 1, 0) becomes (10, 0, 0). A body already moving away keeps its
        // velocity.
        if (into < 0) rigid.setLinearVelocity(ToBullet(velocity - normal * into));
        // The body was moved outside a step, so its box in the broadphase is brought along for the
        // queries that follow.
        world_->updateSingleAabb(&rigid);
    }
}

}  // namespace engine

namespace engine {

bool Collider::ReachesInto(Vec3 min, Vec3 max) const {
    if (!state_ || !state_->shape) return false;
    Vec3 low, high;
    WorldBounds(low, high);
    // Boxes that only touch count as meeting, since just a strict gap is refused.
    if (glm::any(glm::lessThan(high, min)) || glm::any(glm::greaterThan(low, max))) return false;
    auto* mesh = IsConcave(*state_) ? dynamic_cast<const btConcaveShape*>(state_->shape) : nullptr;
    // For a convex collider the overlap of the boxes is the whole answer, so true can also mean
    // that only its bounds reach in.
    if (!mesh) return true;
    // The box in the mesh's own frame, and any triangle whose box meets that.
    Pose toMesh = state_->ShapePose().Inverse();
    // Starts inside out, so that the first corner sets both ends.
    Vec3 localLow(INFINITY), localHigh(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the low or high end of each axis: 5 is binary 101 and
        // takes max.x, min.y and max.z. All eight are needed, as a turned box can have its
        // extremes at any of them.
        Vec3 p = toMesh * Vec3(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z);
        localLow = glm::min(localLow, p);
        localHigh = glm::max(localHigh, p);
    }
    struct Any : btTriangleCallback {
        Vec3 low{0}, high{0};
        bool found = false;
        void processTriangle(btVector3* triangle, int, int) override {
            if (found) return;
            Vec3 a = FromBullet(triangle[0]), b = FromBullet(triangle[1]), c = FromBullet(triangle[2]);
            Vec3 least = glm::min(a, glm::min(b, c)), most = glm::max(a, glm::max(b, c));
            // Compares boxes and not the triangle itself, against a box that grew when it was
            // turned. The answer may be true for a near miss, but it does not overlook a triangle
            // that reaches in.
            found = !glm::any(glm::lessThan(most, low)) && !glm::any(glm::greaterThan(least, high));
        }
    } any;
    any.low = localLow;
    any.high = localHigh;
    mesh->processAllTriangles(&any, ToBullet(localLow), ToBullet(localHigh));
    return any.found;
}

bool Collider::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const {
    if (!ValidRay(origin, direction, maxDistance, "Collider.Raycast") || !state_) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    if (!state_->shape) return false;
    // A collider is tested through its own world object if it has one, otherwise through its
    // body's. With neither it is not hit.
    btCollisionObject* object = state_->object ? state_->object : state_->body ? state_->body->rigid : nullptr;
    if (!object) return false;
    Vec3 to = origin + direction * maxDistance;
    Pose pose = state_->ShapePose();
    btTransform from = ToBullet(Pose{origin, {}}), end = ToBullet(Pose{to, {}});
    // Bullet's closest-hit callback does not keep the triangle's index, so it is noted here on the
    // way. The test hands on only ever nearer hits, so the last index noted belongs to the hit
    // that is kept.
    struct Leaf : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int triangle = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    } leaf(ToBullet(origin), ToBullet(to));
    leaf.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    // Tests this one shape at its own pose, even when it is a child of a body. Layers, triggers
    // and a start inside the collider play no part here, unlike in the world's rays.
    btCollisionWorld::rayTestSingle(from, end, object, state_->shape, ToBullet(pose), leaf);
    if (!leaf.hasHit()) return false;
    hit = MakeHit(state_, FromBullet(leaf.m_hitPointWorld), FromBullet(leaf.m_hitNormalWorld),
                  leaf.m_closestHitFraction * maxDistance, -1);
    const TriangleData* triangles = state_->triangles.get();
    // A hull's index would not name one of the source triangles, so hulls are left out. The bound
    // covers the triangle's last corner: triangle 7 reads indices 21 to 23 and needs at least 24
    // of them.
    if (triangles && !state_->convexHull && leaf.triangle >= 0 &&
        static_cast<size_t>(leaf.triangle) * 3 + 2 < triangles->indices.size()) {
        hit.triangle = leaf.triangle;
        if (!triangles->uvs.empty()) {
            const int* corner = &triangles->indices[static_cast<size_t>(leaf.triangle) * 3];
            // The corners are brought to the world because the hit point is there.
            Vec3 a = pose * triangles->positions[corner[0]], b = pose * triangles->positions[corner[1]],
                 c = pose * triangles->positions[corner[2]];
            // Barycentric weights of the hit point.
            Vec3 ab = b - a, ac = c - a, ap = hit.point - a;
            float d00 = glm::dot(ab, ab), d01 = glm::dot(ab, ac), d11 = glm::dot(ac, ac);
            float d20 = glm::dot(ap, ab), d21 = glm::dot(ap, ac);
            float denominator = d00 * d11 - d01 * d01;
            // A triangle without area has no weights, and `hit.uv` then keeps its initial value.
            if (denominator != 0) {
                // `v` and `w` are the weights of the second and third corners, and the first takes
                // the rest. At the second corner `ap` equals `ab`, which gives v = 1 and w = 0,
                // and so exactly that corner's uv.
                float v = (d11 * d20 - d01 * d21) / denominator, w = (d00 * d21 - d01 * d20) / denominator;
                hit.uv = triangles->uvs[corner[0]] * (1 - v - w) + triangles->uvs[corner[1]] * v +
                         triangles->uvs[corner[2]] * w;
            }
        }
    }
    return true;
}

}  // namespace engine
