// Contacts: material combining, internal-edge smoothing, the contact hook before solving, and the trigger and
// contact calls after each step.

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/solver_rows.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kTouchDistance = 0.01f;  ///< metres; contact points at most this far apart count as touching
/// Pairs that the lists and records have room for from the first step on, so that the first to begin allocates none.
constexpr size_t kPairRoom = 64;

ColliderState* LeafCollider(const btCollisionObjectWrapper* wrapper) {
    if (auto* state = static_cast<ColliderState*>(wrapper->getCollisionShape()->getUserPointer())) return state;
    return static_cast<ColliderState*>(wrapper->getCollisionObject()->getCollisionShape()->getUserPointer());
}

bool IsMeshTriangle(const btCollisionObjectWrapper* wrapper) {
    return wrapper->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
           wrapper->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int part0, int index0,
                  const btCollisionObjectWrapper* wrapper1, int part1, int index1) {
    // Without this, a box sliding over the seam of two flat triangles is thrown up by the edge's normal.
    if (IsMeshTriangle(wrapper1))
        btAdjustInternalEdgeContacts(point, wrapper1, wrapper0, part1, index1);
    else if (IsMeshTriangle(wrapper0))
        btAdjustInternalEdgeContacts(point, wrapper0, wrapper1, part0, index0);
    ColliderState* a = LeafCollider(wrapper0);
    ColliderState* b = LeafCollider(wrapper1);
    if (a && b) {
        const PhysicsMaterial& ma = a->collider->Material();
        const PhysicsMaterial& mb = b->collider->Material();
        point.m_combinedFriction =
            CombineMaterialValues(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
        point.m_combinedRestitution =
            CombineMaterialValues(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    }
    return true;
}

Vec3 VelocityAt(const ColliderState* state, Vec3 point) {
    if (!state->body || !state->body->rigid) return Vec3(0);
    const BodyState& body = *state->body;
    Vec3 arm = point - FromBullet(body.rigid->getWorldTransform().getOrigin());
    return body.velocityBefore + glm::cross(body.spinBefore, arm);
}

/// A contact between two colliders with no points yet; its list keeps the room it had.
void ResetContact(Contact& contact, ColliderState* own, ColliderState* other) {
    contact.collider = other->collider;
    contact.ownCollider = own->collider;
    contact.body = other->body ? Ref<RigidBody>(other->body->body) : Ref<RigidBody>();
    contact.points.clear();
    contact.impulse = Vec3(0);
    contact.relativeVelocity = Vec3(0);
}

/// The components an event goes to, taken before the calls so that a call may add or remove components. The lists
/// are kept from event to event, so that a car resting on the ground allocates nothing; one per depth, for a call
/// that raises an event of its own.
class ReceiverLists {
public:
    ReceiverLists() {
        if (lists_.size() <= depth_) lists_.emplace_back();
        ++depth_;
    }
    ~ReceiverLists() {
        --depth_;
        lists_[depth_].clear();
    }
    std::vector<Ref<Component>>& List() { return lists_[depth_ - 1]; }

private:
    static inline std::deque<std::vector<Ref<Component>>> lists_;  ///< a deque keeps the outer lists in place
    static inline size_t depth_ = 0;
};

bool AnyMayHear(const Object& object, Runtime::Hook hook) {
    for (const auto& component : object.Components())
        if (PhysicsWorld::MayHear(*component, hook)) return true;
    return false;
}

/// Components to tell about a collider's pair: its object's and its body's object's, those of them whose type may
/// override the call. One that turns out not to is left out from then on, with every other of its type.
template <class Call>
void ForReceivers(const Ref<Collider>& collider, Runtime::Hook hook, Call&& call) {
    Collider* c = collider.Get();
    if (!c) return;
    Object* own = &c->Owner();
    RigidBody* body = c->AttachedBody();
    Object* bodyObject = body ? &body->Owner() : nullptr;
    Runtime& runtime = Runtime::Get();
    for (Object* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!object || !AnyMayHear(*object, hook)) continue;
        ReceiverLists lists;
        std::vector<Ref<Component>>& receivers = lists.List();
        for (const auto& component : object->Components())
            if (PhysicsWorld::MayHear(*component, hook)) receivers.emplace_back(component.get());
        for (const Ref<Component>& receiver : receivers) {
            Component* component = receiver.Get();
            if (!component || !component->Running() || !PhysicsWorld::MayHear(*component, hook)) continue;
            runtime.TakeBaseHookHit();
            Runtime::Guard("physics event", component, [&] { call(*component); });
            if (runtime.TakeBaseHookHit() && receiver) runtime.LearnMissingHook(*component, hook);
        }
    }
}

}  // namespace

namespace physics_detail {

ColliderState* ColliderAt(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* body = static_cast<BodyState*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(body->colliders.size())) return body->colliders[childIndex];
    return body->colliders.size() == 1 ? body->colliders[0] : nullptr;
}

void InstallContactCallbacks() { gContactAddedCallback = ContactAdded; }

}  // namespace physics_detail

