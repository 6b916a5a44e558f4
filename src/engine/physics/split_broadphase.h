#pragma once

// A map holds thousands of still trigger zones (a tree's, a water tile's) that only ever pair with a car's hull, yet in
// one broadphase tree every wheel ray and every moved car part walks through them. They get a tree of their own: a
// query that ignores triggers never walks it, and a moved piece walks it only if its layers meet a zone's.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <functional>
#include <vector>

class btCollisionObject;

namespace engine::physics_detail {

/// The world's broadphase: two trees sharing one pair cache, one for still triggers and one for everything else.
class SplitBroadphase : public btBroadphaseInterface {
public:
    /// `meets` gives the layer bits an object meets, `layers` those it is on.
    SplitBroadphase(std::function<uint32_t(const btCollisionObject*)> meets,
                    std::function<uint32_t(const btCollisionObject*)> layers);
    ~SplitBroadphase() override;

    /// Whether queries walk the still triggers' tree (a query that ignores triggers turns it off while it runs);
    /// gives the setting before.
    bool SetQueriesSeeStillTriggers(bool see) {
        bool was = queriesSeeStill_;
        queriesSeeStill_ = see;
        return was;
    }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return cache_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return cache_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override {}

private:
    void Tune();
    static bool IsStillTrigger(const btCollisionObject* object);
    bool InStillTree(const btBroadphaseProxy* proxy) const;
    /// Pairs a piece whose box just moved in one tree with what it overlaps in the other.
    void PairAcross(btDbvtProxy& proxy, btDbvtBroadphase& other);
    void Reshape(btDbvt& tree, int& leavesBefore);
    void WalkRay(const btDbvt& tree, const btVector3& rayFrom, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax);

    btOverlappingPairCache* cache_;  ///< made first and freed last: both trees hold it
    btDbvtBroadphase main_, still_;
    std::function<uint32_t(const btCollisionObject*)> meets_, layers_;
    std::vector<bool> stillIds_;  ///< by piece number: whether it is in the still triggers' tree
    int stillCount_ = 0;
    uint32_t stillLayers_ = 0;  ///< every layer a still trigger has been on
    int lastId_ = 0;            ///< the number of the last piece that came
    bool queriesSeeStill_ = true;
    std::vector<const btDbvtNode*> rayStack_;    ///< kept between rays, so that a ray allocates nothing
    int mainStillLeaves_ = 0, stillLeaves_ = 0;  ///< the leaves of the two trees of still pieces after the last step
};

}  // namespace engine::physics_detail
