#include "engine/physics/trigger_overlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

namespace engine::physics_detail {

namespace {

constexpr btScalar kOverlapDepth = btScalar(-0.001);  ///< metres; what an overlap reports as its separation
constexpr btScalar kPlaneSlack = btScalar(1e-4);      ///< metres; beyond the distance query's own rounding

bool IsTrigger(const btCollisionObject* object) {
    return object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

/// A convex shape, or a compound of convex shapes one level deep.
bool ConvexParts(const btCollisionShape* shape) {
    if (shape->isConvex()) return true;
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (!compound->getChildShape(i)->isConvex()) return false;
    return true;
}

/// Whether two convex shapes, margins included, overlap: the distance of their cores against the margins, which
/// needs no depth (the costly part of a contact between solids).
bool ConvexOverlap(const btConvexShape* a, const btTransform& at, const btConvexShape* b, const btTransform& bt) {
    btGjkEpaSolver2::sResults results;
    if (!btGjkEpaSolver2::Distance(a, at, b, bt, at.getOrigin() - bt.getOrigin(), results)) return true;
    return results.distance <= a->getMargin() + b->getMargin();
}

/// Whether a world box lies wholly inside a box shape (margin left out): the shapes then overlap for certain, and a
/// trigger zone that holds the whole car is answered without a distance query.
bool BoundsInsideBox(const btConvexShape* shape, const btTransform& pose, const btVector3& min, const btVector3& max) {
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin();
    const btTransform toBox = pose.inverse();
    for (int corner = 0; corner < 8; ++corner) {
        btVector3 at(corner & 1 ? max.x() : min.x(), corner & 2 ? max.y() : min.y(), corner & 4 ? max.z() : min.z());
        btVector3 local = toBox(at);
        if (std::fabs(local.x()) > half.x() || std::fabs(local.y()) > half.y() || std::fabs(local.z()) > half.z())
            return false;
    }
    return true;
}

/// Whether a convex shape overlaps any triangle of a mesh, margins included: the first triangle found answers, where
/// a contact between solids would take the depth of every one.
bool MeshOverlap(const btConvexShape* part, const btTransform& partPose, const btConcaveShape* mesh,
                 const btTransform& meshPose) {
    struct FirstTouch : btTriangleCallback {
        const btConvexShape* part;
        btTransform pose;  ///< the part in the mesh's frame
        btScalar margin;
        bool found = false;
        void processTriangle(btVector3* corners, int, int) override {
            if (found || Parted(corners)) return;
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            triangle.setMargin(margin);
            found = ConvexOverlap(part, pose, &triangle, btTransform::getIdentity());
        }
        /// Whether the part lies clear on one side of the triangle's plane: the plane parts them, and the distance
        /// query, the costly step, can be left out (a volume riding over the ground sees every triangle under it).
        bool Parted(const btVector3* corners) const {
            btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
            btScalar length = normal.length();
            if (!(length > SIMD_EPSILON)) return false;
            normal /= length;
            btScalar clear = margin + kPlaneSlack;
            for (btScalar side : {btScalar(1), btScalar(-1)}) {
                btVector3 out = normal * side;
                btVector3 nearest = pose(part->localGetSupportingVertex(-out * pose.getBasis()));
                if (out.dot(nearest - corners[0]) > clear) return true;
            }
            return false;
        }
    } touch;
    touch.part = part;
    touch.pose = meshPose.inverse() * partPose;
    touch.margin = mesh->getMargin();
    btVector3 min, max;
    part->getAabb(touch.pose, min, max);
    const btVector3 reach(touch.margin, touch.margin, touch.margin);
    mesh->processAllTriangles(&touch, min - reach, max + reach);
    return touch.found;
}

const btConcaveShape* ConcaveOf(const btCollisionObjectWrapper* side) {
    const btCollisionShape* shape = side->getCollisionShape();
    return shape->isConcave() ? static_cast<const btConcaveShape*>(shape) : nullptr;
}

/// One side of the pair as a list of convex parts with their world poses.
struct Side {
    const btCollisionObjectWrapper* wrapper;
    int Count() const {
        const btCollisionShape* shape = wrapper->getCollisionShape();
        return shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE
                   ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes()
                   : 1;
    }
    const btConvexShape* Part(int index, btTransform& world) const {
        const btCollisionShape* shape = wrapper->getCollisionShape();
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
            world = wrapper->getWorldTransform();
            return static_cast<const btConvexShape*>(shape);
        }
        auto* compound = static_cast<const btCompoundShape*>(shape);
        world = wrapper->getWorldTransform() * compound->getChildTransform(index);
        return static_cast<const btConvexShape*>(compound->getChildShape(index));
    }
    bool IsCompound() const { return wrapper->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE; }
};

/// A pair with a trigger in it only asks whether the shapes overlap. Each overlapping pair of parts keeps a manifold
/// of its own with one point and the parts' indices, as the pairs of parts of two solids do.
class TriggerOverlapAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                            const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(info, a, b) {}
    ~TriggerOverlapAlgorithm() override {
        for (const PartManifold& part : manifolds_) m_dispatcher->releaseManifold(part.manifold);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        for (PartManifold& part : manifolds_) part.manifold->clearManifold();
        if (ConcaveOf(a) || ConcaveOf(b)) {
            OverlapMesh(a, b, result);
            return;
        }
        Side first{a}, second{b};
        for (int i = 0; i < first.Count(); ++i) {
            btTransform firstPose, secondPose;
            const btConvexShape* firstPart = first.Part(i, firstPose);
            btVector3 firstMin, firstMax;
            firstPart->getAabb(firstPose, firstMin, firstMax);
            for (int j = 0; j < second.Count(); ++j) {
                const btConvexShape* secondPart = second.Part(j, secondPose);
                if (!PairAllowed(first, firstPart, second, secondPart)) continue;
                btVector3 secondMin, secondMax;
                secondPart->getAabb(secondPose, secondMin, secondMax);
                if (!TestAabbAgainstAabb2(firstMin, firstMax, secondMin, secondMax)) continue;
                if (!BoundsInsideBox(firstPart, firstPose, secondMin, secondMax) &&
                    !BoundsInsideBox(secondPart, secondPose, firstMin, firstMax) &&
                    !ConvexOverlap(firstPart, firstPose, secondPart, secondPose))
                    continue;
                result->setPersistentManifold(ManifoldFor(i, j, a, b));
                result->setShapeIdentifiersA(-1, first.IsCompound() ? i : -1);
                result->setShapeIdentifiersB(-1, second.IsCompound() ? j : -1);
                btVector3 at = (secondPose.getOrigin() + firstPose.getOrigin()) * btScalar(0.5);
                result->addContactPoint(btVector3(0, 1, 0), at, kOverlapDepth);
            }
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        for (const PartManifold& part : manifolds_) manifolds.push_back(part.manifold);
    }

private:
    /// Convex parts on one side, a mesh on the other: one manifold for each part that touches it.
    void OverlapMesh(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, btManifoldResult* result) {
        bool meshFirst = ConcaveOf(a) != nullptr;
        Side parts{meshFirst ? b : a};
        const btCollisionObjectWrapper* meshSide = meshFirst ? a : b;
        const btConcaveShape* mesh = ConcaveOf(meshSide);
        const btTransform& meshPose = meshSide->getWorldTransform();
        for (int i = 0; i < parts.Count(); ++i) {
            btTransform pose;
            const btConvexShape* part = parts.Part(i, pose);
            if (parts.IsCompound() && gCompoundChildShapePairCallback && !gCompoundChildShapePairCallback(mesh, part))
                continue;
            if (!MeshOverlap(part, pose, mesh, meshPose)) continue;
            int index = parts.IsCompound() ? i : -1;
            result->setPersistentManifold(meshFirst ? ManifoldFor(0, i, a, b) : ManifoldFor(i, 0, a, b));
            result->setShapeIdentifiersA(-1, meshFirst ? -1 : index);
            result->setShapeIdentifiersB(-1, meshFirst ? index : -1);
            result->addContactPoint(btVector3(0, 1, 0), pose.getOrigin(), kOverlapDepth);
        }
    }

    struct PartManifold {
        int first, second;
        btPersistentManifold* manifold;
    };
    std::vector<PartManifold> manifolds_;

    btPersistentManifold* ManifoldFor(int first, int second, const btCollisionObjectWrapper* a,
                                      const btCollisionObjectWrapper* b) {
        for (const PartManifold& part : manifolds_)
            if (part.first == first && part.second == second) return part.manifold;
        manifolds_.push_back(
            {first, second, m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())});
        return manifolds_.back().manifold;
    }