/// Hands the contacts of flagged colliders to the hook, then removes the points it dropped before the solver
/// builds its constraints (removing them any earlier does not keep them out of the solve).
class ContactHookSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                                          int manifoldCount, btTypedConstraint** constraints, int constraintCount,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDraw) override {
        PhysicsWorld& world = PhysicsWorld::Get();
        if (world.contactHook.Count() > 0) ModifyContacts(world, manifolds, manifoldCount);
        btScalar setUp = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
            bodies, bodyCount, manifolds, manifoldCount, constraints, constraintCount, info, debugDraw);
        // The setup picks the library's own rows whenever the solver's mode changes: ours go in after it.
        UsePackedSolverRows(*this);
        if (btSingleConstraintRowSolver penetration = PackedPenetrationRow())
            m_resolveSplitPenetrationImpulse = penetration;
        return setUp;
    }

private:
    struct Source {
        btPersistentManifold* manifold;
        bool flip;  ///< the flagged collider is the manifold's second body
    };
    std::vector<ModifiableContactPair> pairs_;
    std::vector<Source> sources_;

    void ModifyContacts(PhysicsWorld& world, btPersistentManifold** manifolds, int manifoldCount) {
        pairs_.clear();
        sources_.clear();
        for (int i = 0; i < manifoldCount; ++i) {
            btPersistentManifold* manifold = manifolds[i];
            if (manifold->getNumContacts() == 0) continue;
            const btManifoldPoint& first = manifold->getContactPoint(0);
            ColliderState* a = ColliderAt(manifold->getBody0(), first.m_index0);
            ColliderState* b = ColliderAt(manifold->getBody1(), first.m_index1);
            if (!a || !b) continue;
            for (bool flip : {false, true}) {
                ColliderState* flagged = flip ? b : a;
                if (!flagged->collider->ModifiesContacts()) continue;
                ModifiableContactPair pair{flagged->collider, (flip ? a : b)->collider, {}};
                for (int j = 0; j < manifold->getNumContacts(); ++j) {
                    const btManifoldPoint& point = manifold->getContactPoint(j);
                    Vec3 normal =
                        FromBullet(point.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);  // Bullet's points into the first
                    Vec3 at =
                        (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
                    pair.points.push_back({at, normal, point.getDistance(), false});
                }
                pairs_.push_back(std::move(pair));
                sources_.push_back({manifold, flip});
            }
        }
        if (pairs_.empty()) return;
        world.contactHook.Raise(pairs_);
        for (size_t i = 0; i < pairs_.size(); ++i) {
            btPersistentManifold* manifold = sources_[i].manifold;
            std::vector<ModifiableContactPoint>& points = pairs_[i].points;
            int count = std::min(static_cast<int>(points.size()), manifold->getNumContacts());
            for (int j = count - 1; j >= 0; --j) {
                if (points[j].ignored)
                    manifold->removeContactPoint(j);
                else if (std::isfinite(points[j].separation))
                    manifold->getContactPoint(j).m_distance1 = points[j].separation;
            }
        }
    }
};

namespace physics_detail {
btConstraintSolver* NewContactHookSolver() { return new ContactHookSolver(); }
}  // namespace physics_detail

void PhysicsWorld::ForgetPairs(const ColliderState* state) {
    // While the step's calls are made, the records they read stay in place: they leave once the calls are done.
    if (delivering_) {
        for (PairRecord* record : pairs_)
            if (record->key.a == state || record->key.b == state) record->forgotten = forgottenWhileDelivering_ = true;
        return;
    }
    std::erase_if(pairs_, [&](PairRecord* record) {
        if (record->key.a != state && record->key.b != state) return false;
        spareRecords_.push_back(record);
        return true;
    });
}

void PhysicsWorld::DropAllPairs() {
    if (delivering_) {
        for (PairRecord* record : pairs_) record->forgotten = forgottenWhileDelivering_ = true;
        return;
    }
    spareRecords_.insert(spareRecords_.end(), pairs_.begin(), pairs_.end());
    pairs_.clear();
}

PhysicsWorld::PairRecord& PhysicsWorld::GatherPair(ColliderState* a, ColliderState* b, bool trigger) {
    const PairKey key{a, b, a->order, b->order};
    auto byKey = [](const PairRecord* record, const PairKey& wanted) { return record->key < wanted; };
    auto last = std::lower_bound(pairs_.begin(), pairs_.end(), key, byKey);
    PairRecord* record = nullptr;
    bool stayed = last != pairs_.end() && (*last)->key == key;
    if (stayed) {
        record = *last;
        if (record->gathered == dispatches_) return *record;
    } else {
        for (PairRecord* begun : begun_)
            if (begun->key == key) return *begun;
        if (spareRecords_.empty()) spareRecords_.push_back(&pairStore_.emplace_back());
        record = spareRecords_.back();
        spareRecords_.pop_back();
        begun_.push_back(record);
    }
    record->key = key;
    record->gathered = dispatches_;
    record->a = a->collider;
    record->b = b->collider;
    record->trigger = trigger;
    record->stayed = stayed;
    record->forgotten = false;
    ResetContact(record->lastContactA, a, b);
    ResetContact(record->lastContactB, b, a);
    gathered_.push_back(record);
    return *record;
}

