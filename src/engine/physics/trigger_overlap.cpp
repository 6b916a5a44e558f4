#include "engine/physics/trigger_overlap.h"

#include "engine/physics/apart_pair.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleMeshShape.h>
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

/// Whether a world box stands clear of a box shape (margin included) along one of the box's own axes: the shape in
/// the world box then misses the box for certain, and a trigger zone turned across the car's path is answered
/// without a distance query. Only a gap wider than the query's own rounding counts.
bool BoundsClearOfBox(const btConvexShape* shape, const btTransform& pose, const btVector3& min, const btVector3& max) {
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btVector3 centre = (min + max) * btScalar(0.5), extent = (max - min) * btScalar(0.5);
    const btVector3 apart = centre - pose.getOrigin();
    for (int axis = 0; axis < 3; ++axis) {
        const btVector3 direction = pose.getBasis().getColumn(axis);
        btScalar reach = extent.dot(direction.absolute()) + half[axis] + kPlaneSlack;
        if (btFabs(apart.dot(direction)) > reach) return true;
    }
    return false;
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

/// Whether a point of a hull lies inside a box shape (margin left out) by more than the distance query's own
/// rounding: the shapes then overlap for certain. A car's contact volume reaches into the floor it stands on, and
/// its points are scanned in the time the distance query takes for one step of its search.
bool HullPointInsideBox(const btConvexShape* hull, const btTransform& hullPose, const btConvexShape* box,
                        const btTransform& boxPose) {
    if (hull->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE || box->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto* points = static_cast<const btConvexHullShape*>(hull);
    const btVector3 inside = static_cast<const btBoxShape*>(box)->getHalfExtentsWithoutMargin() -
                             btVector3(kPlaneSlack, kPlaneSlack, kPlaneSlack);
    if (!(inside.x() > 0 && inside.y() > 0 && inside.z() > 0)) return false;
    const btTransform toBox = boxPose.inverseTimes(hullPose);
    const btVector3& scaling = points->getLocalScaling();
    const btVector3* unscaled = points->getUnscaledPoints();
    for (int i = 0; i < points->getNumPoints(); ++i) {
        const btVector3 local = toBox(unscaled[i] * scaling);
        if (btFabs(local.x()) < inside.x() && btFabs(local.y()) < inside.y() && btFabs(local.z()) < inside.z())
            return true;
    }
    return false;
}

/// A triangle of a mesh by its place in the mesh's arrays; `index` below zero: none.
struct TriangleId {
    int subPart = 0, index = -1;
};

/// The corners of a triangle of a mesh, read and scaled as the mesh's tree walk reads them; false when the mesh
/// has no such triangle or keeps its arrays in a form the game never builds.
bool CornersOf(const btConcaveShape* mesh, TriangleId id, btVector3 corners[3]) {
    if (id.index < 0 || mesh->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    const btStridingMeshInterface* arrays = static_cast<const btTriangleMeshShape*>(mesh)->getMeshInterface();
    if (id.subPart >= arrays->getNumSubParts()) return false;
    const unsigned char *vertices = nullptr, *indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
    arrays->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                             faceCount, indexType, id.subPart);
    bool read = id.index < faceCount && vertexType == PHY_FLOAT && indexType == PHY_INTEGER;
    if (read) {
        const btVector3& scaling = arrays->getScaling();
        const int* face = reinterpret_cast<const int*>(indices + static_cast<size_t>(id.index) * indexStride);
        for (int corner = 0; corner < 3 && read; ++corner) {
            read = face[corner] >= 0 && face[corner] < vertexCount;
            if (!read) break;
            const float* at =
                reinterpret_cast<const float*>(vertices + static_cast<size_t>(face[corner]) * vertexStride);
            corners[corner] = btVector3(at[0] * scaling.x(), at[1] * scaling.y(), at[2] * scaling.z());
        }
    }
    arrays->unLockReadOnlyVertexBase(id.subPart);
    return read;
}

/// Whether a convex part overlaps any triangle of a mesh, margins included: the first triangle found answers, where
/// a contact between solids would take the depth of every one.
class FirstTouch : public btTriangleCallback {
public:
    FirstTouch(const btConvexShape* part, const btTransform& partPose, const btConcaveShape* mesh,
               const btTransform& meshPose)
        : part_(part), mesh_(mesh), pose_(meshPose.inverse() * partPose), margin_(mesh->getMargin()) {
        part->getAabb(pose_, min_, max_);
        const btVector3 reach(margin_, margin_, margin_);
        min_ -= reach;
        max_ += reach;
    }

    /// The answer, and in `touched` the triangle that gave it. The triangle given in `touched` is tried first: a
    /// moving volume mostly still touches the triangle it touched a step before, and then neither the tree walk
    /// nor the distance queries of the triangles around it are needed. It is tried only if the walk would offer
    /// it too, so the answer is the walk's own.
    bool Overlaps(TriangleId& touched) {
        btVector3 corners[3];
        if (CornersOf(mesh_, touched, corners) && Offered(corners) && Touches(corners, kStillTouching)) return true;
        found_ = false;
        mesh_->processAllTriangles(this, min_, max_);
        touched = found_ ? first_ : TriangleId{};
        return found_;
    }

private:
    void processTriangle(btVector3* corners, int subPart, int index) override {
        if (found_ || !Touches(corners, kAnyTriangle)) return;
        found_ = true;
        first_ = {subPart, index};
    }

    bool Offered(const btVector3* corners) const {
        btVector3 low = corners[0], high = corners[0];
        for (int corner = 1; corner < 3; ++corner) {
            low.setMin(corners[corner]);
            high.setMax(corners[corner]);
        }
        return TestAabbAgainstAabb2(low, high, min_, max_);
    }

    /// How likely a triangle is to touch the part, which decides how many planes are worth trying first.
    enum Likelihood { kStillTouching, kAnyTriangle };

    /// Planes that part the part from the triangle answer "no" and a point that lies in both answers "yes", each
    /// far cheaper than the distance query, which answers the rest. The planes: the triangle's own (a volume riding
    /// over the ground sees every triangle under it), and those through its edges, square to it (a triangle beside
    /// the volume whose plane cuts through it, as at the edges of the volume's bounds); only the first is worth
    /// trying on a triangle the part still touches. The point: where the segment between the part's lowest and
    /// highest points over the triangle's plane crosses it, if inside the triangle. Each answer holds with room to
    /// spare beyond the distance query's own rounding, so they are the query's answers.
    bool Touches(const btVector3* corners, Likelihood likelihood) const {
        btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
        btScalar length = normal.length();
        if (length > SIMD_EPSILON) {
            normal /= length;
            const btScalar clear = margin_ + kPlaneSlack;
            btVector3 lowest = Support(-normal);
            btScalar below = normal.dot(lowest - corners[0]);
            if (below > clear) return false;
            btVector3 highest = Support(normal);
            if ((-normal).dot(highest - corners[0]) > clear) return false;
            btVector3 outward[3];
            bool edges = true;
            for (int edge = 0; edge < 3; ++edge) {
                const btVector3& from = corners[edge];
                btVector3 out = (corners[(edge + 1) % 3] - from).cross(normal);
                btScalar outLength = out.length();
                edges = edges && outLength > SIMD_EPSILON;
                if (!(outLength > SIMD_EPSILON)) continue;
                out /= outLength;
                if (out.dot(corners[(edge + 2) % 3] - from) > 0) out = -out;
                if (likelihood == kAnyTriangle && Farther(out, Support(-out), from, clear)) return false;
                outward[edge] = out;
            }
            btScalar above = normal.dot(highest - corners[0]);
            if (edges && below < -kPlaneSlack && above > kPlaneSlack) {
                btVector3 crossing = lowest + (highest - lowest) * (-below / (above - below));
                bool inside = true;
                for (int edge = 0; edge < 3; ++edge)
                    inside = inside && outward[edge].dot(crossing - corners[edge]) < -kPlaneSlack;
                if (inside) return true;
            }
        }
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(margin_);
        return ConvexOverlap(part_, pose_, &triangle, btTransform::getIdentity());
    }

    /// The part's point farthest along `direction`, margin included, in the mesh's frame.
    btVector3 Support(const btVector3& direction) const {
        return pose_(part_->localGetSupportingVertex(direction * pose_.getBasis()));
    }

    /// Whether `point` lies beyond the plane through `on` facing `out` by more than `clear`.
    static bool Farther(const btVector3& out, const btVector3& point, const btVector3& on, btScalar clear) {
        return out.dot(point - on) > clear;
    }

    const btConvexShape* part_;
    const btConcaveShape* mesh_;
    btTransform pose_;  ///< the part in the mesh's frame
    btScalar margin_;
    btVector3 min_, max_;  ///< the part's bounds in the mesh's frame, widened by the mesh's margin
    bool found_ = false;
    TriangleId first_;
};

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
                if (BoundsClearOfBox(firstPart, firstPose, secondMin, secondMax) ||
                    BoundsClearOfBox(secondPart, secondPose, firstMin, firstMax))
                    continue;
                if (!BoundsInsideBox(firstPart, firstPose, secondMin, secondMax) &&
                    !BoundsInsideBox(secondPart, secondPose, firstMin, firstMax) &&
                    !HullPointInsideBox(firstPart, firstPose, secondPart, secondPose) &&
                    !HullPointInsideBox(secondPart, secondPose, firstPart, firstPose) &&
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
            int first = meshFirst ? 0 : i, second = meshFirst ? i : 0;
            PartManifold* touched = Find(first, second);
            TriangleId triangle = touched ? touched->triangle : TriangleId{};
            if (!FirstTouch(part, pose, mesh, meshPose).Overlaps(triangle)) continue;
            int index = parts.IsCompound() ? i : -1;
            result->setPersistentManifold(ManifoldFor(first, second, a, b));
            Find(first, second)->triangle = triangle;
            result->setShapeIdentifiersA(-1, meshFirst ? -1 : index);
            result->setShapeIdentifiersB(-1, meshFirst ? index : -1);
            result->addContactPoint(btVector3(0, 1, 0), pose.getOrigin(), kOverlapDepth);
        }
    }

    struct PartManifold {
        int first, second;
        btPersistentManifold* manifold;
        TriangleId triangle;  ///< against a mesh: the triangle the part last touched
    };
    std::vector<PartManifold> manifolds_;

    PartManifold* Find(int first, int second) {
        for (PartManifold& part : manifolds_)
            if (part.first == first && part.second == second) return &part;
        return nullptr;
    }

    btPersistentManifold* ManifoldFor(int first, int second, const btCollisionObjectWrapper* a,
                                      const btCollisionObjectWrapper* b) {
        if (PartManifold* part = Find(first, second)) return part->manifold;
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
    btCollisionAlgorithm* found = btCollisionDispatcher::findAlgorithm(a, b, sharedManifold, queryType);
    if (found && !sharedManifold && queryType == BT_CONTACT_POINT_ALGORITHMS &&
        KeepsApartLine(a->getCollisionShape(), b->getCollisionShape())) {
        btCollisionAlgorithmConstructionInfo info(this, 0);
        void* memory = allocateCollisionAlgorithm(sizeof(ApartPairAlgorithm));
        return new (memory) ApartPairAlgorithm(info, found);
    }
    return found;
}

}  // namespace engine::physics_detail
