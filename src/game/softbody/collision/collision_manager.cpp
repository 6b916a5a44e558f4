/*
 * Gathers the nodes of the player's car into one global list, runs the timers of its collision
 * tick, and fits the tick period, the physics step and the reactions' divisor to the speed. Parts
 * and single nodes append to parallel lists as they register, so one index names the same node in
 * each of them. A car change calls `initAwake`, which stops the timers and empties most lists, and
 * then `initStart`, which restarts the timers and makes the next late frame repair the new car.
 * From then on a timer retunes the tick while every physics step recomputes the divisor; both
 * write `collisionForce`.
 */
#include "game/softbody/collision/collision_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/meter/survival_chance.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/tire_cap.h"
#include "game/hud/world/dynamic_collider.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/scenario_manager.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/save/player_progress.h"
#include "game/softbody/clocks.h"
#include "game/softbody/collision/simulate_single.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/collision/tick_rate.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/fast_node.h"
#include "packages/drive/car_controller.h"

using engine::Vec3;

using softbody::kCoarseStep;
using softbody::kFineStep;

void CollisionManager::OnCreate() {
    wheelsCPStartID.clear();
    // The performance mode starts from the config here; `FollowPerformanceMode` can switch it
    // later without touching the config.
    dynamicTickRate = config::EPM;
    gameplayManager::OnCarLoaded.Add(this, &CollisionManager::GameplayManager_OnCarLoaded);
}

void CollisionManager::OnDestroy() {
    gameplayManager::OnCarLoaded.Remove(this, &CollisionManager::GameplayManager_OnCarLoaded);
}

void CollisionManager::GameplayManager_OnCarLoaded(drive::CarController&) {
    // The first car and every changed car dent alike: the player's damage multiplier times the car's own factor.
    float player = 1;
    if (GameContext* context = GameContext::Instance.Get())
        player = context->PlayerProgress().CarDamageSettingsData.DamageMultiplier;
    std::shared_ptr<CarData> record = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(config::curcar));
    // Without a record only the player's multiplier counts, and the node radii's multiplier and
    // the view's target keep the values they had. With one, a player setting of 1.5 and a car
    // factor of 0.8 give 1.2.
    if (!record) {
        deformationMultiplyer = player;
        return;
    }
    _xrayMatTarget = record->LineNodesDistanceTarget;
    radiusesMultiplier = record->radiusesMultiplier;
    deformationMultiplyer = player * record->deformationMultiplyer;
}

void CollisionManager::SetPhysicsStepByMode() { engine::Time::SetPhysicsStep(config::EPM ? kCoarseStep : kFineStep); }

bool CollisionManager::SceneDisablesDynamicTick() const {
    const std::string& scene = engine::Scenes::Active().Name();
    return std::find(settings.dynamicTickRateDisabledScenes.begin(), settings.dynamicTickRateDisabledScenes.end(),
                     scene) != settings.dynamicTickRateDisabledScenes.end();
}

float CollisionManager::CarSpeed() const { return rigid ? glm::length(rigid->Velocity()) : 0; }

// Both the scene's start and a car change come through here, because the checker and the car body
// have to be fetched again for a new car. With no `gameplayManager` the body reference stays as it
// was.
void CollisionManager::SetUpTick() {
    collisionChecker = softCollisionChecker::instance;
    if (gameplayManager* driver = gameplayManager::instance.Get()) rigid = driver->CarBody();
    StartTimers();
}

void CollisionManager::StartTimers() {
    Every("fUpdate", 0, kCoarseStep, [this] { fUpdate(); });
    // Has to match the period `fUpdate` was just started with: `HoldFineTick` compares against it
    // to decide whether the tick needs retiming at all.
    latestInvokeTime = kCoarseStep;
    Every("DynamicCollisionTickChange", 0, softbody::kRetunePeriod, [this] { UpdateInvokeTime(); });
    Every("normalsUpdate", 0, softbody::kNormalsPeriod, [this] {
        // Normals are refreshed only at normal time and while the checker reports a penetration;
        // otherwise this timer does nothing.
        if (engine::Time::Scale() == 1 && collisionChecker && collisionChecker->penetrating) updAllNormals();
    });
}