    /// The layer rules between the parts of a compound and what they meet.
    static bool PairAllowed(const Side& first, const btCollisionShape* firstPart, const Side& second,
                            const btCollisionShape* secondPart) {
        if (first.IsCompound() && second.IsCompound())
            return !gCompoundCompoundChildShapePairCallback ||
                   gCompoundCompoundChildShapePairCallback(firstPart, secondPart);
        if (first.IsCompound() != second.IsCompound())
            return !gCompoundChildShapePairCallback ||
                   gCompoundChildShapePairCallback(first.IsCompound() ? secondPart : firstPart,
                                                   first.IsCompound() ? firstPart : secondPart);
        return true;
    }
};

}  // namespace

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    // Only whole objects: the parts of a mesh or a compound that another algorithm asks about share its manifold.
    bool whole = !sharedManifold && a->getCollisionShape() == a->getCollisionObject()->getCollisionShape() &&
                 b->getCollisionShape() == b->getCollisionObject()->getCollisionShape();
    if (whole && queryType == BT_CONTACT_POINT_ALGORITHMS &&
        (IsTrigger(a->getCollisionObject()) || IsTrigger(b->getCollisionObject())) &&
        (ConvexParts(a->getCollisionShape()) || ConcaveOf(a)) &&
        (ConvexParts(b->getCollisionShape()) || ConcaveOf(b)) && !(ConcaveOf(a) && ConcaveOf(b))) {
        btCollisionAlgorithmConstructionInfo info(this, 0);
        void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
        return new (memory) TriggerOverlapAlgorithm(info, a, b);
    }
    return btCollisionDispatcher::findAlgorithm(a, b, sharedManifold, queryType);
}

}  // namespace engine::physics_detail
