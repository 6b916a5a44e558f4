#include "engine/physics/split_broadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <new>
#include <vector>

namespace engine::physics_detail {

namespace {

// A tree of still pieces is rebuilt top-down when a map's worth settles into it at once, at least this many and more
// than were there before, not a car's.
constexpr int kBatch = 512;
constexpr size_t kMovedKept = 1024;  ///< moved boxes logged before the oldest are let go
// Below this many leaves a branch is paired up bottom-up, which costs the cube of its size.
constexpr int kBottomUpLeaves = 16;
// Room a ray's walk keeps from the start, as the library's own walk starts with: a walk holds at most one more node
// than the tree is deep, and a stack that first grew mid-drive would allocate in the physics step.
constexpr size_t kRayStackKept = 128;

/// Metres a ray's box is widened by before it is held against a neighbourhood's: well past the rounding of a ray's
/// test against a box, kilometres from the origin too.
constexpr btScalar kRayBoxMargin = 0.01f;
constexpr btScalar kRayBoxMarginPerMetre = 1e-6f;

/// Never the same count twice in a process, so that a neighbourhood kept across a new world gathers again.
uint64_t NextSolidStamp() {
    static uint64_t last = 0;
    return ++last;
}

/// Every object in the world is a collider's or a body's; a ray that ignores triggers passes over these.
bool IsTrigger(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

btOverlappingPairCache* NewPairCache() {
    return new (btAlignedAlloc(sizeof(btHashedOverlappingPairCache), 16)) btHashedOverlappingPairCache();
}

/// Adds each pair of overlapping leaves of two trees, or of one proxy and a tree, to the shared cache, as the
/// broadphase's own pass does.
struct PairAdder : btDbvt::ICollide {
    btOverlappingPairCache* cache = nullptr;
    btDbvtProxy* proxy = nullptr;
    int* newPairs = nullptr;

    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        auto* pa = static_cast<btDbvtProxy*>(a->data);
        auto* pb = static_cast<btDbvtProxy*>(b->data);
        if (pa == pb) return;
        if (pa > pb) std::swap(pa, pb);
        cache->addOverlappingPair(pa, pb);
        ++*newPairs;
    }
    void Process(const btDbvtNode* leaf) override { Process(leaf, proxy->leaf); }
};

/// Hands `visit` each leaf of the tree whose box meets `box`, depth first, the second child before the first, on
/// `stack`, until it answers false; false if it did.
template <class Visit>
bool WalkBox(const btDbvt& tree, const btDbvtVolume& box, std::vector<const btDbvtNode*>& stack, Visit&& visit) {
    if (!tree.m_root) return true;
    stack.clear();
    stack.push_back(tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (!Intersect(node->volume, box)) continue;
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else if (!visit(static_cast<btDbvtProxy*>(node->data))) {
            return false;
        }
    }
    return true;
}

}  // namespace

SplitBroadphase::SplitBroadphase(std::function<uint32_t(const btCollisionObject*)> meets,
                                 std::function<uint32_t(const btCollisionObject*)> layers)
    : cache_(NewPairCache()), main_(cache_), still_(cache_), meets_(std::move(meets)), layers_(std::move(layers)) {
    rayStack_.reserve(kRayStackKept);
    gatherStack_.reserve(kRayStackKept);
    movedBoxes_.reserve(kMovedKept);  // a move logged in the physics step allocates nothing
    SolidChanged();
    membersStamp_ = NextSolidStamp();
    Tune();
}

void SplitBroadphase::SolidChanged() { solidStamp_ = NextSolidStamp(); }

void SplitBroadphase::SolidMoved(const btDbvtVolume& box) {
    SolidChanged();
    if (movedBoxes_.size() >= kMovedKept) {
        movedBase_ += movedBoxes_.size();
        movedBoxes_.clear();
    }
    movedBoxes_.push_back(box);
}

bool SplitBroadphase::MovedInto(const NearPieces& near) const {
    if (near.movedSeen < movedBase_) return true;
    const btDbvtVolume box = btDbvtVolume::FromMM(near.min, near.max);
    for (size_t i = near.movedSeen - movedBase_; i < movedBoxes_.size(); ++i)
        if (Intersect(box, movedBoxes_[i])) return true;
    return false;
}

void SplitBroadphase::Tune() {
    // A moving piece's box reaches half its size ahead, so the car's dozen moving parts do not search the tree for
    // new neighbours at every step.
    main_.m_prediction = 1.0f;
    // Whenever a single piece settles into the tree of still ones, Bullet reshapes that tree by a hundredth of its
    // leaves at every step for a hundred steps: on a map of a few thousand pieces, where some car part settles every
    // few seconds, that is most of the broadphase's time. One pass a step keeps it in shape; a whole map settling at
    // once is rebuilt top-down instead (`Reshape`).
    main_.m_fupdates = 0;
}

SplitBroadphase::~SplitBroadphase() {
    // The trees never free a cache they were given.
    cache_->~btOverlappingPairCache();
    btAlignedFree(cache_);
}

bool SplitBroadphase::IsStillTrigger(const btCollisionObject* object) {
    if (!object || object->getInternalType() != btCollisionObject::CO_COLLISION_OBJECT) return false;
    int flags = object->getCollisionFlags();
    return (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) && (flags & btCollisionObject::CF_STATIC_OBJECT);
}

bool SplitBroadphase::InStillTree(const btBroadphaseProxy* proxy) const {
    auto id = static_cast<size_t>(proxy->m_uniqueId);
    return id < stillIds_.size() && stillIds_[id];
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    auto* object = static_cast<const btCollisionObject*>(userPtr);
    bool still = IsStillTrigger(object);
    btDbvtBroadphase& own = still ? still_ : main_;
    // Pairs are keyed, and their events ordered, by their pieces' numbers: both trees number in one sequence, the
    // order the pieces came in.
    own.m_gid = lastId_;
    auto* proxy = static_cast<btDbvtProxy*>(
        own.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    lastId_ = own.m_gid;
    membersStamp_ = NextSolidStamp();
    if (still) {
        auto id = static_cast<size_t>(proxy->m_uniqueId);
        if (stillIds_.size() <= id) stillIds_.resize(id + 1);
        stillIds_[id] = true;
        ++stillCount_;
        stillLayers_ |= layers_(object);
    }
    PairAcross(*proxy, still ? main_ : still_);
    SolidChanged();
    return proxy;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    SolidChanged();
    membersStamp_ = NextSolidStamp();
    if (InStillTree(proxy)) {
        stillIds_[static_cast<size_t>(proxy->m_uniqueId)] = false;
        --stillCount_;
        still_.destroyProxy(proxy, dispatcher);
    } else {
        main_.destroyProxy(proxy, dispatcher);
    }
}

void SplitBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    bool still = InStillTree(proxy);
    const btDbvtNode* leafBefore = proxy->leaf;
    btDbvtVolume before = proxy->leaf->volume;
    (still ? still_ : main_).setAabb(proxy, aabbMin, aabbMax, dispatcher);
    // The tree looks for new neighbours only when the piece's box left its margin (or the piece moved between the
    // moving and the still set): so does the other tree.
    if (proxy->leaf == leafBefore && !NotEqual(proxy->leaf->volume, before)) return;
    PairAcross(*proxy, still ? main_ : still_);
    // A trigger's leaf taken out and put back elsewhere leaves every other leaf in the order it had.
    if (!IsTrigger(proxy)) SolidMoved(proxy->leaf->volume);
}

void SplitBroadphase::PairAcross(btDbvtProxy& proxy, btDbvtBroadphase& other) {
    auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    // A moving piece on no layer a still trigger is on has nothing to find there.
    if (&other == &still_ && !(meets_(object) & stillLayers_)) return;
    PairAdder adder;
    adder.cache = cache_;
    adder.proxy = &proxy;
    adder.newPairs = &main_.m_newpairs;
    for (btDbvt& tree : other.m_sets)
        if (tree.m_root) tree.collideTTpersistentStack(tree.m_root, proxy.leaf, adder);
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    (InStillTree(proxy) ? still_ : main_).getAabb(proxy, aabbMin, aabbMax);
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    // The trees' own ray test, in the same order, on a stack kept between queries: the library's gives each tree a
    // new one at every ray, allocated and cleared, which cost a wheel's ray more than the walk.
    for (btDbvtBroadphase* broadphase : {&main_, &still_}) {
        if (broadphase == &still_ && !queriesSeeStill_) break;
        for (const btDbvt& tree : broadphase->m_sets) WalkRay(tree, rayFrom, rayCallback, aabbMin, aabbMax);
    }
}

void SplitBroadphase::WalkRay(const btDbvt& tree, const btVector3& rayFrom, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!tree.m_root) return;
    // A hit's own test may ask for another ray: this walk takes only the top of the stack above where it began.
    std::vector<const btDbvtNode*>& stack = rayStack_;
    size_t base = stack.size();
    stack.push_back(tree.m_root);
    btVector3 bounds[2];
    while (stack.size() > base) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        bounds[0] = node->volume.Mins() - aabbMax;
        bounds[1] = node->volume.Maxs() - aabbMin;
        btScalar tmin = 1, lambdaMin = 0;
        if (!btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, tmin, lambdaMin,
                        rayCallback.m_lambda_max))
            continue;
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else {
            rayCallback.process(static_cast<btBroadphaseProxy*>(node->data));
        }
    }
}

