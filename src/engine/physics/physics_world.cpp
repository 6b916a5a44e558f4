#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_events.h"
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
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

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

constexpr float kPoseTolerance = 1e-6f;     ///< metres / quaternion units; smaller child moves are not re-sent
constexpr float kDefaultBodyRadius = 0.5f;  ///< metres; the inertia of a body without colliders is a ball's

Pose PoseOf(const Transform& transform) { return {transform.Position(), transform.Rotation()}; }

float Volume(const ColliderState& state) {
    Vec3 h = state.halfExtents;
    switch (state.collider->ShapeKind()) {
        case Collider::Kind::Box:
            return 8 * h.x * h.y * h.z;
        case Collider::Kind::Sphere:
            return 4.18879f * h.x * h.x * h.x;
        case Collider::Kind::Capsule:
            return 3.14159f * h.x * h.x * (2 * h.y + 1.33333f * h.x);
        case Collider::Kind::Mesh:
            if (state.triangles) {
                Vec3 size = state.triangles->max - state.triangles->min;
                return std::max(size.x * size.y * size.z, 1e-6f);
            }
            return 1e-6f;
    }
    return 1e-6f;
}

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

/// Pairs the broadphase offers: layers must meet, a body never meets its own triggers, and two objects without a
/// body (static geometry and static triggers, which only ever report bodies) never meet.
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

float DampingFor(float drag) { return 1 - std::exp(-std::max(drag, 0.0f)); }

/// Two solid pieces that no force moves (kinematic bodies and static geometry) push nothing into each other: their
/// pair stays listed, so that it counts at once when one of them starts to move, but its shapes are not tested and
/// what it held is dropped.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    bool trigger = (a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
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

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* world = new PhysicsWorld();  // never destroyed: components may outlive static destruction
    return *world;
}

namespace {

/// The objects of the world that a step has to visit, in the world's own order: those that can move (bodies other
/// than kinematic ones, and the colliders a body carries) for the bounds, and the moving bodies for the islands.
/// Static geometry is left out: it never wakes, and the islands give it the same marks at every step; kinematic
/// bodies are visited while they are awake, from their own list. Rebuilt when an object comes, goes or changes
/// between moving and not.
struct StepLists {
    bool stale = true;
    std::vector<btCollisionObject*> mayMove, moving;

    void Refresh(btCollisionObjectArray& objects) {
        stale = false;
        mayMove.clear();
        moving.clear();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* object = objects[i];
            bool body = object->getInternalType() == btCollisionObject::CO_RIGID_BODY;
            if ((body && !object->isKinematicObject()) || (!body && object->getActivationState() != ISLAND_SLEEPING))
                mayMove.push_back(object);
            if (!object->isStaticOrKinematicObject()) moving.push_back(object);
        }
    }
};

/// Bullet's islands, worked out over the moving bodies alone. A full pass over every object, as Bullet makes it, runs
/// whenever the lists are rebuilt: it gives the static and kinematic objects their marks (no island), which no step
/// changes after that; the passes between visit only the moving bodies, with the same numbering, so the islands and
/// the order they are solved in are the same.
class MovingIslands : public btSimulationIslandManager {
public:
    explicit MovingIslands(StepLists& lists) : lists_(lists) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        fullPass_ = lists_.stale;
        if (fullPass_) {
            lists_.Refresh(world->getCollisionObjectArray());
            btSimulationIslandManager::updateActivationState(world, dispatcher);
            return;
        }
        int index = 0;
        for (btCollisionObject* object : lists_.moving) {
            object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld* world) override {
        if (fullPass_) {
            btSimulationIslandManager::storeIslandActivationState(world);
            return;
        }
        int index = 0;
        for (btCollisionObject* object : lists_.moving) {
            object->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
            object->setCompanionId(-1);
            ++index;
        }
    }

private:
    StepLists& lists_;
    bool fullPass_ = true;
};

