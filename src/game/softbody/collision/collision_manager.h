#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/single.h"
#include "game/damage/part_kind.h"
#include "game/damage/repairable.h"
#include "game/softbody/collision/collision_settings.h"
#include "game/softbody/collision/crash_blow.h"
#include "game/softbody/collision/node_clearance.h"

namespace engine {
class Collider;
class MeshCollider;
class Object;
class RigidBody;
class Transform;
}  // namespace engine
namespace drive {
class CarController;
}  // namespace drive
class SimulateCloth;
class simulateSingle;
class fastNode;
class softCollisionChecker;
class survivalChance;
class indicatorDamage;
class doorJoint;
class tireCap;
class scenarioManager;
class OctreeCollisionPath;

/// Drives the player car's soft body against the world. Every node-carrying part registers its nodes here, so that
/// one global list of nodes (control points) exists, each with a collision radius, a wrapper transform and a
/// force-block flag. A repeating collision tick pushes the nodes out of the colliders the car's penetration volume
/// has caught and pushes the car body back; a second timer adapts the tick period and the physics step to the speed.
class CollisionManager : public engine::Single<CollisionManager> {
public:
    /// An impact, with its force in newtons.
    static inline engine::Event<float> OnColision;
    /// The same impact: where the car was last touched, the change of its momentum (kg m/s) and the direction its
    /// velocity changed in (zero for a change too small to have one).
    static inline engine::Event<engine::Vec3, engine::Vec3, engine::Vec3> OnColisionInfo;

    CollisionSettings settings;
    /// Developer switches: push the nodes against the baked octrees of the meshes the car is inside of instead of
    /// through the physics engine, and do it in the compute kernel where one runs.
    bool useLightoCollision = false;
    bool useGPUComputing = false;
    /// The colliders marked by `IAC` and `ISC` components, by id.
    std::vector<uint32_t> IACIDs, ISCIDs;

    // What the rest of the game reads of the run-time state.
    const std::vector<engine::Ref<SimulateCloth>>& Parts() const { return allCloth; }
    const std::vector<engine::Ref<simulateSingle>>& Singles() const { return allSingle; }
    const std::vector<engine::Ref<doorJoint>>& DoorJoints() const { return allDoorJoint; }
    const std::vector<engine::Ref<tireCap>>& TireCaps() const { return allTireCap; }
    /// The global node list, and the wrapper "cP<i>" of each node beside it.
    const std::vector<engine::Ref<engine::Transform>>& ControlPoints() const { return allControlPoints; }
    const std::vector<engine::Ref<engine::Transform>>& NodeWrappers() const { return offsetControlPoints; }
    /// Per node of the global list: true when the node pushes no force into the car.
    const std::vector<bool>& ForceBlocked() const { return allControlPointsBlockForceList; }
    /// Where a part's nodes lie in the global list.
    struct NodeRange {
        bool registered = false;
        int start = 0, count = 0;
    };
    NodeRange FrontBumperNodes() const { return {haveFrontBumper, frontBumperCPStartId, frontBumperCPCount}; }
    NodeRange BackBumperNodes() const { return {haveBackBumper, backBumperCPStartId, backBumperCPCount}; }
    softCollisionChecker* Checker() const { return collisionChecker.Get(); }
    indicatorDamage* DamageIndicator() const { return damageIndicator.Get(); }
    survivalChance* SurvivalMeter() const { return chanceSurvival.Get(); }
    bool OpenablesShown() const { return openablesShown; }
    /// The node and beam view is wanted, and how far it has faded in (0 .. `XRayTarget`).
    bool NodeViewShown() const { return visibleNodes; }
    float XRayFade() const { return xRayDistVal; }
    float XRayTarget() const { return _xrayMatTarget; }
    /// The divisor of all reaction forces now.
    float CollisionForce() const { return collisionForce; }
    /// How far a push moves a node per metre of depth: the player's damage setting times the car's own factor.
    float DeformationMultiplier() const { return deformationMultiplyer; }
    /// The last accepted contact lay above the car body (as of the last impact check).
    bool CollisionAboveCar() const { return isCollisionAboveCar; }
    /// The node push rests this tick: the car is nearly still, or slow and on its roof.
    bool NodePushRests() const { return cantDown; }
    /// The crash effects (sound, rattle, airbags, scratches) may fire at the next impact.
    bool EffectGateOpen() const { return canPlaySfx; }

