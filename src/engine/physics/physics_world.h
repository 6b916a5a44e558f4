#pragma once

// The world behind the physics components; engine-internal (the .cpp files of this folder include it).
//
// One step (the PhysicsSimulate system): rebuild bodies whose colliders changed, bring transforms whose Stamp moved
// into the world, apply the spring joints, step by Time::PhysicsStep(), clamp fast bodies against surfaces they
// swept through, write the simulated poses back into the transforms (parents before children), remove broken joints
// and deliver trigger and contact events.
//
// Smooth drawing: a body with SetInterpolate(true) keeps its last two simulated poses. The BeforeDraw system
// "physics.interpolate" writes the pose between them, at the fraction of the step that the frame has reached, into
// the transform; the FrameEnd system "physics.restore" puts the simulated pose back unless game code wrote the
// transform in between. Game code in physics steps, frames and late frames therefore always reads the simulated pose;
// only drawing and end-of-frame routines see the in-between pose.

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;
class btStridingMeshInterface;
struct btTriangleInfoMap;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
struct btBroadphaseAabbCallback;
class btVector3;
class btQuaternion;
class btTransform;

namespace engine {

class Collider;
class RigidBody;
class Joint;
class Component;

namespace physics_detail {

struct BodyState;
struct Pose;
class SplitBroadphase;

btVector3 ToBullet(Vec3 v);
btQuaternion ToBullet(Quat q);
btTransform ToBullet(const Pose& pose);
Vec3 FromBullet(const btVector3& v);
Quat FromBullet(const btQuaternion& q);
Pose FromBullet(const btTransform& transform);
/// The number of physics steps whose collision test has begun; what a sync moves or reshapes is marked with it.
inline uint64_t stepNumber = 1;
inline constexpr float kPoseTolerance = 1e-6f;  ///< metres / quaternion units; smaller child moves are not re-sent
inline Pose PoseOf(const Transform& transform);
/// Whether a kinematic body or a collider's own world object has its box in the broadphase set by a sync since the
/// last step's broadphase pass, from where it still stands: the step's own pass over the bounds would set it again to
/// the same box.
bool BoxedSinceLastPass(const btCollisionObject* object);
/// The layers of a world object's colliders: its own, or all of a body's solid ones.
uint32_t LayerBitsOf(const btCollisionObject* object);

/// A rigid pose without scale.
struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 operator*(Vec3 local) const { return position + rotation * local; }
    Pose operator*(const Pose& local) const { return {*this * local.position, rotation * local.rotation}; }
    Pose Inverse() const {
        Quat inverse = glm::inverse(rotation);
        return {inverse * -position, inverse};
    }
};

/// Triangles of a mesh collider in its shape's frame (scale applied), with the UVs for painting.
struct TriangleData {
    std::vector<Vec3> positions;
    std::vector<int> indices;  ///< three per triangle
    std::vector<Vec2> uvs;     ///< per position, or empty
    Vec3 min{0}, max{0};
};

/// A convex hull's faces for the closed-form depth.
struct HullData {
    std::vector<Vec3> points;
    std::vector<int> triangles;  ///< three per triangle, outward winding
    std::vector<Vec4> planes;    ///< xyz outward normal, w offset: dot(n, p) = w on the face
};

struct ColliderState {
    Collider* collider = nullptr;
    BodyState* body = nullptr;  ///< owner, or nullptr for static geometry
    btCollisionShape* shape = nullptr;
    btCollisionObject* object = nullptr;  ///< own world object (static colliders and triggers); else in `body`
    int childIndex = -1;                  ///< position in the body's compound
    Pose shapeToObject;                   ///< the shape's pose in its collider object's frame (the centre)
    Vec3 scale{1};
    uint64_t stamp = 0;
    Vec3 halfExtents{0};  ///< box half sizes / capsule (radius, half segment, 0) / sphere (radius) after scale
    int capsuleAxis = 1;
    std::unique_ptr<TriangleData> triangles;
    bool convexHull = false;         ///< a convex mesh collider: `hull` holds its faces once asked for
    bool reducedHull = false;        ///< its hull keeps only the mesh's extreme points: rebuilt, never refreshed
    std::unique_ptr<HullData> hull;  ///< built on the first depth query after the points changed
    bool shapeDirty = false;         ///< its size or mesh changed: rebuilt (or its hull refreshed) at the next sync
    btStridingMeshInterface* meshInterface = nullptr;
    btTriangleInfoMap* edgeInfo = nullptr;
    bool inWorld = false;
    int layer = -1;              ///< the object's layer when its pairs were made
    uint64_t changedAtStep = 0;  ///< the step whose sync last moved or reshaped its own world object
    uint64_t boxedAtStep = 0;    ///< the step whose sync last set its own world object's box where it still stands
    uint64_t order = 0;          ///< when it joined the world: pairs are reported in this order, the same in every run
    size_t index = 0;            ///< place in the world's list as of the last full visit