void SplitBroadphase::PrepareRayNear(NearPieces& near, btScalar reach, const btVector3& rayFrom,
                                     const btVector3& rayTo) {
    btVector3 low = rayFrom, high = rayFrom;
    low.setMin(rayTo);
    high.setMax(rayTo);
    btVector3 far = low.absolute();
    far.setMax(high.absolute());
    btScalar margin = kRayBoxMargin + kRayBoxMarginPerMetre * std::max({far.x(), far.y(), far.z()});
    btVector3 widen(margin, margin, margin);
    low -= widen;
    high += widen;
    bool inside = near.min.x() <= low.x() && near.min.y() <= low.y() && near.min.z() <= low.z() &&
                  high.x() <= near.max.x() && high.y() <= near.max.y() && high.z() <= near.max.z();
    bool fresh = near.stamp == solidStamp_;
    if (inside && !fresh && near.anyOrder && near.stamp != 0 && near.members == membersStamp_ && !MovedInto(near)) {
        fresh = true;
        near.movedSeen = MovedCount();
    }
    if (!inside || !fresh) {
        btVector3 around(reach, reach, reach);
        Gather(near, low - around, high + around);
    }
    ++near.rays;
}

void SplitBroadphase::Gather(NearPieces& near, const btVector3& min, const btVector3& max) {
    near.min = min;
    near.max = max;
    near.stamp = solidStamp_;
    near.members = membersStamp_;
    near.movedSeen = MovedCount();
    near.pieces.clear();
    ++near.gathered;
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    // The ray's walk: the main tree's two sets in turn, each depth first, the second child before the first.
    for (const btDbvt& tree : main_.m_sets)
        WalkBox(tree, box, gatherStack_, [&near](btDbvtProxy* proxy) {
            if (!IsTrigger(proxy)) near.pieces.push_back(proxy);
            return true;
        });
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    main_.aabbTest(aabbMin, aabbMax, callback);
    if (queriesSeeStill_) still_.aabbTest(aabbMin, aabbMax, callback);
}

