#include "game/softbody/collision/collision_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/engine_joint.h"
#include "game/damage/parts/tire_cap.h"
#include "game/hud/world/dynamic_collider.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/save/player_progress.h"
#include "game/softbody/collision/simulate_single.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/fast_node.h"
#include "game/softbody/springs/spring_softness.h"
#include "game/world/metal/simulate_metal.h"
#include "game/world/mud/simulate_dirt.h"
#include "game/world/trees/trees_manager.h"
#include "packages/drive/car_controller.h"

using engine::Vec3;

static constexpr float kFineStep = 0.002f;   ///< seconds: the physics step without performance mode
static constexpr float kCoarseStep = 0.02f;  ///< seconds: the physics step of performance mode at rest

void CollisionManager::OnCreate() {
    wheelsCPStartID.clear();
    maxDepth = 2;
    useAABBTest = true;
    coefVel = -50000;
    minVel = 3;
    coefVel2 = 50000;
    dynamicTickRate = config::EPM;
    instance = this;
    gameplayManager::OnCarLoaded.Add(this, &CollisionManager::GameplayManager_OnCarLoaded);
}

void CollisionManager::OnDestroy() {
    gameplayManager::OnCarLoaded.Remove(this, &CollisionManager::GameplayManager_OnCarLoaded);
    if (instance == this) instance = nullptr;
}

void CollisionManager::GameplayManager_OnCarLoaded(drive::CarController&) {
    // The first car and every changed car dent alike: the player's damage multiplier times the car's own factor.
    float player = 1;
    if (GameContext* context = GameContext::Instance.Get())
        player = context->PlayerProgress().CarDamageSettingsData.DamageMultiplier;
    std::shared_ptr<CarData> record = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(config::curcar));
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
    return std::find(_dynamicTickRateDisabledScenes.begin(), _dynamicTickRateDisabledScenes.end(), scene) !=
           _dynamicTickRateDisabledScenes.end();
}

float CollisionManager::CarSpeed() const { return rigid ? glm::length(rigid->Velocity()) : 0; }

void CollisionManager::SetUpTick() {
    collisionChecker = softCollisionChecker::instance;
    if (gameplayManager* driver = gameplayManager::instance.Get()) rigid = driver->CarBody();
    StartTimers();
}