/// Bullet's world, whose kinematic bookkeeping looks only at the world's bodies instead of at every object, and whose
/// bounds, islands and per-body loops look only at what can move: a map of a few thousand static pieces and a forest
/// of sleeping kinematic trees then cost nothing there.
class BodyListWorld : public btDiscreteDynamicsWorld {
public:
    BodyListWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, const std::vector<BodyState*>& bodies)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), bodies_(bodies) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands(lists_);
    }

    /// A body turned between moving and kinematic or static.
    void NoteMotionChanged() { lists_.stale = true; }

    /// A kinematic body was woken outside the step: the next step visits it.
    void NoteWoken(BodyState& state) {
        if (state.listedAwake || !state.rigid || !state.rigid->isKinematicObject()) return;
        state.listedAwake = true;
        awake_.push_back(&state);
    }

    /// The kinematic bodies that were awake at the end of the last step and those woken since, or null while the
    /// world's objects changed since (every body must then be visited).
    const std::vector<BodyState*>* AwakeKinematic() const { return lists_.stale || !filtered_ ? nullptr : &awake_; }

    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        lists_.stale = true;
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    }
    void removeCollisionObject(btCollisionObject* object) override {
        lists_.stale = true;
        btDiscreteDynamicsWorld::removeCollisionObject(object);
    }
    void addRigidBody(btRigidBody* body) override {
        Unfilter();
        btDiscreteDynamicsWorld::addRigidBody(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        Unfilter();
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    }
    void removeRigidBody(btRigidBody* body) override {
        lists_.stale = true;
        Unfilter();
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }
    void setGravity(const btVector3& gravity) override {
        Unfilter();
        btDiscreteDynamicsWorld::setGravity(gravity);
    }

    /// As Bullet's, in the same order, over what can move: the awake kinematic bodies are merged in by their place
    /// in the world's list (a sleeping one is not active, so Bullet's pass leaves it too).
    void updateAabbs() override {
        if (lists_.stale) {
            btDiscreteDynamicsWorld::updateAabbs();
            return;
        }
        awakeInOrder_.clear();
        for (BodyState* state : awake_)
            if (state->rigid->getBroadphaseHandle()) awakeInOrder_.push_back(state->rigid);
        auto byPlace = [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        };
        std::sort(awakeInOrder_.begin(), awakeInOrder_.end(), byPlace);
        auto kinematic = awakeInOrder_.begin();
        auto visit = [this](btCollisionObject* object) {
            if (object->isActive()) updateSingleAabb(object);
        };
        for (btCollisionObject* object : lists_.mayMove) {
            for (; kinematic != awakeInOrder_.end() && byPlace(*kinematic, object); ++kinematic) visit(*kinematic);
            visit(object);
        }
        for (; kinematic != awakeInOrder_.end(); ++kinematic) visit(*kinematic);
    }

private:
    StepLists lists_;

    /// A kinematic body's velocity is how far it went since the last step. Once a step finds it where it was, every
    /// later step works out the same velocity again, to the bit, until it is moved (a move wakes it) or the step
    /// length changes (that wakes them all). So after one whole step awake at its place, in which it met what stands
    /// there, it sleeps, instead of after Bullet's two seconds of rest, and neither its bounds nor its velocity are
    /// worked out again meanwhile. Only the awake ones are visited, unless the world's objects or the step changed.
    void saveKinematicState(btScalar timeStep) override {
        bool stepChanged = timeStep != lastStep_;
        lastStep_ = timeStep;
        bool everyBody = stepChanged || lists_.stale || !filtered_;
        if (everyBody) {
            visit_.assign(bodies_.begin(), bodies_.end());
            for (BodyState* state : bodies_) state->listedAwake = false;
        } else {
            visit_.swap(awake_);
        }
        awake_.clear();
        for (BodyState* state : visit_) {
            btRigidBody* body = state->rigid;
            state->listedAwake = false;
            if (!body || !body->getBroadphaseHandle() || !body->isKinematicObject()) continue;
            if (body->getActivationState() == ISLAND_SLEEPING) {
                if (!stepChanged) continue;
                body->forceActivationState(ACTIVE_TAG);
            }
            bool still = body->getInterpolationWorldTransform() == body->getWorldTransform();
            body->saveKinematicState(timeStep);
            if (still && state->restedAStep) {
                body->setActivationState(ISLAND_SLEEPING);
                state->restedAStep = false;
            } else {
                state->restedAStep = still;
                state->listedAwake = true;
                awake_.push_back(state);
            }
        }
        Filter(everyBody);
    }

    /// Bullet's own list of the bodies that are not static, as Bullet keeps it; while filtered, the world's list holds
    /// its moving bodies in this order and then the awake kinematic ones. Every loop of Bullet's step over that list
    /// does nothing for a sleeping kinematic body (it is neither integrated nor given gravity, and its velocity and
    /// forces stay as they are), and each body's work there is its own, so leaving those out changes no result.
    btAlignedObjectArray<btRigidBody*> allBodies_;
    std::vector<btRigidBody*> movingInOrder_;
    bool filtered_ = false;

    void Unfilter() {
        if (!filtered_) return;
        m_nonStaticRigidBodies = allBodies_;
        filtered_ = false;
    }

    void Filter(bool refresh) {
        if (refresh) {
            if (!filtered_) allBodies_ = m_nonStaticRigidBodies;
            movingInOrder_.clear();
            for (BodyState* state : bodies_) state->bulletListed = false;
            for (int i = 0; i < allBodies_.size(); ++i) {
                btRigidBody* body = allBodies_[i];
                if (!body->isKinematicObject())
                    movingInOrder_.push_back(body);
                else if (body->getUserIndex() == kBodyObject)
                    static_cast<BodyState*>(body->getUserPointer())->bulletListed = true;
            }
        }
        filtered_ = true;
        m_nonStaticRigidBodies.resize(0);
        for (btRigidBody* body : movingInOrder_) m_nonStaticRigidBodies.push_back(body);
        for (BodyState* state : awake_)
            if (state->bulletListed) m_nonStaticRigidBodies.push_back(state->rigid);
    }

    const std::vector<BodyState*>& bodies_;
    std::vector<BodyState*> awake_, visit_;
    std::vector<btCollisionObject*> awakeInOrder_;
    btScalar lastStep_ = 0;
};

}  // namespace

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
    world_ = new BodyListWorld(dispatcher_, broadphase_, solver_, configuration_, bodies_);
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
    pairs_.clear();
    currentPairs_.clear();
    ResetLayerMasks(layerMasks);
    MakeBulletWorld();
}