    /// World pose of the shape.
    Pose ShapePose() const;
    ~ColliderState();
};

struct BodyState {
    RigidBody* body = nullptr;
    btRigidBody* rigid = nullptr;
    btCompoundShape* compound = nullptr;
    std::vector<ColliderState*> colliders;  ///< solid colliders in compound order
    Vec3 centre{0};                         ///< centre of mass in the body object's unscaled frame
    uint64_t stamp = 0;
    int depth = 0;
    Pose previous, current;                 ///< the object's pose after the last two steps
    Vec3 velocityBefore{0}, spinBefore{0};  ///< at the start of the last step: contacts report the approach
    bool interpolated = false;
    uint64_t interpolatedStamp = 0;
    bool restedAStep = false;   ///< a kinematic body: the last step found it still, awake, where it is now
    bool listedAwake = false;   ///< a kinematic body the next step visits as awake
    bool bulletListed = false;  ///< a kinematic body in Bullet's list of bodies that are not static
    bool dirty = true;
    int constraints = 0;  ///< Bullet constraints on it (hinges, configurable joints), which read its pose as they solve
    bool warnedNonFinite = false;  ///< a step left it non-finite, which is logged once
    uint64_t boxedAtStep = 0;      ///< the step whose sync last set its box in the broadphase where it still stands
    size_t index = 0;              ///< place in the world's list as of the last full visit
    ~BodyState();
};

struct JointState {
    Joint* joint = nullptr;
    btTypedConstraint* constraint = nullptr;
    BodyState* own = nullptr;
    BodyState* other = nullptr;
    Vec3 ownAnchor{0}, otherAnchor{0};  ///< relative to each centre of mass, for spring joints
    Vec3 lastForce{0};
    bool built = false;
    /// A spring's two bodies are on each other's lists of bodies not to collide with, from its build until it is
    /// taken apart (a hinge's constraint keeps that list itself).
    bool ignoring = false;
    bool framed = false;        ///< the frames below are set: rebuilding the constraint keeps its rest pose
    Pose ownFrame, otherFrame;  ///< in the joined objects' frames (the world's when not connected)
    ~JointState();
};

/// What a world object's user pointer holds, told by its user index.
inline constexpr int kBodyObject = 1;
inline constexpr int kColliderObject = 2;

/// The collider of a world object at a compound child index (ignored for single colliders).
ColliderState* ColliderAt(const btCollisionObject* object, int childIndex);
/// The rules `Physics::SetDefaultLayerCollisions` gave, kept across resets like any other setting of the game.
Physics::LayerMatrix& DefaultLayerRules();
/// Layers 0-31 at the default rules.
void ResetLayerMasks(uint32_t* masks);
/// The solver that hands flagged colliders' contacts to the contact hook before solving.
btConstraintSolver* NewContactHookSolver();
/// Material combining and internal-edge smoothing for every new contact point.
void InstallContactCallbacks();

inline Pose PoseOf(const Transform& transform) { return {transform.Position(), transform.Rotation()}; }

}  // namespace physics_detail

