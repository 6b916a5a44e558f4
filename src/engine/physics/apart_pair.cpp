#include "engine/physics/apart_pair.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

namespace engine::physics_detail {

namespace {

// The pair is made in the dispatcher's pool, whose places are as large as its largest algorithm.
static_assert(sizeof(ApartPairAlgorithm) <= sizeof(btConvexConvexAlgorithm));

constexpr btScalar kSlack = btScalar(1e-3);  ///< metres beyond the farthest contact a search may report

const btConvexShape& ConvexOf(const btCollisionObjectWrapper* wrapper) {
    return *static_cast<const btConvexShape*>(wrapper->getCollisionShape());
}

/// How far apart the shapes stand along `line` (unit, from b towards a), margins included: a's lowest point along
/// it less b's highest. More than 0 only where the plane across the line between them parts them.
btScalar GapAlong(const btVector3& line, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    const btTransform &placeA = a->getWorldTransform(), &placeB = b->getWorldTransform();
    const btVector3 lowA = placeA(ConvexOf(a).localGetSupportingVertex(-line * placeA.getBasis()));
    const btVector3 highB = placeB(ConvexOf(b).localGetSupportingVertex(line * placeB.getBasis()));
    return line.dot(lowA) - line.dot(highB);
}

/// The nearest point a closest-points search reports, if any.
struct NearestPoint : btDiscreteCollisionDetectorInterface::Result {
    btVector3 normal{0, 0, 0};
    bool found = false;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normalOnB, const btVector3&, btScalar) override {
        normal = normalOnB;
        found = true;
    }
};

/// A line that parts the shapes by more than `limit`, from a search that gives up as soon as it knows them that far
/// apart.
bool FindParting(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, btScalar limit,
                 btVector3& line) {
    const btConvexShape &shapeA = ConvexOf(a), &shapeB = ConvexOf(b);
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector search(&shapeA, &shapeB, &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = a->getWorldTransform();
    input.m_transformB = b->getWorldTransform();
    const btScalar reach = shapeA.getMargin() + shapeB.getMargin() + limit;
    input.m_maximumDistanceSquared = reach * reach;
    NearestPoint nearest;
    search.getClosestPoints(input, nearest, nullptr);
    const btVector3 axis = nearest.found ? nearest.normal : search.getCachedSeparatingAxis();
    if (!(axis.length2() > SIMD_EPSILON)) return false;
    line = axis.normalized();
    return GapAlong(line, a, b) > limit;
}

/// A contact result that passes every point on and notes the nearest.
class NoteNearest : public btManifoldResult {
public:
    explicit NoteNearest(const btManifoldResult& from) : btManifoldResult(from) {}
    void addContactPoint(const btVector3& normalOnB, const btVector3& point, btScalar depth) override {
        nearest = std::min(nearest, depth);
        btManifoldResult::addContactPoint(normalOnB, point, depth);
    }
    btScalar nearest = BT_LARGE_FLOAT;
};

}  // namespace

bool KeepsApartLine(const btCollisionShape* a, const btCollisionShape* b) {
    // Shapes with faces of their own are met by clipping, not by the search alone.
    auto plain = [](const btCollisionShape* shape) {
        if (!shape->isConvex()) return false;
        if (!shape->isPolyhedral()) return true;
        return static_cast<const btPolyhedralConvexShape*>(shape)->getConvexPolyhedron() == nullptr;
    };
    bool hull = a->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE || b->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE;
    return hull && plain(a) && plain(b) && a->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE &&
           b->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE;
}

ApartPairAlgorithm::ApartPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* search)
    : btCollisionAlgorithm(info), search_(search) {}

ApartPairAlgorithm::~ApartPairAlgorithm() {
    search_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(search_);
}

btPersistentManifold* ApartPairAlgorithm::Manifold() {
    btManifoldArray manifolds;
    search_->getAllContactManifolds(manifolds);
    return manifolds.size() == 1 ? manifolds[0] : nullptr;
}

void ApartPairAlgorithm::StayApart(btManifoldResult& result) {
    result.setPersistentManifold(manifold_);
    result.refreshContactPoints();
}

btScalar ApartPairAlgorithm::Limit(const btManifoldResult& result) const {
    return manifold_->getContactBreakingThreshold() + result.m_closestPointDistanceThreshold + kSlack;
}

void ApartPairAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                          const btDispatcherInfo& info, btManifoldResult* result) {
    if (manifold_) {
        const btScalar limit = Limit(*result);
        if (kept_ && GapAlong(line_, a, b) > limit) {
            StayApart(*result);
            return;
        }
        kept_ = apart_ && FindParting(a, b, limit, line_);
        if (kept_) {
            StayApart(*result);
            return;
        }
    }
    NoteNearest noted(*result);
    search_->processCollision(a, b, info, &noted);
    result->setPersistentManifold(noted.getPersistentManifold());
    // The search keeps one contact list of its own for good once it has made it: the tests above need it.
    if (!manifold_ && noted.getPersistentManifold()) manifold_ = Manifold();
    apart_ = manifold_ && noted.nearest > Limit(*result);
}

btScalar ApartPairAlgorithm::calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b,
                                                   const btDispatcherInfo& info, btManifoldResult* result) {
    return search_->calculateTimeOfImpact(a, b, info, result);
}

void ApartPairAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    search_->getAllContactManifolds(manifolds);
}

}  // namespace engine::physics_detail