// ---- membership

void PhysicsWorld::Add(Collider& collider) {
    if (collider.state_) return;
    auto* state = new ColliderState();
    static uint64_t joined = 0;
    state->collider = &collider;
    state->order = ++joined;
    collider.state_ = state;
    colliders_.push_back(state);
    state->index = colliders_.size() - 1;
    queuedColliders_.push_back(state);
    mirrored_[&collider.Owner()].colliders.push_back(state);
    collider.Owner().Watch();
    structureChanged_ = true;
}

void PhysicsWorld::RemoveObject(ColliderState& state) {
    if (state.object && state.inWorld) world_->removeCollisionObject(state.object);
    delete state.object;
    state.object = nullptr;
    state.inWorld = false;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderState* state = collider.state_;
    if (!state) return;
    ForgetPairs(state);
    RemoveObject(*state);
    if (state->body) {
        std::erase(state->body->colliders, state);
        MarkBodyChanged(*state->body);
    }
    std::erase(colliders_, state);
    if (state->shapeDirty) std::erase(changedShapes_, state);
    Unmirror(collider.Owner(), nullptr, state);
    collider.state_ = nullptr;
    if (state->body && state->body->compound && state->childIndex >= 0) {
        // The compound still points at this shape until the body is rebuilt: rebuild it now.
        BuildBody(*state->body);
    }
    std::erase(queuedColliders_, state);
    delete state;
    MarkStructureChanged();
}

void PhysicsWorld::Rebuild(Collider& collider) {
    ColliderState* state = collider.state_;
    if (!state) return;
    ForgetPairs(state);
    RemoveObject(*state);
    if (state->body) MarkBodyChanged(*state->body);
    state->stamp = 0;
    if (std::find(queuedColliders_.begin(), queuedColliders_.end(), state) == queuedColliders_.end())
        queuedColliders_.push_back(state);
    structureChanged_ = true;
    // The old shape may be in a compound: rebuild the body before deleting it.
    btCollisionShape* old = state->shape;
    state->shape = nullptr;
    if (state->body) {
        std::erase(state->body->colliders, state);
        BuildBody(*state->body);
    }
    delete old;
    delete state->meshInterface;
    state->meshInterface = nullptr;
    delete state->edgeInfo;
    state->edgeInfo = nullptr;
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    ColliderState* state = collider.state_;
    if (!state) return;
    if (collider.IsTrigger()) ForgetPairs(state);
    if (!state->shapeDirty) changedShapes_.push_back(state);
    state->shapeDirty = true;
}

void PhysicsWorld::RefreshChangedShapes() {
    // A hull of as many points is updated in place; anything else is rebuilt, which changes the structure.
    for (ColliderState* state : changedShapes_) {
        if (!state->shapeDirty) continue;
        state->shapeDirty = false;
        if (!RefreshHull(*state)) Rebuild(*state->collider);
    }
    changedShapes_.clear();
}