/// The physics world. Created when the first physics component needs it, never destroyed.
class PhysicsWorld {
public:
    static PhysicsWorld& Get() { return made_ ? *made_ : Make(); }
    /// Whether the world is made yet; `Get` makes it.
    static bool Made() { return made_ != nullptr; }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    /// The collider's shape changed; its pairs are forgotten so that a trigger reports its overlaps anew.
    void Rebuild(Collider& collider);
    /// The collider's size or mesh changed: rebuilt at the next sync, where a hull of as many points as before is
    /// updated in place instead (a car body's hull follows its dented mesh every frame).
    void MarkShapeChanged(Collider& collider);
    /// A joint's break force or torque changed: a frozen spring's old force may now break it.
    void BreakLimitsChanged() { liveJointsStale_ = true; }
    void Rebuild(Joint& joint);
    /// Which colliders belong to which body may have changed.
    void MarkStructureChanged() {
        structureChanged_ = true;
        everyColliderChanged_ = true;
    }
    /// The body's colliders or centre changed: its compound is rebuilt at the next sync.
    void MarkBodyChanged(physics_detail::BodyState& state) {
        state.dirty = true;
        bodiesChanged_ = true;
    }
    void ApplySettings(RigidBody& body);
    void ApplySettings(Joint& joint);

    void Step();
    /// Builds bodies and colliders added or changed since the last step, so that they can be read and pushed now.
    /// Every query asks first, so that nothing to build costs a few compares.
    void SyncStructure() {
        if (changedShapes_.empty() && StructureCurrent() && !bodiesChanged_ && !jointsPending_) return;
        BuildChangedStructure();
    }
    /// Which body each collider belongs to is as the scene has it now: no body, collider or parent changed since the
    /// last rebuild.
    bool StructureCurrent() const { return !structureChanged_ && treeStamp_ == Transform::TreeStamp(); }
    void SyncTransforms();
    /// Brings a body whose moves were left out of the world (`SyncBodyTransform`) in now, because something reads it;
    /// any other waits for the next sync, as it always has. Only a body without solid colliders may be left out, and
    /// most bodies read at every step have some: they are answered here.
    void Freshen(physics_detail::BodyState& state) {
        if (state.rigid && state.colliders.empty()) FreshenBare(state);
    }
    /// Whether queries walk the part of the broadphase that holds only still triggers; gives the setting before.
    bool SetQueriesSeeStillTriggers(bool see);
    /// Hands the callback each piece whose box in the broadphase meets the box, until it answers false; whether it did.
    bool AnyPieceInBox(Vec3 min, Vec3 max, btBroadphaseAabbCallback& callback);
    /// Drops every pair so that changed layer rules apply to all of them.
    void ForgetAllPairs();
    void Interpolate();
    void RestoreInterpolated();

    btDiscreteDynamicsWorld& World() { return *world_; }
    physics_detail::SplitBroadphase& Broadphase() { return *broadphase_; }
    static constexpr Vec3 kStartGravity{0, -9.81f, 0};  ///< m/s²; every new game starts with it
    Vec3 gravity = kStartGravity;
    uint32_t layerMasks[32];  ///< bit j of entry i: layer i meets layer j
    Event<std::vector<ModifiableContactPair>&> contactHook;
    const std::vector<physics_detail::ColliderState*>& Colliders() const { return colliders_; }

    static physics_detail::ColliderState* StateOf(const Collider& collider) { return collider.state_; }

    // Hooks of components, which only the world may call.
    static void SendTriggerEnter(Component& to, Collider& other) { to.OnTriggerEnter(other); }
    static void SendTriggerExit(Component& to, Collider& other) { to.OnTriggerExit(other); }
    static void SendContactEnter(Component& to, const Contact& contact) { to.OnContactEnter(contact); }
    static void SendContactStay(Component& to, const Contact& contact) { to.OnContactStay(contact); }
    static void SendContactExit(Component& to, const Contact& contact) { to.OnContactExit(contact); }
    static void SendJointBreak(Component& to, float force) { to.OnJointBreak(force); }
    /// Whether a component may override the trigger or contact call `hook` (one of Runtime::Hook).
    static bool MayHear(const Component& component, uint8_t hook) { return component.hooks_ & hook; }