    // What the rest of the game changes, each by what it means.
    void JoinDamageIndicator(indicatorDamage& indicator);
    void JoinSurvivalMeter(survivalChance& meter);
    /// The nodes `first` .. `first + count - 1` of the global list push no force into the car any more.
    void BlockForce(int first, int count);
    /// The performance mode: the physics step follows the collision tick.
    void FollowPerformanceMode(bool on) { dynamicTickRate = on; }
    /// The reactions' divisor follows the speed on every physics step, or a set-piece holds it for a run.
    bool ForceFollowsSpeed() const { return dynamicCollisionForce; }
    void LetForceFollowSpeed(bool follows) { dynamicCollisionForce = follows; }
    void UseCollisionForce(float divisor) { collisionForce = divisor; }
    /// Whether the divisor follows the speed in a scene with these set-pieces (none: a free-driving map), as the
    /// manager decides at the scene's start.
    static bool ForceFollowsSpeedHere(const scenarioManager* setPieces);
    /// Shuts the crash effects until the gate re-arms: as it stands, or for `seconds` of real time.
    void CloseEffectGate() { canPlaySfx = false; }
    void CloseEffectGateFor(float seconds);
    /// A velocity the car was given from outside (a launch, a replayed pose) is no impact at the next check.
    void AcceptVelocity(engine::Vec3 velocity) { previousVelocity = velocity; }
    /// The contact an impact's rattle and scratches start from: a point on the collider and its normal out of it.
    void RecordContact(engine::Vec3 point, engine::Vec3 normal);
    /// Whether the node push rests, as the collision tick decides from the car's speed and attitude.
    void RestNodePush(bool rests) { cantDown = rests; }

    // Registration, from the parts' start steps.
    void GetCollisions(SimulateCloth& part);
    void GetCollisions(simulateSingle& single);
    void SetFastNode(fastNode& follower);
    void GetOpenable(engine::Object& box);
    /// Shows or hides every box that opens a door or the hood, those of parts made later too.
    void enableAllOpenables() { ShowOpenables(true); }
    void disableAllOpenables() { ShowOpenables(false); }
    void ShowOpenables(bool shown);
    void GetDoorJoint(doorJoint& joint);
    void GetTireCap(tireCap& cap);
    /// The engine block the hood's nodes are kept out of, so a crushed hood folds over it instead of through it.
    void GetEngineJoint(engine::MeshCollider* block);
    const engine::MeshCollider* EngineBlock() const;
    /// Whatever the car can damage joins the whole repair here (`Repairable::JoinRepair`).
    void JoinRepair(Repairable& piece) { repairs_.Join(piece); }
    const RepairList& Repairs() const { return repairs_; }

    /// The two halves of a car change: before the new car is loaded, and right after.
    void initAwake();
    void initStart(bool changedCar);
    void onSlowMotion();
    void offSlowMotion();
    /// For the developer controls: every part takes the settings' stiffness (one for body and glass, one for the
    /// rest) and solve period, its solver refilled at its next solve.
    void updateClothVariables();
    void forceRedraw();
    void updAllNormals();

    /// The collision tick: impact detection and the node push.
    void fUpdate();
    /// Tests and pushes one node (global index).
    void meshCollisionConstraints(int node);
    /// Applies the tick's node reactions to the car body, scaled so that together they can at most stop the car.
    void ApplyReactions();
    /// The depth of a sphere in `target`: the contact point on its surface and the normal out of it.
    static bool CheckSphereExtra(const engine::Collider& target, engine::Vec3 centre, float radius,
                                 engine::Vec3& normal, engine::Vec3& point);
    /// Whether the node push takes a contact with the caught collider `colliderIndex`, of `normal` out of it at
    /// `point`: what moves, what the car moves into, and what does not lie under the car, unless it is ground the car
    /// slides on with its roof or side (`SlidesOnGround`).
    bool isAvaibleCollision(int colliderIndex, engine::Vec3 normal, engine::Vec3 point) const;
    /// How hard the car's velocity changed since the last tick; above the threshold, an impact.
    void checkInertion();
    /// Every node shivers outward from the last contact point, near ones first and most.
    void ApplyRattle();
    /// Restores the whole car and everything its soft body touched, step by step (`RepairStep`).
    void repairAll();
    /// A respawn's repair: the whole repair, then the glass.
    void RepairRespawned();
    /// The node and beam view: toggle, show, hide.
    void clickShowNodes();
    void clickShowNodesOn();
    void clickHideNodes();
    void EnsureDebugGraph();
    /// Every 0.002 s: adapts the collision tick and the physics step to the speed.
    void UpdateInvokeTime();

private:
    friend class OctreeCollisionPath;
    /// The collision tick's push against octrees, while `useLightoCollision` is on.
    void AlternativeTick();
    std::shared_ptr<OctreeCollisionPath> alternativePath_;