void CollisionManager::CancelTimers() {
    Cancel("fUpdate");
    Cancel("DynamicCollisionTickChange");
    Cancel("normalsUpdate");
}

void CollisionManager::OnStart() {
    SetPhysicsStepByMode();
    dynamicCollisionForce = ForceFollowsSpeedHere(scenarioManager::instance.Get());
    SetUpTick();
}

bool CollisionManager::ForceFollowsSpeedHere(const scenarioManager* setPieces) {
    // A scene run by set-pieces keeps one force for its whole run unless it asks for the speed-driven one.
    return !setPieces || setPieces->useDynamicCollision;
}

void CollisionManager::OnFrame() {
    // The flag reads the other way round from its name: true means the first frame is over. The
    // physics step is therefore set by mode once more on the first frame and then left to the
    // retune.
    if (firstFrame) return;
    SetPhysicsStepByMode();
    firstFrame = true;
}

void CollisionManager::OnLateFrame() {
    if (!createdNodes) {
        // The first late frame of a car: every part has registered, so the repair puts all of it at the spawn.
        createdNodes = true;
        // `initStart` clears `createdNodes`, so this runs once per car. The flag is set before the
        // reset is called, and the node view, wanted by default, is switched off after it.
        if (resetButton* hub = resetButton::instance.Get()) hub->reset(resetButton::SpawnSource(changeCar_), true);
        visibleNodes = false;
    }
    FadeNodeView();
    // A rattle goes on after the car has come to rest, when the followers no longer draw by themselves: they are
    // told, or the meshes would keep the shake's offsets while the nodes have settled back.
    if (rattled_) {
        rattled_ = false;
        forceRedraw();
    }
}

void CollisionManager::OnPhysicsStep() { UpdateCollisionForce(); }

// ---------------------------------------------------------------- registration

void CollisionManager::GetCollisions(SimulateCloth& part) {
    allCloth.emplace_back(&part);
    // Taken before this part's nodes are appended, so it is the index of its first one: after a
    // part of 30 nodes the next starts at 30. `listIndex` is taken after the part itself was
    // appended, hence the minus one.
    int start = static_cast<int>(allControlPoints.size());
    int listIndex = static_cast<int>(allCloth.size()) - 1;
    if (part.kind == PartKind::hood) {
        haveAnyHood = true;
        hoodCPStardId = start;
        hoodIDlist = listIndex;
    }
    if (part.kind == PartKind::fenderFL) {
        haveAnyFender = true;
        LFenderCPStartId = start;
        LFenderIDlist = listIndex;
    }
    if (part.kind == PartKind::fenderFR) {
        haveAnyFender = true;
        RFenderCPStartId = start;
        RFenderIDlist = listIndex;
    }
    if (part.kind == PartKind::body) {
        bodyCPStartId = start;
        bodyCPCount = part.NodeCount();
        bodyIdlist = listIndex;
    }
    if (part.kind == PartKind::frontBumper) {
        haveFrontBumper = true;
        frontBumperCPStartId = start;
        frontBumperCPCount = part.NodeCount();
    }
    if (part.kind == PartKind::backBumper) {
        haveBackBumper = true;
        backBumperCPStartId = start;
        backBumperCPCount = part.NodeCount();
    }
    part.pointStartInColManager = start;
    for (int i = 0; i < part.NodeCount(); ++i) {
        engine::Transform* node = part.controlPoints[static_cast<size_t>(i)].Get();
        // A missing node is skipped before any list grows, which keeps the four lists below the
        // same length.
        if (!node) continue;
        // Each node gets a wrapper of its own, so that rattle offsets move the wrapper and not the node.
        engine::Object* parent = node->Parent();
        engine::Object& wrapper = engine::NewObject("cP" + std::to_string(i), parent);
        // With an identity pose under the node's old parent, the wrapper adds no movement of its
        // own until a rattle offsets it.
        wrapper.SetLocalPose(Vec3(0), engine::Quat(1, 0, 0, 0));
        static_cast<engine::Object*>(node)->SetParent(&wrapper);
        // These four lists are parallel: whatever adds a node must append to each of them, or
        // every later index points at the wrong radius, flag or wrapper.
        allControlPoints.emplace_back(node);
        offsetControlPoints.emplace_back(&wrapper);
        allControlPointsBlockForceList.push_back(false);
        radiuses.push_back(part.useInspectorSettings ? part.rangeNode : SimulateCloth::kNodeRadius);
    }
}

