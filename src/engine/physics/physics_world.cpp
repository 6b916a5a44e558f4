#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/body_list_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/split_broadphase.h"
#include "engine/physics/trigger_overlap.h"
#include "engine/render/mesh.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }
Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
Pose FromBullet(const btTransform& transform) {
    return {FromBullet(transform.getOrigin()), FromBullet(transform.getRotation())};
}

Pose ColliderState::ShapePose() const {
    if (object) return FromBullet(object->getWorldTransform());
    if (body && body->rigid && body->compound && childIndex >= 0)
        return FromBullet(body->rigid->getWorldTransform() * body->compound->getChildTransform(childIndex));
    return {};
}

ColliderState::~ColliderState() {
    delete object;
    delete shape;
    delete meshInterface;
    delete edgeInfo;
}

BodyState::~BodyState() {
    delete rigid;
    delete compound;
}

JointState::~JointState() { delete constraint; }

}  // namespace physics_detail

namespace {

/// Layer bits of a world object and the layers it meets.
struct LayerInfo {
    uint32_t layers = 0;
    uint32_t meets = 0;
};

LayerInfo LayersOf(const btCollisionObject* object, const uint32_t* masks) {
    LayerInfo info;
    auto add = [&](const ColliderState* state) {
        int layer = state->collider->Owner().Layer();
        info.layers |= 1u << layer;
        info.meets |= masks[layer];
    };
    if (object->getUserIndex() == kBodyObject) {
        for (const ColliderState* state : static_cast<const BodyState*>(object->getUserPointer())->colliders)
            add(state);
    } else if (object->getUserIndex() == kColliderObject) {
        add(static_cast<const ColliderState*>(object->getUserPointer()));
    }
    return info;
}

}  // namespace

bool physics_detail::BoxedSinceLastPass(const btCollisionObject* object) {
    // The step's pass comes after it counts the step: a sync since the last pass is one of this count or the last.
    if (object->getUserIndex() == kBodyObject)
        return object->isKinematicObject() &&
               static_cast<const BodyState*>(object->getUserPointer())->boxedAtStep + 1 == stepNumber;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<const ColliderState*>(object->getUserPointer())->boxedAtStep + 1 == stepNumber;
    return false;
}

uint32_t physics_detail::LayerBitsOf(const btCollisionObject* object) {
    return LayersOf(object, PhysicsWorld::Get().layerMasks).layers;
}

namespace {

const BodyState* BodyOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject) return static_cast<const BodyState*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject)
        return static_cast<const ColliderState*>(object->getUserPointer())->body;
    return nullptr;
}

/// A collider's own world object (a static collider or a trigger) whose trigger hears bodies only.
bool HearsBodiesOnly(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderObject &&
           static_cast<const ColliderState*>(object->getUserPointer())->collider->HearsBodiesOnly();
}

/// Pairs the broadphase offers: layers must meet, a body never meets its own triggers, two objects without a
/// body (static geometry and static triggers, which only ever report bodies) never meet, and a trigger that hears
/// bodies only never meets still geometry.
struct LayerFilter : btOverlapFilterCallback {
    const uint32_t* masks;
    explicit LayerFilter(const uint32_t* layerMasks) : masks(layerMasks) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (!a || !b) return true;
        if (a->getUserIndex() == 0 || b->getUserIndex() == 0) return true;  // query objects
        const BodyState* bodyA = BodyOf(a);
        const BodyState* bodyB = BodyOf(b);
        if (bodyA && bodyA == bodyB) return false;
        if (!bodyA && !bodyB) return false;
        if ((!bodyA && HearsBodiesOnly(b)) || (!bodyB && HearsBodiesOnly(a))) return false;
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
        LayerInfo la = LayersOf(a, masks), lb = LayersOf(b, masks);
        return (la.meets & lb.layers) != 0;
    }
};

const uint32_t* activeMasks = nullptr;