void PhysicsWorld::DispatchEvents() {
    // This step's pairs are gathered from the contact points, each taking over its record from last step's list
    // when it was there already, or else a spare one, so that a steady step allocates nothing; what the last step
    // had and this one has not has ended.
    ++dispatches_;
    if (gathered_.capacity() < kPairRoom) {
        for (std::vector<PairRecord*>* list : {&pairs_, &gathered_, &begun_, &ended_, &spareRecords_})
            list->reserve(kPairRoom);
        while (pairStore_.size() < kPairRoom) spareRecords_.push_back(&pairStore_.emplace_back());
    }
    gathered_.clear();
    begun_.clear();
    int manifoldCount = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        PairRecord* record = nullptr;  // the points of a manifold mostly share one pair
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            ColliderState* first = ColliderAt(manifold->getBody0(), point.m_index0);
            ColliderState* second = ColliderAt(manifold->getBody1(), point.m_index1);
            if (!first || !second || first == second) continue;
            bool trigger = first->collider->IsTrigger() || second->collider->IsTrigger();
            if (point.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            bool swap = second->order < first->order;
            ColliderState* a = swap ? second : first;
            ColliderState* b = swap ? first : second;
            if (!record || record->key.a != a || record->key.b != b) record = &GatherPair(a, b, trigger);
            if (trigger) continue;
            Vec3 normalIntoFirst = FromBullet(point.m_normalWorldOnB);
            Vec3 normalIntoA = swap ? -normalIntoFirst : normalIntoFirst;
            Vec3 at = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
            float separation = point.getDistance();
            record->lastContactA.points.push_back({at, normalIntoA, separation, a->collider, b->collider});
            record->lastContactB.points.push_back({at, -normalIntoA, separation, b->collider, a->collider});
            record->lastContactA.impulse += normalIntoA * point.getAppliedImpulse();
            record->lastContactB.impulse -= normalIntoA * point.getAppliedImpulse();
            if (record->lastContactA.points.size() == 1) {
                Vec3 relative = VelocityAt(b, at) - VelocityAt(a, at);
                record->lastContactA.relativeVelocity = relative;
                record->lastContactB.relativeVelocity = -relative;
            }
        }
    }
    std::sort(gathered_.begin(), gathered_.end(),
              [](const PairRecord* x, const PairRecord* y) { return x->key < y->key; });
    ended_.clear();
    for (PairRecord* record : pairs_)
        if (record->gathered != dispatches_) ended_.push_back(record);

    std::swap(pairs_, gathered_);

    // The calls read the records in place: the pairs in the order of their keys, then those that ended. What a call
    // does to the pairs (a collider switched off, a trigger resized) is done to the list once the calls are over.
    delivering_ = true;
    forgottenWhileDelivering_ = false;
    for (const PairRecord* record : pairs_) Deliver(record->stayed ? Kind::Stay : Kind::Enter, *record);
    for (const PairRecord* record : ended_) Deliver(Kind::Exit, *record);
    delivering_ = false;
    spareRecords_.insert(spareRecords_.end(), ended_.begin(), ended_.end());
    ended_.clear();
    if (forgottenWhileDelivering_)
        std::erase_if(pairs_, [&](PairRecord* record) {
            if (!record->forgotten) return false;
            spareRecords_.push_back(record);
            return true;
        });
}

void PhysicsWorld::Deliver(Kind kind, const PairRecord& record) {
    if (!record.a || !record.b) return;
    if (record.trigger) {
        if (kind == Kind::Stay) return;
        bool enter = kind == Kind::Enter;
        Runtime::Hook hook = enter ? Runtime::TriggerEnterHook : Runtime::TriggerExitHook;
        Ref<Collider> a = record.a, b = record.b;
        ForReceivers(a, hook, [&](Component& to) {
            if (Collider* other = b.Get()) enter ? SendTriggerEnter(to, *other) : SendTriggerExit(to, *other);
        });
        ForReceivers(b, hook, [&](Component& to) {
            if (Collider* other = a.Get()) enter ? SendTriggerEnter(to, *other) : SendTriggerExit(to, *other);
        });
        return;
    }
    Runtime::Hook hook = kind == Kind::Enter  ? Runtime::ContactEnterHook
                         : kind == Kind::Stay ? Runtime::ContactStayHook
                                              : Runtime::ContactExitHook;
    auto send = [&](Component& to, const Contact& contact) {
        if (kind == Kind::Enter)
            SendContactEnter(to, contact);
        else if (kind == Kind::Stay)
            SendContactStay(to, contact);
        else
            SendContactExit(to, contact);
    };
    ForReceivers(record.a, hook, [&](Component& to) { send(to, record.lastContactA); });
    ForReceivers(record.b, hook, [&](Component& to) { send(to, record.lastContactB); });
}

}  // namespace engine
