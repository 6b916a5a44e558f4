#pragma once

// Bullet's world as the physics world runs it: its step visits only what can move. Engine-internal.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::physics_detail {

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
/// the order they are solved in are the same. Two bodies share an island when they touch (a contact list with points
/// between them) or a joint holds them together, not merely when their boxes overlap: a panel lying still beside a
/// fight sleeps until something reaches it, and wakes in the step that does, before the solve.
class MovingIslands : public btSimulationIslandManager {
public:
    /// `liveJoints` gives the joints that may pull on a moving body (a frozen net's springs left out).
    using JointList = std::function<const std::vector<JointState*>&()>;
    MovingIslands(StepLists& lists, JointList liveJoints) : lists_(lists), liveJoints_(std::move(liveJoints)) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        fullPass_ = lists_.stale;
        int index = 0;
        if (fullPass_) {
            lists_.Refresh(world->getCollisionObjectArray());
            btCollisionObjectArray& objects = world->getCollisionObjectArray();
            for (int i = 0; i < objects.size(); ++i) {
                if (!objects[i]->isStaticOrKinematicObject()) objects[i]->setIslandTag(index++);
                objects[i]->setCompanionId(-1);
                objects[i]->setHitFraction(1);
            }
        } else {
            for (btCollisionObject* object : lists_.moving) {
                object->setIslandTag(index++);
                object->setCompanionId(-1);
                object->setHitFraction(1);
            }
        }
        initUnionFind(index);
        UniteTouching(*dispatcher);
        // The library's own joints are joined by the world; the springs the step applies itself are joined here.
        for (const JointState* joint : liveJoints_())
            if (joint->built && !joint->constraint && joint->own && joint->other && joint->own->rigid &&
                joint->other->rigid && joint->own->rigid->mergesSimulationIslands() &&
                joint->other->rigid->mergesSimulationIslands())
                getUnionFind().unite(joint->own->rigid->getIslandTag(), joint->other->rigid->getIslandTag());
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
    void UniteTouching(btDispatcher& dispatcher) {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            if (manifold->getNumContacts() == 0) continue;
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            if (a->mergesSimulationIslands() && b->mergesSimulationIslands())
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }

    StepLists& lists_;
    JointList liveJoints_;
    bool fullPass_ = true;
};

/// Bullet's world, whose kinematic bookkeeping looks only at the world's bodies instead of at every object, and whose
/// bounds, islands and per-body loops look only at what can move: a map of a few thousand static pieces and a forest
/// of sleeping kinematic trees then cost nothing there.
class BodyListWorld : public btDiscreteDynamicsWorld {
public:
    BodyListWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, const std::vector<BodyState*>& bodies,
                  MovingIslands::JointList liveJoints)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), bodies_(bodies) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands(lists_, std::move(liveJoints));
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
    /// in the world's list (a sleeping one is not active, so Bullet's pass leaves it too). What the sync boxed since
    /// the last pass (a car's nodes and caps, its hull trigger, moved with the car) already has the box this would
    /// give; only the broadphase's list of recent movers, from which pieces that stop moving go to its still tree,
    /// keeps the order of the sync instead of this pass.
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
            if (object->isActive() && !BoxedSinceLastPass(object)) updateSingleAabb(object);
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

}  // namespace engine::physics_detail