/// Inside a body's compound each child is checked against the other shape's layer.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* stateA = static_cast<const ColliderState*>(a->getUserPointer());
    auto* stateB = static_cast<const ColliderState*>(b->getUserPointer());
    if (!stateA || !stateB || !activeMasks) return true;
    int layerA = stateA->collider->Owner().Layer(), layerB = stateB->collider->Owner().Layer();
    return (activeMasks[layerA] >> layerB) & 1u;
}

/// A collider's own world object that no sync has moved or reshaped since the last step's collision test began.
/// Such an object is placed by the sync alone (a body's trigger rides on it that way), so it stands exactly where
/// that test found it; a move synced later in that step (by a query from an event handler) is newer than the test.
bool StillSinceLastStep(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderObject &&
           static_cast<const ColliderState*>(object->getUserPointer())->changedAtStep + 1 < stepNumber;
}

/// Two solid pieces that no force moves (kinematic bodies and static geometry) push nothing into each other: their
/// pair stays listed, so that it counts at once when one of them starts to move, but its shapes are not tested and
/// what it held is dropped. A trigger pair whose two objects both stand where the last test found them (a spawn
/// point's box over the ground) keeps what that test found.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    bool trigger = (a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (trigger && pair.m_algorithm && StillSinceLastStep(a) && StillSinceLastStep(b)) return;
    if (!trigger && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
        if (pair.m_algorithm) {
            btManifoldArray held;
            pair.m_algorithm->getAllContactManifolds(held);
            for (int i = 0; i < held.size(); ++i) held[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Make() {
    made_ = new PhysicsWorld();
    return *made_;
}

PhysicsWorld::PhysicsWorld() {
    ResetLayerMasks(layerMasks);
    activeMasks = layerMasks;
    MakeBulletWorld();
    Loop::AddSystem(Loop::Phase::PhysicsSimulate, "physics.step", [] { Get().Step(); });
    Loop::AddSystem(Loop::Phase::BeforeDraw, "physics.interpolate", [] { Get().Interpolate(); });
    Loop::AddSystem(Loop::Phase::FrameEnd, "physics.restore", [] { Get().RestoreInterpolated(); });
    Loop::AddSystem(Loop::Phase::Reset, "physics.restart", [] { Get().Restart(); });
}

void PhysicsWorld::MakeBulletWorld() {
    configuration_ = new btDefaultCollisionConfiguration();
    dispatcher_ = new TriggerDispatcher(configuration_);
    dispatcher_->setNearCallback(NearCallback);
    broadphase_ =
        new SplitBroadphase([this](const btCollisionObject* object) { return LayersOf(object, layerMasks).meets; },
                            [this](const btCollisionObject* object) { return LayersOf(object, layerMasks).layers; });
    solver_ = NewContactHookSolver();
    world_ = new BodyListWorld(dispatcher_, broadphase_, solver_, configuration_, bodies_,
                               [this]() -> const std::vector<JointState*>& { return LiveJoints(); });
    filter_ = new LayerFilter(layerMasks);
    world_->getPairCache()->setOverlapFilterCallback(filter_);
    world_->setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = 0;  // otherwise a 20 m/s impact rebounds at 4 m/s
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
    InstallContactCallbacks();
}

void PhysicsWorld::Restart() {
    if (!colliders_.empty() || !bodies_.empty() || !joints_.empty()) {
        Log::Error("the physics world cannot start afresh while {} colliders are in it", colliders_.size());
        return;
    }
    // The broadphase's tree, its pair cache and the solver carry their history: a world built anew steps a new
    // game exactly as the first.
    delete world_;
    delete solver_;
    delete broadphase_;
    delete dispatcher_;
    delete configuration_;
    delete filter_;
    DropAllPairs();
    ResetLayerMasks(layerMasks);
    gravity = kStartGravity;  // a setting of the game before, like the layer rules
    MakeBulletWorld();
}

}  // namespace engine