void CollisionManager::StartTimers() {
    Every("fUpdate", 0, 0.02f, [this] { fUpdate(); });
    latestInvokeTime = 0.02f;
    Every("DynamicCollisionTickChange", 0, kFineStep, [this] { UpdateInvokeTime(); });
    Every("normalsUpdate", 0, 0.1f, [this] {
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
    dynamicCollisionForce = true;  // no scripted scenario asks otherwise
    speedRatteTest = 25;
    delaySpeed = 25;
    impulseDistConst = 0.8f;
    forceThresholdInertion = 500000;
    coefVel = -50000;
    SetUpTick();
}

void CollisionManager::OnFrame() {
    if (firstFrame) return;
    SetPhysicsStepByMode();
    firstFrame = true;
}

void CollisionManager::OnLateFrame() {
    if (!createdNodes) {
        // The first late frame of a car: every part has registered, so the repair puts all of it at the spawn.
        createdNodes = true;
        if (resetButton* hub = resetButton::instance.Get())
            hub->reset(changeCar_ ? resetButton::InterstitialSource::car_selection
                                  : resetButton::InterstitialSource::main_to_map,
                       true);
        visibleNodes = false;
    }
    FadeNodeView();
}

void CollisionManager::OnPhysicsStep() { UpdateCollisionForce(); }

// ---------------------------------------------------------------- registration

void CollisionManager::GetCollisions(SimulateCloth& part) {
    allCloth.emplace_back(&part);
    int start = static_cast<int>(allControlPoints.size());
    int listIndex = static_cast<int>(allCloth.size()) - 1;
    if (part.isHood) {
        haveAnyHood = true;
        hoodCPStardId = start;
        hoodIDlist = listIndex;
    }
    if (part.isLFender) {
        haveAnyFender = true;
        LFenderCPStartId = start;
        LFenderIDlist = listIndex;
    }
    if (part.isRFender) {
        haveAnyFender = true;
        RFenderCPStartId = start;
        RFenderIDlist = listIndex;
    }
    if (part.isBody) {
        bodyCPStartId = start;
        bodyCPCount = part.NodeCount();
        bodyIdlist = listIndex;
    }
    if (part.isFrontBumper) {
        haveFrontBumper = true;
        frontBumperCPStartId = start;
        frontBumperCPCount = part.NodeCount();
    }
    if (part.isBackBumper) {
        haveBackBumper = true;
        backBumperCPStartId = start;
        backBumperCPCount = part.NodeCount();
    }
    part.pointStartInColManager = start;
    for (int i = 0; i < part.NodeCount(); ++i) {
        engine::Transform* node = part.controlPoints[static_cast<size_t>(i)].Get();
        if (!node) continue;
        // Each node gets a wrapper of its own, so that rattle offsets move the wrapper and not the node.
        engine::Object* parent = node->Parent();
        engine::Object& wrapper = engine::NewObject("cP" + std::to_string(i), parent);
        wrapper.SetLocalPose(Vec3(0), engine::Quat(1, 0, 0, 0));
        static_cast<engine::Object*>(node)->SetParent(&wrapper);
        allControlPoints.emplace_back(node);
        offsetControlPoints.emplace_back(&wrapper);
        allControlPointsBlockForceList.push_back(false);
        radiuses.push_back(part.useInspectorSettings ? part.rangeNode : SimulateCloth::kNodeRadius);
    }
}

void CollisionManager::SetFastNode(fastNode& follower) { allFastNodes.emplace_back(&follower); }
void CollisionManager::GetOpenable(engine::Object& box) { allOpenableBoxes.emplace_back(&box); }

void CollisionManager::ShowOpenables(bool shown) {
    openablesShown = shown;
    for (auto& box : allOpenableBoxes)
        if (box) box->SetActive(shown);
}
void CollisionManager::GetDoorJoint(doorJoint& joint) { allDoorJoint.emplace_back(&joint); }
void CollisionManager::GetEngineJoint(engineJoint& joint) { allEngineJoint.emplace_back(&joint); }
void CollisionManager::GetTireCap(tireCap& cap) { allTireCap.emplace_back(&cap); }
void CollisionManager::GetSpringSoftness(springSoftness& net) { allSpringSoftness.emplace_back(&net); }
void CollisionManager::GetCollisions(simulateDirt& mud) { allDirt.emplace_back(&mud); }
void CollisionManager::GetCollisions(simulateMetal& metal) { allMetal.emplace_back(&metal); }
void CollisionManager::GetTrees(treesManager& forest) { allTrees.emplace_back(&forest); }

void CollisionManager::GetCollisions(simulateSingle& single) {
    int index = static_cast<int>(allControlPoints.size());
    if (single.isEngine) {
        haveEngine = true;
        engineCPStartID = index;
    }
    if (single.isRadiator) {
        haveRadiator = true;
        radiatorCPStartID = index;
    }
    if (single.isWheel) wheelsCPStartID.push_back(index);
    engine::Object& object = single.Owner();
    if (object.name.find("license") != std::string::npos) {
        licensePlate = &object;
        object.SetActive(false);
    }
    allControlPoints.emplace_back(&object);
    allControlPointsBlockForceList.push_back(false);
    radiuses.push_back(single.rangeNode);
    allSingle.emplace_back(&single);
    if (single.isWheel) allWheels.emplace_back(&single);
    engine::Object& wrapper = engine::NewObject("cP " + object.name, object.Parent());
    wrapper.SetLocalPose(Vec3(0), engine::Quat(1, 0, 0, 0));
    object.SetParent(&wrapper);
    offsetControlPoints.emplace_back(&wrapper);
}

// ---------------------------------------------------------------- car change and slow motion

void CollisionManager::initAwake() {
    wheelsCPStartID.clear();
    haveAnyFender = haveAnyHood = haveRadiator = haveEngine = haveFrontBumper = haveBackBumper = false;
    for (auto& box : allOpenableBoxes)
        if (box) engine::Destroy(*box);
    for (auto& joint : allDoorJoint)
        if (joint) engine::Destroy(joint->Owner());
    CancelTimers();
    useAABBTest = true;
    coefVel = -50000;
    minVel = 3;
    coefVel2 = 50000;
    allOpenableBoxes.clear();
    openablesShown = false;  // a new car comes with its doors shut and their boxes hidden
    radiuses.clear();
    allFastNodes.clear();
    offsetControlPoints.clear();
    allControlPointsBlockForceList.clear();
    allCloth.clear();
    allSingle.clear();
    allDoorJoint.clear();
    allEngineJoint.clear();
    allTireCap.clear();
    allSpringSoftness.clear();
    allControlPoints.clear();
    instance = this;
}

void CollisionManager::initStart(bool changedCar) {
    SetPhysicsStepByMode();
    if (SceneDisablesDynamicTick()) engine::Time::SetPhysicsStep(kCoarseStep);
    coefVel = -50000;
    SetUpTick();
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
    for (auto& part : allCloth) {
        if (!part) continue;
        part->f1 = part->isBody || part->isGlass ? bodyF1 : partsF1;
        part->reInvoke(simulateClothTime);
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
    bool disabledHere = SceneDisablesDynamicTick();
    if (engine::Time::Scale() == 1 || disabledHere) {
        if (!dynamicTickRate) {
            engine::Time::SetPhysicsStep(kFineStep);
            multiplierForceDynamic = 1;
        } else if (latestInvokeTimeSaveD) {
            engine::Time::SetPhysicsStep(latestInvokeTimeSave);
            latestInvokeTimeSaveD = false;
            multiplierForceDynamic = latestInvokeTimeSave / kFineStep;
        }
        float v = 0;
        if (collisionChecker)
            for (auto& moving : collisionChecker->penetrateDynamicColliders)
                if (moving) v = std::max(v, moving->speed);
        if (disabledHere) {
            multiplierForceDynamic = 10;
            return;
        }
        v += CarSpeed();
        if (std::fabs(latestInvokeTimeSpeed - v) <= 5) return;
        latestInvokeTimeSpeed = v;
        if (scenarioDynamicCollision && collisionForce > maxCollisionForce) collisionForce = maxCollisionForce;
        float t = std::clamp(1000 / v / 7000, kFineStep, kCoarseStep);
        latestInvokeTime = t;
        if (dynamicTickRate) {
            engine::Time::SetPhysicsStep(t);
            multiplierForceDynamic = t / kFineStep;
        } else {
            engine::Time::SetPhysicsStep(kFineStep);
            multiplierForceDynamic = 1;
        }
    } else {
        if (!latestInvokeTimeSaveD) {
            latestInvokeTimeSave = latestInvokeTime;
            latestInvokeTimeSaveD = true;
        }
        if (latestInvokeTime == kFineStep) return;
        latestInvokeTimeSpeed = 0;
        latestInvokeTime = kFineStep;
        engine::Time::SetPhysicsStep(kFineStep);
        multiplierForceDynamic = 1;
    }
    if (!Retime("fUpdate", 0, latestInvokeTime)) Every("fUpdate", 0, latestInvokeTime, [this] { fUpdate(); });
}

void CollisionManager::UpdateCollisionForce() {
    if (!dynamicCollisionForce || !rigid || !collisionChecker) return;
    collisionChecker->DropDeadColliders();
    float speed = CarSpeed() * engine::kKmhPerMetrePerSecond;
    float dt = engine::Time::Delta();
    if (speed <= 40) {
        latestCollisionForce = 1;
        collisionForce = collisionChecker->penetrateDynamicColliders.empty() ? 0.5f : 1.0f;
        return;
    }
    float taken = 1;
    if (latestCollisionForce > 1) {
        latestCollisionForce -= dt;
        taken = latestCollisionForce;
    }
    collisionForce = taken;
    if (speed > 130) {
        float b = speed / 200 + 1;
        if (b >= latestCollisionForce) {
            latestCollisionForce = b;
            collisionForce = std::min(b, 10.0f);
        } else {
            latestCollisionForce -= 3 * dt;
            collisionForce = latestCollisionForce;
        }
    }
}
