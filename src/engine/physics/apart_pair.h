#pragma once

// Two solids that a step found apart, remembered as the line that parts them. Engine-internal.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

/// Whether the contact test of two shapes is a closest-points search that this pair test may stand in front of:
/// a convex hull against any convex shape (hulls are the dear ones, a search visits their points many times over).
bool KeepsApartLine(const btCollisionShape* a, const btCollisionShape* b);

/// The contact test of two convex shapes, ahead of which the pair keeps the line that parted them when a search
/// last found them apart. While the shapes' extreme points along that line still stand further apart than any
/// contact the search may report, the search could find none either: the test only refreshes the contacts it holds,
/// as the search does when it finds none, and costs two support points in place of a search. Otherwise it asks the
/// search, and the contacts are exactly those it gives.
class ApartPairAlgorithm : public btCollisionAlgorithm {
public:
    ApartPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* search);
    ~ApartPairAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                   btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    /// The contact list the search owns, if it made one.
    btPersistentManifold* Manifold();
    /// Keeps the contacts as they are and reports none: what the search does when the shapes stand apart.
    void StayApart(btManifoldResult& result);
    /// The farthest apart two shapes may stand for the search to report a contact between them, and a millimetre.
    btScalar Limit(const btManifoldResult& result) const;

    btCollisionAlgorithm* search_;
    btPersistentManifold* manifold_ = nullptr;  ///< the search's contact list, once it made one
    btVector3 line_{0, 0, 0};                   ///< unit, pointing from the second shape to the first, in the world
    bool kept_ = false;                         ///< `line_` parted the shapes at the last test
    bool apart_ = false;  ///< the last search found nothing near: the next test looks for a parting line
};

}  // namespace engine::physics_detail