    // Registered parts, in registration order.
    std::vector<engine::Ref<SimulateCloth>> allCloth;
    std::vector<engine::Ref<simulateSingle>> allSingle;
    std::vector<engine::Ref<simulateSingle>> allWheels;
    std::vector<engine::Ref<fastNode>> allFastNodes;
    std::vector<engine::Ref<engine::Object>> allOpenableBoxes;
    bool openablesShown = false;  ///< the features panel shows the boxes that open doors and hood; off at a car change
    std::vector<engine::Ref<doorJoint>> allDoorJoint;  ///< freed at every impact
    /// An impact's marks at the last contact: the paint scraped, and sparks thrown where the car allows them.
    void ScrapeAndSpark(engine::Vec3 velocityChange);
    std::vector<engine::Ref<tireCap>> allTireCap;  ///< each wheel node finds its cap here

    // The global node list and what is kept per node, in parallel.
    std::vector<engine::Ref<engine::Transform>> allControlPoints;
    std::vector<engine::Ref<engine::Transform>> offsetControlPoints;  ///< the wrapper "cP<i>" of each node
    std::vector<float> radiuses;                                      ///< metres
    std::vector<bool> allControlPointsBlockForceList;                 ///< true: the node pushes no force into the car
    float radiusesMultiplier = 1;

    // Where each part's nodes start in the global list.
    int hoodCPStardId = 0, hoodIDlist = 0;
    int bodyCPStartId = 0, bodyIdlist = 0, bodyCPCount = 0;
    bool haveAnyFender = false, haveAnyHood = false;
    int LFenderCPStartId = 0, LFenderIDlist = 0, RFenderCPStartId = 0, RFenderIDlist = 0;
    bool haveFrontBumper = false, haveBackBumper = false;
    int frontBumperCPStartId = 0, backBumperCPStartId = 0;
    int frontBumperCPCount = 0, backBumperCPCount = 0;  ///< a hit on one of these nodes marks its bumper
    bool haveEngine = false, haveRadiator = false;
    int engineCPStartID = 0, radiatorCPStartID = 0;
    std::vector<int> wheelsCPStartID;
    engine::Ref<engine::Object> licensePlate;  ///< a single node named for the plate, hidden at registration

    // The node push.
    engine::Ref<softCollisionChecker> collisionChecker;
    engine::Ref<engine::RigidBody> rigid;
    float deformationMultiplyer = 1;
    float additionMagnitudeOne = 0, curSpeedOne = 0;
    float upDot = 0;
    bool cantDown = false;
    engine::Ref<engine::MeshCollider> engineCollider;
    engine::Vec3 latestNormalCollision{0}, latestPointCollision{0};
    /// A changed or respawned car keeps no contact of the car before it, and moves at `velocity` as far as the next
    /// impact check knows: a knock of its own (a drop onto its wheels, a launch) is judged as one with no contact
    /// near it, not as a crash at the wreck's wall.
    void ForgetLastContact(engine::Vec3 velocity);
    bool isCollisionAboveCar = false;
    bool canPlaySfx = true;
    float canPlaySfxTime = 0;
    double sfxClock = -1;  ///< unscaled time of the last tick, for the effect gate

    // Impacts.
    engine::Ref<survivalChance> chanceSurvival;
    engine::Ref<indicatorDamage> damageIndicator;
    engine::Vec3 previousVelocity{0};
    engine::Vec3 displaceRattle{0, 0.05f, 0};
    float strongRattle = 1;
    float health = 1;
    int wheelsCount = 0;

    // The node and beam view.
    bool visibleNodes = true;  ///< the view is wanted; false after the first late frame of a car
    float xRayDistVal = 0;     ///< how far the view has faded in, 0 .. `_xrayMatTarget`
    float _xrayMatTarget = 10;
    bool _debugGraphBuilt = false;

