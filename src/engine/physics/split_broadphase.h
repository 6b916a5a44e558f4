#pragma once

// A map holds thousands of still trigger zones (a tree's, a water tile's) that only ever pair with a car's hull, yet in
// one broadphase tree every wheel ray and every moved car part walks through them. They get a tree of their own: a
// query that ignores triggers never walks it, and a moved piece walks it only if its layers meet a zone's.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <functional>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace engine::physics_detail {

/// One triangle of a still mesh as the mesh's own tree holds it: its corners in the mesh's frame, its names, and
/// its leaf's box in the tree's quantised units.
struct NearTriangle {
    btVector3 corners[3];
    int part = 0, index = 0;
    unsigned short low[3], high[3];
};

/// The triangles of a still mesh within a box about the rays of a neighbourhood, in the order the mesh's tree meets
/// them. The ground under a car stays put from step to step, so they serve until a ray leaves the box, the mesh
/// moves, or pieces come or go.
struct NearMesh {
    const btCollisionObject* object = nullptr;
    const btCollisionShape* shape = nullptr;
    btTransform place = btTransform::getIdentity();  ///< the mesh's world pose they were gathered at
    uint64_t members = 0;                            ///< the broadphase's count of pieces come and gone then
    btVector3 min{0, 0, 0}, max{0, 0, 0};            ///< the box, in the mesh's frame
    std::vector<NearTriangle> triangles;
};

/// The solid pieces of the main tree whose boxes meet a box, in the order a ray's walk of the tree meets them: what
/// the rays of one neighbourhood (a car's wheels) test instead of walking the tree each.
struct NearPieces {
    btVector3 min{0, 0, 0}, max{0, 0, 0};  ///< the box they were gathered for
    uint64_t stamp = 0;                    ///< the broadphase's count of solid changes then; 0 before the first
    /// Whether the rays may take the pieces in another order than a walk of the tree would give: then the pieces
    /// serve from step to step while nothing comes or goes and no piece's box moves into theirs, and of two hits
    /// at the same distance either may be the one found.
    bool anyOrder = false;
    uint64_t members = 0;    ///< the broadphase's count of pieces come and gone at the walk
    uint64_t movedSeen = 0;  ///< the moved boxes the broadphase had logged when they were last found fresh
    std::vector<btDbvtProxy*> pieces;
    std::vector<NearMesh> meshes;  ///< of the still meshes among them that rays met
    int gathered = 0;              ///< walks of the tree made for it
    int rays = 0;                  ///< rays that tested its pieces
    /// The pieces are sieved once gathered: those the rays would pass over without a shape test (their own car's
    /// body, layers they do not see) are dropped, for the rays that pass over exactly these.
    int sieved = 0;                    ///< the walk they were sieved after
    const void* sievedPast = nullptr;  ///< the body the rays leave out
    uint32_t sievedMask = 0;           ///< the layers they see
};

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

    /// Readies `near` for a ray that ignores triggers, from `rayFrom` to `rayTo`: its pieces are gathered anew, for the
    /// box of the ray and `reach` metres around it, unless they were gathered for a box that holds the ray's since
    /// the last solid piece came, went or moved, or the tree was reshaped (with `anyOrder`: since a piece came or
    /// went, or a solid piece's box moved into theirs). Afterwards they hold every solid piece the ray can meet, in
    /// the order a walk of the tree would meet them (with `anyOrder`: in the order of a walk made before).
    void PrepareRayNear(NearPieces& near, btScalar reach, const btVector3& rayFrom, const btVector3& rayTo);
    /// Changes whenever a piece comes or goes, never to a value an earlier broadphase had.
    uint64_t MembersStamp() const { return membersStamp_; }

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
    /// As `aabbTest`, on a stack kept between queries, until the callback's `process` returns false; whether it did.
    bool AnyInBox(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback);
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
    void Gather(NearPieces& near, const btVector3& min, const btVector3& max);
    /// Something the rays of a neighbourhood could meet, or the order they meet it in, may have changed.
    void SolidChanged();
    /// A solid piece's box in the tree moved to `box`, which a neighbourhood there must see.
    void SolidMoved(const btDbvtVolume& box);
    /// Whether a box logged as moved since `near` last looked meets its box; false if the log reaches back so far.
    bool MovedInto(const NearPieces& near) const;
    uint64_t MovedCount() const { return movedBase_ + movedBoxes_.size(); }

    btOverlappingPairCache* cache_;  ///< made first and freed last: both trees hold it
    btDbvtBroadphase main_, still_;
    std::function<uint32_t(const btCollisionObject*)> meets_, layers_;
    std::vector<bool> stillIds_;  ///< by piece number: whether it is in the still triggers' tree
    int stillCount_ = 0;
    uint32_t stillLayers_ = 0;  ///< every layer a still trigger has been on
    int lastId_ = 0;            ///< the number of the last piece that came
    bool queriesSeeStill_ = true;
    std::vector<const btDbvtNode*> rayStack_;  ///< kept between rays, so that a ray allocates nothing
    std::vector<const btDbvtNode*> gatherStack_;
    uint64_t solidStamp_ = 0;  ///< changes with every solid change, never to a value an earlier broadphase had
    uint64_t membersStamp_ = 0;
    /// The boxes solid pieces moved to, in order: entry i is the (`movedBase_` + i)-th move; the oldest are let go.
    std::vector<btDbvtVolume> movedBoxes_;
    uint64_t movedBase_ = 0;
    int mainStillLeaves_ = 0, stillLeaves_ = 0;  ///< the leaves of the two trees of still pieces after the last step
};

}  // namespace engine::physics_detail