void CollisionManager::JoinDamageIndicator(indicatorDamage& indicator) { damageIndicator = &indicator; }
void CollisionManager::JoinSurvivalMeter(survivalChance& meter) { chanceSurvival = &meter; }

void CollisionManager::BlockForce(int first, int count) {
    // Indices outside the list are ignored, so with 100 nodes a call for 5 from 98 marks only 98
    // and 99. A range blocked before its nodes have registered has no effect, and marks last until
    // `initAwake` clears the list.
    for (int point = first; point < first + count; ++point)
        if (point >= 0 && static_cast<size_t>(point) < allControlPointsBlockForceList.size())
            allControlPointsBlockForceList[static_cast<size_t>(point)] = true;
}

void CollisionManager::SetFastNode(fastNode& follower) { allFastNodes.emplace_back(&follower); }
void CollisionManager::GetOpenable(engine::Object& box) { allOpenableBoxes.emplace_back(&box); }

void CollisionManager::ShowOpenables(bool shown) {
    openablesShown = shown;
    for (auto& box : allOpenableBoxes)
        if (box) box->SetActive(shown);
}
void CollisionManager::GetDoorJoint(doorJoint& joint) { allDoorJoint.emplace_back(&joint); }
void CollisionManager::GetTireCap(tireCap& cap) { allTireCap.emplace_back(&cap); }

void CollisionManager::GetEngineJoint(engine::MeshCollider* block) { engineCollider = block; }

const engine::MeshCollider* CollisionManager::EngineBlock() const { return engineCollider.Get(); }

void CollisionManager::GetCollisions(simulateSingle& single) {
    // A single is exactly one node, its own object, so the list's size before the append is its
    // index. The lists filled below are the same parallel ones a part's nodes go into.
    int index = static_cast<int>(allControlPoints.size());
    if (single.kind == PartKind::engine) {
        haveEngine = true;
        engineCPStartID = index;
    }
    if (single.kind == PartKind::radiator) {
        haveRadiator = true;
        radiatorCPStartID = index;
    }
    if (single.kind == PartKind::wheel) wheelsCPStartID.push_back(index);
    engine::Object& object = single.Owner();
    // A plate carried as a node of its own is not shown on the driven car.
    if (object.name.find("license") != std::string::npos) {
        // Only the object is deactivated; the plate still takes its place in the node lists below.
        licensePlate = &object;
        object.SetActive(false);
    }
    allControlPoints.emplace_back(&object);
    allControlPointsBlockForceList.push_back(false);
    radiuses.push_back(single.rangeNode);
    allSingle.emplace_back(&single);
    if (single.kind == PartKind::wheel) allWheels.emplace_back(&single);
    // The wrapper is made under the object's present parent, so this has to come before the object
    // is moved beneath the wrapper.
    engine::Object& wrapper = engine::NewObject("cP " + object.name, object.Parent());
    wrapper.SetLocalPose(Vec3(0), engine::Quat(1, 0, 0, 0));
    object.SetParent(&wrapper);
    offsetControlPoints.emplace_back(&wrapper);
}

// ---------------------------------------------------------------- car change and slow motion

