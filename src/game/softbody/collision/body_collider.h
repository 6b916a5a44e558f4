#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/single.h"
#include "game/softbody/clocks.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
class RigidBody;
struct ModifiableContactPair;
}  // namespace engine
class CollisionManager;
class softCollisionChecker;
class testModifyContacts;

/// Sets up the car body's hard collider: a convex hull of the soft collider's mesh that follows the body as it
/// deforms, with its contacts filtered by `testModifyContacts`. Can also show the hull.
class renderMeshCollider : public engine::Single<renderMeshCollider> {
public:
    engine::Ref<engine::MeshCollider> col;  ///< the car's soft collider, whose mesh the hull copies
    bool rend = false;                      ///< show the hull
    engine::Ref<engine::MeshRenderer> renderFilter;
    engine::Ref<testModifyContacts> contactModifier;

    void repair();

private:
    void OnCreate() override;
    void OnEnable() override;

    engine::Ref<engine::MeshCollider> hull_;
};

/// Filters the body hull's contacts: at speed those that face the direction of travel or do not come from below are
/// dropped, so that the soft body's node push takes those hits instead. Points get zero separation, except from the
/// ground under a car whose node push rests, so that the hull carries such a car on the ground rather than in it.
class testModifyContacts : public engine::Single<testModifyContacts> {
public:
    static constexpr float kFilterSpeed = 8;  ///< m/s above which contacts are filtered
    engine::Ref<engine::MeshCollider> col;
    engine::Ref<engine::RigidBody> rigid;
    engine::Vec3 vel{0};  ///< unit direction of the car's velocity
    engine::Vec3 tUp{0}, tRight{0};
    float magnitude = 0;  ///< m/s
    engine::Vec3 normCol{0};
    engine::Ref<softCollisionChecker> softChecker;
    engine::Ref<CollisionManager> collisionManager;

    void init();
    /// The last contact the hull kept from the side (not from below) since the last call, as its point and its
    /// normal into the car; false when there was none.
    bool TakeSideBlow(engine::Vec3& point, engine::Vec3& normal);
    void ModificationEvent(std::vector<engine::ModifiableContactPair>& pairs);
    /// The rule for one contact normal (pointing into the car), from the cached motion; ground the car slides on with
    /// its roof or side (`SlidesOnGround`) is kept at any speed.
    bool Ignores(engine::Vec3 normal, bool slidesOnGround = false) const;
    /// Whether the hull may drop a contact now, or from its next judgement of the car's speed on: while it does not,
    /// it stops whatever comes up against the car.
    bool MayDropContacts() const;
    /// Whether the node push is denting the car now: the car touches something and moves fast enough for it.
    bool NodesTakeTheBlow() const;
    /// The separation the solver is to see for a point handed over `separation` metres apart (negative: overlapping),
    /// with its `normal` pointing into the car.
    static float SolvedSeparation(float separation, engine::Vec3 normal, bool nodesTakeTheBlow);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    /// The car body's pose and direction of travel, which the contact handler judges by before each physics step.
    void CacheMotion();
    /// The car body's speed, which the contact handler judges by until the next call, every `kHullSpeedPeriod`.
    void JudgeSpeed();

    bool subscribed_ = false;
    softbody::ScenePeriods speedJudgements_{softbody::kHullSpeedPeriod};  ///< when the speed is judged
    bool sideBlow_ = false;
    engine::Vec3 sideBlowPoint_{0}, sideBlowNormal_{0};
};