    // The tick and the forces.
    float collisionForce = 1;          ///< divisor of all reaction forces
    float multiplierForceDynamic = 1;  ///< second divisor: physics step / 0.002 s
    bool dynamicTickRate = false;      ///< performance mode: the physics step follows the speed
    bool dynamicCollisionForce =
        false;  ///< the force follows the speed (set at the scene's start); a set-piece may hold it
    float latestCollisionForce = 0;
    float latestInvokeTime = 0.02f;
    float latestInvokeTimeSave = 0;
    bool latestInvokeTimeSaveD = false;
    float latestInvokeTimeSpeed = 0;
    bool firstFrame = false;
    bool createdNodes = false;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    void SetUpTick();
    void StartTimers();
    void CancelTimers();
    void SetPhysicsStepByMode();
    /// The retune's steps: by the speed at normal time, or the fine tick held through slow motion. True when the
    /// collision tick's period changed.
    bool RetuneBySpeed();
    bool HoldFineTick();
    /// Sets the physics step and the reaction forces' divisor that goes with it.
    void UsePhysicsStep(float step);
    /// The speed of the fastest moving thing the car is inside of, m/s.
    float PressingSpeed() const;
    /// The node push's steps for one node: a caught collider gone, the bounds pre-test, the push out of one
    /// collider with its reaction, the node's move (a push wave for hood and fenders, and the damage marks), and
    /// the hood's keep-out from the engine block. `MoveNode` says whether the node is a wheel's.
    void ForgetCaught(size_t k);
    bool NearCaught(const engine::Collider& collider, size_t k, engine::Vec3 position) const;
    void PushOutOf(const engine::Collider& collider, size_t k, int i, engine::Transform& node);
    bool MoveNode(int index, engine::Transform& node, engine::Vec3 push);
    void KeepHoodOffEngine(int i, engine::Transform& node);
    /// Takes the blow the body hull took from the side (not from below) since the last tick, if any, as the car's
    /// last contact.
    void TakeHullBlow();
    /// The dent of that blow where no node met anything this tick, by how much it slowed the car's approach since
    /// `lastVelocity`, the car's velocity at the last tick.
    void DentUnderHull(engine::Vec3 lastVelocity);
    /// The normal lies mostly along the car's right axis.
    bool AcrossTheCar(engine::Vec3 normal) const;
    /// The node's contact is a side blow the cabin's sides stiffen: the car moving across into it, between the axles.
    bool SideBlow(int index, engine::Vec3 normal);
    /// The node stood between the front and the rear wheels' nodes when the car's nodes were first judged: the
    /// cabin's sides, whose sill, pillars and door beams stiffen a side hit.
    bool BetweenAxles(int index);
    /// The node is a wheel's, the engine's or the radiator's rather than a part's.
    bool IsSingleNode(int index) const;
    void UpdateCollisionForce();
    void MarkPart(DamageMark part, int level);
    bool SceneDisablesDynamicTick() const;
    float CarSpeed() const;
    void GameplayManager_OnCarLoaded(drive::CarController& car);
    engine::Routine RattleNode(float delay, int node);
    void FadeNodeView();
    void DrawNodeView(float alpha);

    /// Every beam of every part as its two nodes, and every node, for the view.
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>> viewBeams_;
    std::vector<engine::Ref<engine::Transform>> viewNodes_;

    bool changeCar_ = false;
    RepairList repairs_;
    std::vector<std::pair<engine::Vec3, engine::Vec3>> reactions_;  ///< this tick's (force, world point) per node
    /// Each penetrated collider's world bounds this tick, beside `collisionChecker->penetrateMeshes`: they stand
    /// still while the nodes are pushed.
    std::vector<std::pair<engine::Vec3, engine::Vec3>> meshBounds_;
    NodeClearance clearance_;  ///< the nodes clear of each penetrated triangle mesh this tick
    CrashBlow blow_;           ///< the impacts of the blow the car is taking, for the airbags
    bool rattled_ = false;     ///< a rattle moved nodes this frame
    int nodeContacts_ = 0;     ///< the node contacts this tick accepted
    /// The engine block's world bounds, taken once a tick while the nodes are pushed (it stands still meanwhile):
    /// a hood node whose sphere stays clear of them cannot touch the block.
    std::optional<std::pair<engine::Vec3, engine::Vec3>> engineBounds_;
    struct HullBlow {
        bool taken = false;
        engine::Vec3 point{0}, normal{0};  ///< where, and its normal into the car
    } hullBlow_;                           ///< the blow the body hull took from the side since the last tick
    std::vector<char> betweenAxles_;       ///< per node, see `BetweenAxles`; judged again when the node list changes
};