void CollisionManager::initAwake() {
    wheelsCPStartID.clear();
    haveAnyFender = haveAnyHood = haveRadiator = haveEngine = haveFrontBumper = haveBackBumper = false;
    // Boxes and door joints are destroyed before their lists are cleared, since the lists are what
    // leads to them here. The joint's whole owner object goes, not just the joint.
    for (auto& box : allOpenableBoxes)
        if (box) engine::Destroy(*box);
    for (auto& joint : allDoorJoint)
        if (joint) engine::Destroy(joint->Owner());
    // No collision tick, retune or normals update may run on half-emptied lists; the timers stay
    // off until `initStart` sets them up again.
    CancelTimers();
    allOpenableBoxes.clear();
    openablesShown = false;  // a new car comes with its doors shut and their boxes hidden
    radiuses.clear();
    allFastNodes.clear();
    offsetControlPoints.clear();
    allControlPointsBlockForceList.clear();
    allCloth.clear();
    allSingle.clear();
    allDoorJoint.clear();
    allTireCap.clear();
    repairs_.DropTheCar();  // the world's pieces stay
    allControlPoints.clear();
    betweenAxles_.clear();
    ForgetLastContact(Vec3(0));  // the next car is made standing
}

void CollisionManager::ForgetLastContact(Vec3 velocity) {
    latestNormalCollision = latestPointCollision = Vec3(0);
    previousVelocity = velocity;
}

void CollisionManager::initStart(bool changedCar) {
    SetPhysicsStepByMode();
    // Only a starting value for the listed scenes: the retune timer started below sets the step by
    // its own rule afterwards.
    if (SceneDisablesDynamicTick()) engine::Time::SetPhysicsStep(kCoarseStep);
    SetUpTick();
    // The wheels are dropped here and not in `initAwake`, so a new car's wheels have to register
    // after this call to stay in the list.
    allWheels.clear();
    createdNodes = false;
    _debugGraphBuilt = false;
    viewBeams_.clear();
    viewNodes_.clear();
    xRayDistVal = 0;
    changeCar_ = changedCar;
}

void CollisionManager::onSlowMotion() {
    for (auto& part : allCloth)
        if (part) part->onSlowMotion();
}

void CollisionManager::offSlowMotion() {
    for (auto& part : allCloth)
        if (part) part->offSlowMotion();
}

void CollisionManager::updateClothVariables() {
    for (auto& held : allCloth) {
        SimulateCloth* part = held.Get();
        if (!part) continue;
        // Glass shares the body's stiffness setting; every other kind of part takes the one for
        // parts.
        bool stiff = part->kind == PartKind::body || part->kind == PartKind::glass;
        part->f1 = stiff ? settings.bodyF1 : settings.partsF1;
        part->reInvoke(settings.simulateClothTime);
        part->testOne = false;
    }
}

void CollisionManager::forceRedraw() {
    for (auto& follower : allFastNodes)
        if (follower) follower->forceRedraw();
}

void CollisionManager::updAllNormals() {
    for (auto& follower : allFastNodes)
        if (follower) follower->updNormals();
}

// ---------------------------------------------------------------- the tick and the forces

void CollisionManager::UpdateInvokeTime() {
    // Every scene's tick follows the speed, the scenes of `dynamicTickRateDisabledScenes` too: held at the coarse
    // tick there, with its reactions ten times as strong, the nodes moved a third of a metre between two pushes at
    // 60 km/h and went through a building's front, and a car at 100 km/h drove through a solid block.
    bool changed = engine::Time::Scale() == 1 ? RetuneBySpeed() : HoldFineTick();
    // The running timer is retimed if it can be; when `Retime` reports false, the tick is started
    // afresh with the new period. Nothing is touched while the period is unchanged.
    if (changed && !Retime("fUpdate", 0, latestInvokeTime))
        Every("fUpdate", 0, latestInvokeTime, [this] { fUpdate(); });
}

// Step and divisor are set together so that the reactions stay matched to the step; a step changed
// on its own would leave the divisor of the old one in force.
void CollisionManager::UsePhysicsStep(float step) {
    engine::Time::SetPhysicsStep(step);
    multiplierForceDynamic = StepForceDivisor(step);
}