    /// Builds the simulation afresh, at the default layer rules, once every object has gone (the loop's reset).
    void Restart();

private:
    /// Makes the world on the first `Get`; never destroyed: components may outlive static destruction.
    static PhysicsWorld& Make();
    static inline PhysicsWorld* made_ = nullptr;
    /// `Freshen` for a body without solid colliders: brought in if kinematic.
    void FreshenBare(physics_detail::BodyState& state);
    PhysicsWorld();
    void MakeBulletWorld();
    void RebuildStructure();
    /// What `SyncStructure` does when something changed.
    void BuildChangedStructure();
    /// Lists each body by its object, for the colliders on it and below it to find.
    void RefreshBodyOwners();
    void RefreshChangedShapes();
    void SyncEveryTransform();
    void Unmirror(Transform& owner, const physics_detail::BodyState* body,
                  const physics_detail::ColliderState* collider);
    /// A kinematic body with nothing solid on it and no constraint meets nothing and pulls on nothing: its moves are
    /// left out of the world (unless `unseen` is set) until something reads it, starts to move it or gives it a
    /// collider (a frozen net's node with its sphere out, a wheel's cap).
    void SyncBodyTransform(physics_detail::BodyState& state, bool unseen = false);
    void SyncColliderTransform(physics_detail::ColliderState& state);
    void BuildBody(physics_detail::BodyState& state);
    void PlaceCollider(physics_detail::ColliderState& state);
    void RemoveObject(physics_detail::ColliderState& state);
    void ApplySpringJoints(float step);
    /// Wakes a body; a kinematic one is then visited by the next step.
    void Wake(btRigidBody& rigid);
    void ClampSweptBodies(const std::vector<std::pair<physics_detail::BodyState*, Vec3>>& swept);
    void WriteBack();
    /// Puts a body whose step left it non-finite back at its last pose, at rest; that pose.
    physics_detail::Pose ResetNonFinite(physics_detail::BodyState& state);
    void CheckJointBreaks(float step);
    void DispatchEvents();
    void ForgetPairs(const physics_detail::ColliderState* state);
    void ChangeLayer(physics_detail::ColliderState& state);
    bool RefreshHull(physics_detail::ColliderState& state);
    void BuildJoint(physics_detail::JointState& state);
    /// Puts a spring's two bodies on each other's lists of bodies not to collide with, or takes them off again: at
    /// its build, when it says they do not collide, and whenever it is taken apart, before either body can go (the
    /// lists must never name a body that is gone, whose place a new one may take).
    void JoinedMeet(physics_detail::JointState& state, bool meet);
    void Rebuild(physics_detail::JointState& state);

    btDefaultCollisionConfiguration* configuration_ = nullptr;
    btCollisionDispatcher* dispatcher_ = nullptr;
    physics_detail::SplitBroadphase* broadphase_ = nullptr;
    btConstraintSolver* solver_ = nullptr;
    btDiscreteDynamicsWorld* world_ = nullptr;
    btOverlapFilterCallback* filter_ = nullptr;