bool PhysicsWorld::RefreshHull(ColliderState& state) {
    auto* mesh = dynamic_cast<MeshCollider*>(state.collider);
    auto* hull = dynamic_cast<btConvexHullShape*>(state.shape);
    const Mesh* geometry = mesh ? mesh->AssignedGeometry() : nullptr;
    if (!hull || !mesh->Convex() || !geometry || !state.triangles || !state.convexHull ||
        geometry->positions.size() != static_cast<size_t>(hull->getNumPoints()) ||
        mesh->Owner().LossyScale() != state.scale)
        return false;
    btVector3* points = hull->getUnscaledPoints();
    TriangleData& data = *state.triangles;
    for (size_t i = 0; i < geometry->positions.size(); ++i) {
        Vec3 p = geometry->positions[i] * state.scale;
        points[i] = ToBullet(p);
        data.positions[i] = p;
        data.min = i == 0 ? p : glm::min(data.min, p);
        data.max = i == 0 ? p : glm::max(data.max, p);
    }
    hull->recalcLocalAabb();
    state.hull.reset();
    if (state.object) {
        world_->updateSingleAabb(state.object);
    } else if (state.body && state.body->compound) {
        state.body->compound->recalculateLocalAabb();
        world_->updateSingleAabb(state.body->rigid);
    }
    return true;
}

void PhysicsWorld::Add(RigidBody& body) {
    if (body.state_) return;
    auto* state = new BodyState();
    state->body = &body;
    body.state_ = state;
    bodies_.push_back(state);
    movingBodiesStale_ = true;
    mirrored_[&body.Owner()].body = state;
    body.Owner().Watch();
    MarkStructureChanged();
}

void PhysicsWorld::Remove(RigidBody& body) {
    BodyState* state = body.state_;
    if (!state) return;
    for (JointState* joint : joints_)
        if (joint->own == state || joint->other == state) Rebuild(*joint);
    for (ColliderState* collider : colliders_)
        if (collider->body == state) {
            ForgetPairs(collider);
            RemoveObject(*collider);
            collider->body = nullptr;
            collider->childIndex = -1;
            collider->stamp = 0;
        }
    if (state->rigid) world_->removeRigidBody(state->rigid);
    std::erase(bodies_, state);
    if (state->interpolated) std::erase(interpolatedBodies_, state);
    movingBodiesStale_ = true;
    Unmirror(body.Owner(), state, nullptr);
    body.state_ = nullptr;
    delete state;
    MarkStructureChanged();
}

// ---- structure

void PhysicsWorld::RefreshBodyOwners() {
    bodyOwners_.clear();
    for (BodyState* body : bodies_) {
        // The first body among the object's components holds its colliders, as a search of them would find.
        auto [at, fresh] = bodyOwners_.try_emplace(&body->body->Owner(), body);
        if (fresh) continue;
        for (const auto& component : body->body->Owner().Components()) {
            if (component.get() == at->second->body) break;
            if (component.get() == body->body) {
                at->second = body;
                break;
            }
        }
    }
}

void PhysicsWorld::RebuildStructure() {
    RefreshChangedShapes();
    structureChanged_ = false;
    // A collider that came or got a new shape is placed alone; anything else (a body came or went, a collider went,
    // an object changed parent) may move colliders between bodies, and every one is looked at again.
    bool every = everyColliderChanged_ || treeStamp_ != Transform::TreeStamp();
    everyColliderChanged_ = false;
    treeStamp_ = Transform::TreeStamp();
    // Bodies come and go only with a look at every collider, so the table of them stands between those looks.
    if (every) RefreshBodyOwners();
    std::vector<ColliderState*>& visit = every ? colliders_ : queuedColliders_;
    std::vector<BodyState*>& changed = changedOwners_;
    changed.clear();
    auto markChanged = [&changed](BodyState& body) {
        if (!body.dirty) changed.push_back(&body);
        body.dirty = true;
    };
    for (ColliderState* state : visit) {
        BodyState* owner = nullptr;
        for (Object* at = &state->collider->Owner(); at && !owner; at = at->Parent())
            if (auto found = bodyOwners_.find(at); found != bodyOwners_.end()) owner = found->second;
        bool solid = !state->collider->IsTrigger();
        bool placed = state->shape && (state->object ? state->inWorld : (owner && solid && state->body == owner));
        if (owner == state->body && placed) continue;
        if (state->body && state->body != owner) {
            std::erase(state->body->colliders, state);
            markChanged(*state->body);
        }
        RemoveObject(*state);
        state->body = owner;
        if (!state->shape) state->shape = BuildShape(*state);
        if (!state->shape) continue;
        if (owner && solid) {
            if (std::find(owner->colliders.begin(), owner->colliders.end(), state) == owner->colliders.end())
                owner->colliders.push_back(state);
            markChanged(*owner);
        } else {
            PlaceCollider(*state);
        }
    }
    queuedColliders_.clear();
    if (!every) {
        for (BodyState* body : changed)
            if (body->dirty) BuildBody(*body);
        return;
    }
    visitAll_ = true;
    for (BodyState* body : bodies_) {
        body->depth = 0;
        for (Object* at = body->body->Owner().Parent(); at; at = at->Parent()) ++body->depth;
        if (body->dirty) BuildBody(*body);
    }
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
    movingBodiesStale_ = true;
}