bool SplitBroadphase::AnyInBox(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    auto process = [&callback](btDbvtProxy* proxy) { return callback.process(proxy); };
    for (btDbvtBroadphase* broadphase : {&main_, &still_}) {
        if (broadphase == &still_ && !queriesSeeStill_) break;
        for (const btDbvt& tree : broadphase->m_sets)
            if (!WalkBox(tree, box, gatherStack_, process)) return true;
    }
    return false;
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The main tree's pass finds new pairs among its own pieces and drops every pair, across the trees too, whose
    // boxes no longer meet. The still triggers' tree needs no pass: its pieces never move on their own, and the
    // pairs a moved one makes are found when it moves.
    main_.calculateOverlappingPairs(dispatcher);
    Reshape(main_.m_sets[1], mainStillLeaves_);
    Reshape(still_.m_sets[0], stillLeaves_);
    SolidChanged();  // the pass reorders the trees and moves pieces between their sets
}

void SplitBroadphase::Reshape(btDbvt& tree, int& leavesBefore) {
    if (tree.m_leaves - leavesBefore > std::max(kBatch, leavesBefore)) tree.optimizeTopDown(kBottomUpLeaves);
    leavesBefore = tree.m_leaves;
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    main_.getBroadphaseAabb(aabbMin, aabbMax);
    btVector3 stillMin, stillMax;
    still_.getBroadphaseAabb(stillMin, stillMax);
    if (still_.m_sets[0].m_root || still_.m_sets[1].m_root) {
        aabbMin.setMin(stillMin);
        aabbMax.setMax(stillMax);
    }
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
    // An empty tree starts afresh, its settings too.
    main_.resetPool(dispatcher);
    still_.resetPool(dispatcher);
    SolidChanged();
    membersStamp_ = NextSolidStamp();
    if (stillCount_ == 0 && !main_.m_sets[0].m_root && !main_.m_sets[1].m_root) {
        lastId_ = 0;
        stillIds_.clear();
    }
    Tune();
}

}  // namespace engine::physics_detail