    std::vector<physics_detail::ColliderState*> colliders_;
    std::vector<physics_detail::BodyState*> bodies_;  ///< parents before children after each rebuild
    /// The bodies forces move (simulated, not kinematic), in the order of `bodies_`: the step's own loops visit
    /// only these, so a forest of standing trees costs nothing there.
    std::vector<physics_detail::BodyState*> movingBodies_;
    bool movingBodiesStale_ = true;
    const std::vector<physics_detail::BodyState*>& MovingBodies();
    /// A body came, went, was rebuilt or set moving or still: which bodies move, and which joints pull on a body
    /// that moves, are looked at again.
    void BodiesMoveDifferently() { movingBodiesStale_ = liveJointsStale_ = true; }
    std::vector<physics_detail::JointState*> joints_;
    /// The joints the step's joint passes visit, in the order of `joints_`: the built ones, less the springs both
    /// of whose ends are held (a frozen net), which pull on nothing and so carry no force.
    std::vector<physics_detail::JointState*> liveJoints_;
    bool liveJointsStale_ = true;
    const std::vector<physics_detail::JointState*>& LiveJoints();
    bool structureChanged_ = true;
    bool everyColliderChanged_ = true;  ///< the next rebuild looks at every collider, not only the queued ones
    std::vector<physics_detail::ColliderState*> queuedColliders_;  ///< came or got a new shape since the last rebuild
    std::unordered_map<const Object*, physics_detail::BodyState*>
        bodyOwners_;                                         ///< the bodies by object, as of the last full rebuild
    std::vector<physics_detail::BodyState*> changedOwners_;  ///< rebuild scratch
    uint64_t treeStamp_ = 0;  ///< the scene tree as of the last rebuild: a change of parent may move a collider
    std::vector<physics_detail::ColliderState*> changedShapes_;  ///< refreshed at the next sync
    bool bodiesChanged_ = false;                                 ///< some body is dirty
    bool jointsPending_ = false;                                 ///< some joint is not built yet
    bool visitAll_ = true;  ///< the lists changed: the next transform sync visits everything
    /// What the world mirrors of each watched object, so that a sync visits only the objects that changed.
    struct Mirrored {
        physics_detail::BodyState* body = nullptr;
        std::vector<physics_detail::ColliderState*> colliders;
    };
    std::unordered_map<const Transform*, Mirrored> mirrored_;
    uint64_t mirrorChanges_ = 0;  ///< counts the changes to what is mirrored and to the lists' places
    std::vector<Transform*> changedObjects_;
    /// A sync's moved objects and what of them the world mirrors, in list order.
    struct SyncList {
        std::vector<Transform*> objects;
        uint64_t mirrorChanges = 0;
        std::vector<physics_detail::BodyState*> bodies;
        std::vector<physics_detail::ColliderState*> colliders;
    };
    /// A list at least this long (a moving car's pieces, at the first query of a step) is kept for the next sync
    /// that moved the same; shorter ones, between queries, are worked out each time.
    static constexpr size_t kRememberedSync = 16;
    SyncList rememberedSync_, freshSync_;
    // Lists each step fills afresh, kept so that a step allocates nothing.
    std::vector<std::pair<physics_detail::BodyState*, Vec3>> sweptScratch_;
    std::vector<physics_detail::BodyState*> writtenScratch_;
    std::vector<physics_detail::BodyState*> interpolatedBodies_;  ///< set between a frame's drawing and its end

    struct PairKey {
        const physics_detail::ColliderState* a;
        const physics_detail::ColliderState* b;
        uint64_t orderA, orderB;  ///< the colliders' joining order, by which pairs sort: addresses differ run to run
        bool operator<(const PairKey& other) const {
            return orderA != other.orderA ? orderA < other.orderA : orderB < other.orderB;
        }
        bool operator==(const PairKey& other) const { return orderA == other.orderA && orderB == other.orderB; }
    };
    struct PairRecord {
        PairKey key{};
        Ref<Collider> a, b;
        bool trigger = false;
        bool stayed = false;                 ///< it was a pair at the step before too
        bool forgotten = false;              ///< let go of while the step's calls were made: dropped once they are done
        uint64_t gathered = 0;               ///< the last step whose contacts had it
        Contact lastContactA, lastContactB;  ///< for the exit call
    };
    /// Every record made, at fixed places; a record of a pair that ended is kept for the next pair that begins,
    /// with the room its point lists had, so that a steady step allocates nothing.
    std::deque<PairRecord> pairStore_;
    std::vector<PairRecord*> spareRecords_;
    std::vector<PairRecord*> pairs_;     ///< the last step's pairs, by key
    std::vector<PairRecord*> gathered_;  ///< the step's pairs while they are gathered
    std::vector<PairRecord*> begun_;     ///< the pairs new in the step, while they are gathered
    std::vector<PairRecord*> ended_;     ///< the pairs of the step before that the step no longer has
    uint64_t dispatches_ = 0;
    /// The calls of a step are being made: the records they read stay where they are until they are done.
    bool delivering_ = false;
    bool forgottenWhileDelivering_ = false;
    /// This step's record of a pair, carried over from the last step or begun.
    PairRecord& GatherPair(physics_detail::ColliderState* a, physics_detail::ColliderState* b, bool trigger);
    enum class Kind { Enter, Stay, Exit };
    void Deliver(Kind kind, const PairRecord& record);
    /// Takes every pair out of the list, so that each begins anew.
    void DropAllPairs();
    friend struct PairCollector;
    friend class ContactHookSolver;
};

}  // namespace engine