bool CollisionManager::RetuneBySpeed() {
    // Back from slow motion, performance mode takes up the step it had.
    if (!dynamicTickRate) {
        // Outside performance mode the physics step is put back to the fine one on every call,
        // even when the speed has not moved enough to retune the tick.
        UsePhysicsStep(kFineStep);
    } else if (latestInvokeTimeSaveD) {
        latestInvokeTimeSaveD = false;
        UsePhysicsStep(latestInvokeTimeSave);
    }
    // Both speeds are added whatever their directions, as if the two met head-on: a car at 10 m/s
    // touching something that moves at 5 m/s is tuned for 15.
    float v = PressingSpeed() + CarSpeed();
    if (!TickSpeedMoved(latestInvokeTimeSpeed, v)) return false;
    // The reference moves only with an accepted retune, so a slow drift in speed adds up against
    // it instead of being lost call by call.
    latestInvokeTimeSpeed = v;
    // The value is a divisor, so this cap sets a lower limit on how strong the reactions are. It
    // is applied only at a retune.
    if (settings.scenarioDynamicCollision && collisionForce > settings.maxCollisionForce)
        collisionForce = settings.maxCollisionForce;
    latestInvokeTime = CollisionTickPeriod(v);
    // The collision tick follows the speed in both modes, but the physics step goes along with it
    // only in performance mode.
    UsePhysicsStep(dynamicTickRate ? latestInvokeTime : kFineStep);
    return true;
}

bool CollisionManager::HoldFineTick() {
    // The period is saved once, on the first call of a slow motion and before it is overwritten; a
    // second save would store the fine step itself.
    if (!latestInvokeTimeSaveD) {
        latestInvokeTimeSave = latestInvokeTime;
        latestInvokeTimeSaveD = true;
    }
    // An exact comparison is enough, because the value was assigned from this same constant.
    // Returning false keeps the tick from being retimed on every call of a long slow motion.
    if (latestInvokeTime == kFineStep) return false;
    // The next judgement at normal time compares against standstill rather than against the speed
    // from before the slow motion.
    latestInvokeTimeSpeed = 0;
    latestInvokeTime = kFineStep;
    UsePhysicsStep(kFineStep);
    return true;
}

float CollisionManager::PressingSpeed() const {
    float fastest = 0;
    if (collisionChecker)
        for (auto& moving : collisionChecker->penetrateDynamicColliders)
            if (moving) fastest = std::max(fastest, moving->speed);
    return fastest;
}

void CollisionManager::UpdateCollisionForce() {
    // When a set-piece holds the force, or the body or checker is missing, the divisor keeps its
    // last value.
    if (!dynamicCollisionForce || !rigid || !collisionChecker) return;
    // Dead colliders go first, because the low-speed case below asks whether any moving one is
    // left.
    collisionChecker->DropDeadColliders();
    float speed = CarSpeed() * engine::kKmhPerMetrePerSecond;
    float dt = engine::Time::Delta();
    // Up to 40 km/h (about 11 m/s) the divisor is fixed: 0.5 doubles the reactions, and 1 leaves
    // them as they are while a moving collider is caught. Resetting `latestCollisionForce` to 1
    // ends any decay still running.
    if (speed <= 40) {
        latestCollisionForce = 1;
        collisionForce = collisionChecker->penetrateDynamicColliders.empty() ? 0.5f : 1.0f;
        return;
    }
    float taken = 1;
    // Above 40 km/h a raised divisor sinks by 1 per second instead of dropping at once: 1.7 is
    // down to 1.2 after half a second.
    if (latestCollisionForce > 1) {
        latestCollisionForce -= dt;
        taken = latestCollisionForce;
    }
    collisionForce = taken;
    if (speed > 130) {
        // Faster cars get weaker reactions: 160 km/h gives 1.8. A rise is taken at once, and at a
        // steady speed this undoes the small decrease made above on each step. The limit of 10
        // applies to the divisor, not to the remembered value.
        float b = speed / 200 + 1;
        if (b >= latestCollisionForce) {
            latestCollisionForce = b;
            collisionForce = std::min(b, 10.0f);
        } else {
            // Comes on top of the decrease above, so the divisor falls by 4 per second here.
            // Braking from 200 to 140 km/h, it goes from 2 to 1.7 in about 0.075 s once the lower
            // speed is reached.
            latestCollisionForce -= 3 * dt;
            collisionForce = latestCollisionForce;
        }
    }
}