const std::vector<BodyState*>& PhysicsWorld::MovingBodies() {
    if (movingBodiesStale_) {
        movingBodiesStale_ = false;
        movingBodies_.clear();
        for (BodyState* state : bodies_)
            if (state->rigid && !state->body->kinematic_) movingBodies_.push_back(state);
    }
    return movingBodies_;
}

void PhysicsWorld::PlaceCollider(ColliderState& state) {
    Collider& collider = *state.collider;
    auto* object = new btCollisionObject();
    object->setCollisionShape(state.shape);
    object->setUserPointer(&state);
    object->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= state.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Static geometry and static triggers sleep, so the world does not refresh their bounds at every step (they never
    // move on their own; a move from outside refreshes them at once); they still meet every body that is awake, and a
    // sleeping body stays in the triggers it was in.
    object->setActivationState(state.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setFriction(collider.Material().dynamicFriction);
    object->setRestitution(collider.Material().bounciness);
    Pose pose = PoseOf(collider.Owner()) * state.shapeToObject;
    object->setWorldTransform(ToBullet(pose));
    state.object = object;
    state.stamp = collider.Owner().Stamp();
    world_->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    state.inWorld = true;
}

void PhysicsWorld::BuildBody(BodyState& state) {
    state.dirty = false;
    movingBodiesStale_ = true;
    RigidBody& body = *state.body;
    Pose bodyPose = PoseOf(body.Owner());
    Pose toBody = bodyPose.Inverse();
    Vec3 bodyScale = body.Owner().LossyScale();

    std::vector<Pose> childPoses;
    Vec3 weighted{0};
    float volume = 0;
    for (ColliderState* collider : state.colliders) {
        if (IsConcave(*collider) && !body.kinematic_)
            Log::Warning("MeshCollider on '{}': a moving body needs a convex mesh; this one only blocks rays",
                         collider->collider->Owner().name);
        Pose child = toBody * PoseOf(collider->collider->Owner()) * collider->shapeToObject;
        childPoses.push_back(child);
        float v = Volume(*collider);
        weighted += child.position * v;
        volume += v;
        collider->stamp = collider->collider->Owner().Stamp();
    }
    if (body.customCentre_)
        state.centre = body.centreOfMass_ * bodyScale;
    else
        state.centre = volume > 0 ? weighted / volume : Vec3(0);

    auto* compound = new btCompoundShape(false, static_cast<int>(state.colliders.size()));
    for (size_t i = 0; i < state.colliders.size(); ++i) {
        Pose child = childPoses[i];
        child.position -= state.centre;
        compound->addChildShape(ToBullet(child), state.colliders[i]->shape);
        state.colliders[i]->childIndex = static_cast<int>(i);
    }
    compound->setMargin(0);

    for (JointState* joint : joints_)
        if (joint->own == &state || joint->other == &state) Rebuild(*joint);
    if (state.rigid) world_->removeRigidBody(state.rigid);
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    if (state.rigid) {
        linear = state.rigid->getLinearVelocity();
        angular = state.rigid->getAngularVelocity();
        delete state.rigid;
    }
    delete state.compound;
    state.compound = compound;
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, compound);
    state.rigid = new btRigidBody(info);
    state.rigid->setUserPointer(&state);
    state.rigid->setUserIndex(kBodyObject);
    state.rigid->setWorldTransform(ToBullet(Pose{bodyPose * state.centre, bodyPose.rotation}));
    // A kinematic body's velocity is read from how far it moved since the last step: without this it would seem to
    // have come from the origin in one step.
    state.rigid->setInterpolationWorldTransform(state.rigid->getWorldTransform());
    state.rigid->setLinearVelocity(linear);
    state.rigid->setAngularVelocity(angular);
    state.current = state.previous = bodyPose;
    state.stamp = body.Owner().Stamp();
    world_->addRigidBody(state.rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplySettings(body);
}

void PhysicsWorld::ApplySettings(RigidBody& body) {
    BodyState* state = body.state_;
    if (!state || !state->rigid) return;
    movingBodiesStale_ = true;
    btRigidBody& rigid = *state->rigid;
    bool wasStill = rigid.isStaticOrKinematicObject();
    int flags = rigid.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    bool wasKinematic = flags & btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic_)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);

    btVector3 inertia(0, 0, 0);
    if (body.customInertia_)
        inertia = ToBullet(body.inertia_);
    else if (state->colliders.empty())
        inertia = btVector3(1, 1, 1) * (0.4f * body.mass_ * kDefaultBodyRadius * kDefaultBodyRadius);
    else
        state->compound->calculateLocalInertia(body.mass_, inertia);
    if (body.kinematic_) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body that stays put falls asleep like any other, and wakes when it is moved: a forest of
        // standing trees costs nothing per step.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
        static_cast<BodyListWorld*>(world_)->NoteWoken(*state);
    } else {
        rigid.setMassProps(body.mass_, inertia);
        if (wasKinematic) rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    if (!body.customInertia_) body.inertia_ = FromBullet(inertia);
    rigid.updateInertiaTensor();
    rigid.setDamping(DampingFor(body.drag_), DampingFor(body.angularDrag_));
    uint32_t c = body.constraints_;
    rigid.setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rigid.setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (body.useGravity_ && !body.kinematic_) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBullet(gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    if (rigid.isStaticOrKinematicObject() != wasStill) static_cast<BodyListWorld*>(world_)->NoteMotionChanged();
}

// ---- the step

bool PhysicsWorld::SetQueriesSeeStillTriggers(bool see) { return broadphase_->SetQueriesSeeStillTriggers(see); }

void PhysicsWorld::Wake(btRigidBody& rigid) {
    rigid.activate(true);
    if (rigid.getUserIndex() == kBodyObject)
        static_cast<BodyListWorld*>(world_)->NoteWoken(*static_cast<BodyState*>(rigid.getUserPointer()));
}

void PhysicsWorld::SyncStructure() {
    RefreshChangedShapes();
    if (structureChanged_ || treeStamp_ != Transform::TreeStamp()) RebuildStructure();
    if (bodiesChanged_) {
        bodiesChanged_ = false;
        for (BodyState* state : bodies_)
            if (state->dirty) BuildBody(*state);
    }
    if (jointsPending_) {
        jointsPending_ = false;
        for (JointState* joint : joints_) {
            if (!joint->built) BuildJoint(*joint);
            // A joint whose bodies are not there yet is tried again at every sync.
            if (!joint->built) jointsPending_ = true;
        }
    }
}

void PhysicsWorld::Unmirror(Transform& owner, const BodyState* body, const ColliderState* collider) {
    auto found = mirrored_.find(&owner);
    if (found == mirrored_.end()) return;
    if (body && found->second.body == body) found->second.body = nullptr;
    if (collider) std::erase(found->second.colliders, collider);
    owner.Unwatch();
    if (!found->second.body && found->second.colliders.empty()) mirrored_.erase(found);
}

void PhysicsWorld::SyncTransforms() {
    SyncStructure();
    Transform::TakeChangedWatched(changedObjects_);
    // Visiting only what moved must do exactly what visiting everything does: the same states, in list order.
    if (visitAll_ || changedObjects_.size() * 4 > bodies_.size() + colliders_.size()) {
        SyncEveryTransform();
        return;
    }
    changedBodies_.clear();
    changedColliders_.clear();
    for (const Transform* object : changedObjects_) {
        auto found = mirrored_.find(object);
        if (found == mirrored_.end()) continue;
        if (found->second.body) changedBodies_.push_back(found->second.body);
        changedColliders_.insert(changedColliders_.end(), found->second.colliders.begin(),
                                 found->second.colliders.end());
    }
    auto byIndex = [](const auto* a, const auto* b) { return a->index < b->index; };
    std::sort(changedBodies_.begin(), changedBodies_.end(), byIndex);
    std::sort(changedColliders_.begin(), changedColliders_.end(), byIndex);
    for (BodyState* state : changedBodies_) SyncBodyTransform(*state);
    for (ColliderState* state : changedColliders_) SyncColliderTransform(*state);
}

void PhysicsWorld::SyncEveryTransform() {
    visitAll_ = false;
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index = i;
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->index = i;
    for (BodyState* state : bodies_) SyncBodyTransform(*state);
    for (ColliderState* state : colliders_) SyncColliderTransform(*state);
}

void PhysicsWorld::SyncBodyTransform(BodyState& state) {
    Transform& place = state.body->Owner();
    if (place.Stamp() == state.stamp || !state.rigid) return;
    Pose pose = PoseOf(place);
    if (!Finite(pose.position) || !Finite(pose.rotation)) {
        Log::Error("RigidBody on '{}': refused a non-finite pose", state.body->Owner().name);
        place.SetPose(state.current.position, state.current.rotation);
        state.stamp = place.Stamp();
        return;
    }
    state.stamp = place.Stamp();
    state.rigid->setWorldTransform(ToBullet(Pose{pose * state.centre, pose.rotation}));
    state.rigid->setInterpolationWorldTransform(state.rigid->getWorldTransform());
    state.previous = state.current = pose;
    state.restedAStep = false;
    // A kinematic body with nothing solid on it meets nothing (a wheel's cap, until it flies off): it need not wake,
    // and its box in the broadphase may stay where it was, instead of being reworked at every step the car moves.
    if (state.colliders.empty() && state.rigid->isKinematicObject()) return;
    Wake(*state.rigid);
    world_->updateSingleAabb(state.rigid);
}

void PhysicsWorld::SyncColliderTransform(ColliderState& state) {
    Object& place = state.collider->Owner();
    if (place.Layer() != state.layer) ChangeLayer(state);
    if (place.Stamp() == state.stamp || !state.shape) return;
    state.stamp = place.Stamp();
    if (!Finite(place.Position()) || !Finite(place.Rotation()) || !Finite(place.LossyScale())) {
        Log::Error("{} on '{}': ignored a non-finite pose", state.collider->TypeName(), state.collider->Owner().name);
        return;
    }
    if (glm::any(glm::greaterThan(glm::abs(place.LossyScale() - state.scale), Vec3(kPoseTolerance)))) {
        Rebuild(*state.collider);
        RebuildStructure();
        return;
    }
    if (state.object) {
        state.object->setWorldTransform(ToBullet(PoseOf(place) * state.shapeToObject));
        world_->updateSingleAabb(state.object);
    } else if (state.body && state.body->rigid && state.childIndex >= 0) {
        BodyState& body = *state.body;
        Pose bodyPose = PoseOf(body.body->Owner());
        Pose child = bodyPose.Inverse() * PoseOf(place) * state.shapeToObject;
        child.position -= body.centre;
        Pose old = FromBullet(body.compound->getChildTransform(state.childIndex));
        if (glm::any(glm::greaterThan(glm::abs(old.position - child.position), Vec3(kPoseTolerance))) ||
            glm::any(
                glm::greaterThan(glm::abs(Vec4(old.rotation.x, old.rotation.y, old.rotation.z, old.rotation.w) -
                                          Vec4(child.rotation.x, child.rotation.y, child.rotation.z, child.rotation.w)),
                                 Vec4(kPoseTolerance)))) {
            body.compound->updateChildTransform(state.childIndex, ToBullet(child), true);
            world_->updateSingleAabb(body.rigid);
        }
    }
}

void PhysicsWorld::ChangeLayer(ColliderState& state) {
    bool first = state.layer < 0;
    state.layer = state.collider->Owner().Layer();
    if (first || !state.shape) return;
    // Pairs are filtered when they appear: take the collider out and put it back so the new layer's rules apply.
    ForgetPairs(&state);
    btCollisionObject* object = state.object ? state.object : state.body ? state.body->rigid : nullptr;
    if (!object || !object->getBroadphaseHandle()) return;
    world_->getPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), dispatcher_);
    if (state.object) {
        world_->removeCollisionObject(state.object);
        world_->addCollisionObject(state.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        world_->removeRigidBody(state.body->rigid);
        world_->addRigidBody(state.body->rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        ApplySettings(*state.body->body);
    }
}

void PhysicsWorld::Step() {
    float step = Time::PhysicsStep();
    SyncTransforms();
    ApplySpringJoints(step);
    std::vector<std::pair<BodyState*, Vec3>>& swept = sweptScratch_;
    swept.clear();
    auto noteApproach = [](BodyState* state) {
        if (!state->rigid) return;
        state->velocityBefore = FromBullet(state->rigid->getLinearVelocity());
        state->spinBefore = FromBullet(state->rigid->getAngularVelocity());
    };
    // A sleeping kinematic body's velocity has not changed since it was last noted (it fell asleep at rest).
    if (const std::vector<BodyState*>* awake = static_cast<BodyListWorld*>(world_)->AwakeKinematic()) {
        for (BodyState* state : MovingBodies()) noteApproach(state);
        for (BodyState* state : *awake) noteApproach(state);
    } else {
        for (BodyState* state : bodies_) noteApproach(state);
    }
    for (BodyState* state : MovingBodies())
        if (state->body->continuous_)
            swept.emplace_back(state, FromBullet(state->rigid->getWorldTransform().getOrigin()));
    // Nothing in the step looks for triggers: its swept tests meet solids only.
    bool seeStillTriggers = SetQueriesSeeStillTriggers(false);
    world_->stepSimulation(step, 0, step);
    SetQueriesSeeStillTriggers(seeStillTriggers);
    for (BodyState* state : MovingBodies()) {
        btVector3 spin = state->rigid->getAngularVelocity();
        float limit = state->body->maxAngularSpeed_;
        if (spin.length2() > limit * limit) state->rigid->setAngularVelocity(spin * (limit / spin.length()));
    }
    ClampSweptBodies(swept);
    WriteBack();
    CheckJointBreaks(step);
    DispatchEvents();
}

void PhysicsWorld::WriteBack() {
    std::vector<BodyState*>& written = writtenScratch_;
    written.clear();
    for (BodyState* state : MovingBodies()) {
        Pose centrePose = FromBullet(state->rigid->getWorldTransform());
        Pose pose{centrePose.position - centrePose.rotation * state->centre, centrePose.rotation};
        if (!Finite(pose.position) || !Finite(pose.rotation) ||
            !Finite(FromBullet(state->rigid->getLinearVelocity())) ||
            !Finite(FromBullet(state->rigid->getAngularVelocity())))
            pose = ResetNonFinite(*state);
        state->previous = state->current;
        state->current = pose;
        state->body->Owner().SetPose(pose.position, pose.rotation);
        written.push_back(state);
    }
    for (BodyState* state : written) {
        state->stamp = state->body->Owner().Stamp();
        for (ColliderState* collider : state->colliders) collider->stamp = collider->collider->Owner().Stamp();
    }
}

Pose PhysicsWorld::ResetNonFinite(BodyState& state) {
    // An absurd force (a collider of astronomical size, a spring torn to infinity) leaves no state to go on from:
    // the body goes back to its last finite pose, at rest, rather than spreading NaN to everything it touches.
    if (!state.warnedNonFinite)
        Log::Warning("RigidBody on '{}': its state went non-finite in a step; put back at rest where it last was",
                     state.body->Owner().name);
    state.warnedNonFinite = true;
    Pose pose = state.current;
    state.rigid->setWorldTransform(ToBullet(Pose{pose * state.centre, pose.rotation}));
    state.rigid->setInterpolationWorldTransform(state.rigid->getWorldTransform());
    state.rigid->setLinearVelocity(btVector3(0, 0, 0));
    state.rigid->setAngularVelocity(btVector3(0, 0, 0));
    state.rigid->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    state.rigid->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    state.rigid->clearForces();
    world_->updateSingleAabb(state.rigid);
    return pose;
}

void PhysicsWorld::Interpolate() {
    float step = Time::PhysicsStep();
    float alpha = step > 0 ? static_cast<float>((Time::Now() - Time::PhysicsTime()) / step) : 1;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (BodyState* state : MovingBodies()) {
        if (!state->body->interpolate_) continue;
        Transform& place = state->body->Owner();
        if (place.Stamp() != state->stamp) continue;  // game code moved it since the step
        Vec3 position = glm::mix(state->previous.position, state->current.position, alpha);
        Quat rotation = glm::slerp(state->previous.rotation, state->current.rotation, alpha);
        place.SetPose(position, rotation);
        if (!state->interpolated) interpolatedBodies_.push_back(state);
        state->interpolated = true;
        state->interpolatedStamp = place.Stamp();
    }
}

void PhysicsWorld::RestoreInterpolated() {
    for (BodyState* state : interpolatedBodies_) {
        state->interpolated = false;
        Transform& place = state->body->Owner();
        if (place.Stamp() != state->interpolatedStamp) continue;
        place.SetPose(state->current.position, state->current.rotation);
        state->stamp = place.Stamp();
    }
    interpolatedBodies_.clear();
}

}  // namespace engine
