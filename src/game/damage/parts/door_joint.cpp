/*
 * Runs a hinged car part from riding shut, through swinging open, to coming off and being put
 * back. Creation chooses the watched nodes and the click box by the part's kind, and the start
 * ties the hinge to the car's body. Frames then move the hinge's limits, while physics steps judge
 * the nodes and count down a release. A pushed node or an outside call frees the part at once,
 * whereas a broken hinge holds it still for a delay first; both ways meet in `ComeAway`. `breaked`
 * stops further judging until `repair` clears it.
 */
#include "game/damage/parts/door_joint.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/parts/open_part_box.h"
#include "game/garage/paint/paint_manager.h"
#include "game/layers/game_layers.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/scenario_manager.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/softbody/clocks.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"

using engine::Vec3;

static constexpr float kHoodReleaseDelay = 0.08f;  ///< seconds between the hood's hinge breaking and it flying off
static constexpr int kBumperBrakeNode = 10;        ///< the node a bumper watches, when its net has one
static constexpr float kStillSpeed = 1;            ///< m/s: slower than this a part or car counts as standing

void doorJoint::OnCreate() {
    // With a paint manager present the part is switched off before any reference is taken.
    if (paintManager::instance) {
        SetEnabled(false);
        return;
    }
    col = Owner().Get<engine::Collider>();
    // An engine piece watches its holder instead of net nodes. The start place is the holder's
    // local position, the same frame `BrakePointPlace` uses for engine pieces, so the two can be
    // compared.
    if (isEngine) {
        if (engine::Collider* hull = col.Get()) hull->SetTrigger(true);
        brakeByOffsetPoint = partOnly = true;
        brakePointDistMax = kEngineBreak;
        if (engine::Object* holder = Owner().Parent()) {
            brakePointTransforms = {engine::Ref<engine::Transform>(holder)};
            brakePointTransformsInitPos = {holder->LocalPosition()};
            brakePointDist = {0};
        }
    }
    if (maxLimit == 0) plusValOpen = false;
    // Without a gameplay manager the part is scenery: hinge and body are removed, and nothing
    // below is set up.
    if (!gameplayManager::instance) {
        if (engine::HingeJoint* joint = Owner().Get<engine::HingeJoint>()) engine::Destroy(*joint);
        if (engine::RigidBody* body = Owner().Get<engine::RigidBody>()) engine::Destroy(*body);
        SetEnabled(false);
        return;
    }
    // The net must be known before `WatchNodes` and `MakeOpenable`, which both read its nodes.
    cloth = Owner().Get<SimulateCloth>();
    if (IsDoor(kind)) {
        WatchNodes(brakePointN);
        if (!openableCustomObject.empty() || !dontHaveOpenable) MakeOpenable();
    }
    if (IsBumper(kind)) {
        SimulateCloth* net = cloth.Get();
        // Bumper nets differ in size: one of 11 nodes or more is watched at node 10, a smaller one
        // at its last node. Without a net the index is 0 and `WatchNodes` adds nothing.
        int last = net ? net->NodeCount() - 1 : 0;
        WatchNodes({net && net->NodeCount() > kBumperBrakeNode ? kBumperBrakeNode : last});
        if (uniqueDoorOpenable) MakeOpenable();
    }
    if (kind == PartKind::hood) {
        WatchNodes({0, 12});
        MakeOpenable();
        useCurVel = true;
        delayBrakeTimeMax = kHoodReleaseDelay;
    }
    delayBrakeTime = delayBrakeTimeMax;
    saveParent = Owner().Parent();
    hinge = Owner().Get<engine::HingeJoint>();
    rend = Owner().Get<engine::MeshRenderer>();
    // The rest pose is local to `saveParent`, and `repair` puts the part back by it under that
    // same parent.
    initPos = Owner().LocalPosition();
    initRot = Owner().LocalEulerAngles();
    if (engine::HingeJoint* joint = hinge.Get()) axisJoint = joint->Axis();
    rigid = Owner().Get<engine::RigidBody>();
    checkMats();
}

void doorJoint::WatchNodes(const std::vector<int>& indices) {
    brakeByOffsetPoint = true;
    // For a door the argument is `brakePointN` itself, so this assigns the list to itself and
    // leaves it unchanged.
    brakePointN = indices;
    brakePointTransforms.clear();
    brakePointTransformsInitPos.clear();
    // Indices outside the net are dropped: {0, 12} on a net of 10 nodes watches node 0 alone. A
    // null node keeps its entry, so that points, start places and distances stay matched by index.
    if (SimulateCloth* net = cloth.Get())
        for (int index : indices)
            if (index >= 0 && index < net->NodeCount()) {
                engine::Transform* node = net->controlPoints[static_cast<size_t>(index)].Get();
                brakePointTransforms.emplace_back(node);
                brakePointTransformsInitPos.push_back(node ? BrakePointPlace(*node) : Vec3(0));
            }
    brakePointDist.assign(brakePointTransforms.size(), 0);
}

// Searches only while `haveGlass` is off, and must run before `SwapMaterials` replaces the
// materials whose names it reads. The last match wins: "body", "glass", "body_2" give paint slot 2
// and glass slot 1.
void doorJoint::checkMats() {
    engine::MeshRenderer* drawn = rend.Get();
    if (haveGlass || !drawn) return;
    for (size_t slot = 0; slot < drawn->materials.size(); ++slot) {
        const engine::Material* material = drawn->materials[slot].get();
        if (!material) continue;
        if (material->name.find("body") != std::string::npos) bodyMatId = static_cast<int>(slot);
        if (material->name.find("glass") != std::string::npos) {
            glassMatId = static_cast<int>(slot);
            haveGlass = true;
        }
    }
}

void doorJoint::OnStart() {
    // `parentRigid` is what `CarSpeed`, `LetGo` and `Release` read; until it is set the car counts
    // as standing.
    if (gameplayManager* driver = gameplayManager::instance.Get()) parentRigid = driver->CarBody();
    if (engine::HingeJoint* joint = hinge.Get(); joint && parentRigid) joint->SetConnectedBody(parentRigid.Get());
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->GetDoorJoint(*this);
    JoinRepair();
}

void doorJoint::MakeOpenable() {
    SimulateCloth* net = cloth.Get();
    if (!net) return;
    int point = kind == PartKind::hood ? kHoodBoxNode : kDoorBoxNode;
    std::string path = openableCustomObject;
    // A bumper takes a catalogue box even when it has a template of its own.
    if (path.empty() || IsBumper(kind)) {
        int number = kind == PartKind::hood ? kHoodBox
                     : uniqueDoorOpenable   ? doorOpenableN
                     : maxLimit > 0         ? kPositiveDoorBox
                                            : kNegativeDoorBox;
        if (uniqueDoorOpenable && kind != PartKind::hood) point = controlPointOpenableN;
        const std::vector<std::string>& boxes = carsData::OpenableBoxes();
        if (number < 0 || number >= static_cast<int>(boxes.size())) return;
        path = boxes[static_cast<size_t>(number)];
    }
    if (point < 0 || point >= net->NodeCount()) return;
    auto* node = static_cast<engine::Object*>(net->controlPoints[static_cast<size_t>(point)].Get());
    if (!node) return;
    // The box is made as a child of the node, so it follows the part as the net deforms.
    engine::Object* box = engine::Instantiate(path, node);
    if (!box) return;
    if (openPartBox* opener = box->Get<openPartBox>()) {
        opener->joint = *this;
        // The nodes lie inside the skin: the box stands out from its node by its template's reach.
        box->SetLocalPosition(opener->outward);
    }
}

void doorJoint::ToggleOpen() {
    if (nowOpen) {
        nowOpen = false;
        nowClose = true;
    } else if (nowClose) {
        nowClose = false;
        nowOpen = true;
    } else if (openVal != 0) {
        // Neither flag is set and the part stands open, so the tap shuts it; at 0 degrees it opens
        // instead.
        nowClose = true;
    } else {
        nowOpen = true;
    }
}

float doorJoint::CarSpeed() const {
    const engine::RigidBody* car = parentRigid.Get();
    return car ? glm::length(car->Velocity()) : 0;
}

void doorJoint::FreeOnHinge() {
    LetGo();
    // A part already off is not put back on its hinge, even if its limits are opened later.
    if (engine::HingeJoint* joint = hinge.Get(); joint && !breaked) joint->SetEnabled(true);
}

void doorJoint::LetGo() {
    engine::RigidBody* body = rigid.Get();
    // A part already free keeps its own motion, so calling this again does not reset its speed.
    if (!body || !body->IsKinematic()) return;
    body->SetKinematic(false);
    // It leaves riding with the motion of its own place on the car, so that the hinge has nothing to catch up.
    if (engine::RigidBody* car = parentRigid.Get()) {
        body->SetVelocity(car->PointVelocity(body->WorldCentreOfMass()));
        body->SetAngularVelocity(car->AngularVelocity());
    }
}

void doorJoint::SetLimits(float min, float max) {
    engine::HingeJoint* joint = hinge.Get();
    if (!joint) return;
    // 0..0 does not free a part that rides shut. It does not make a freed one kinematic again
    // either; that one stays a body on a locked hinge.
    if (!(min == 0 && max == 0)) FreeOnHinge();
    engine::HingeLimits limits = joint->Limits();
    limits.min = min;
    limits.max = max;
    joint->SetUseLimits(true);
    joint->SetLimits(limits);
}

float doorJoint::HingeAngle() const {
    const engine::HingeJoint* joint = hinge.Get();
    // A part riding shut has its hinge disabled and reads as 0 degrees.
    return joint && joint->Enabled() ? joint->Angle() : 0;
}

void doorJoint::OnFrame() {
    // A hood that has come off is a body of its own: the rule would make its hull a trigger again and drop it
    // through the ground.
    if (kind == PartKind::hood && !_isBrokenNow && !breaked) HoodRule();
    OpeningMovement();
    if (!firstFrame && !partOnly) SwapMaterials();
}

// A part comes away on the scene's clock, not at the frames: the watched nodes are judged every sixtieth of a second
// of game time and a broken hinge lets go once its delay has run out in physics steps. Judged and counted in the
// frames, a part came off up to a frame late, later at a lower frame rate, and one crash tore off different doors at
// 30 frames a second than at 60.
void doorJoint::OnPhysicsStep() {
    if (breakJudgements_.NewPeriod()) OffsetBreak();
    if (nowDelayingBrake) {
        delayBrakeTime -= engine::Time::Delta();
        // A delay of 0 releases at the first step after the break. The hood's 0.08 s takes about
        // four steps of 0.02 s.
        if (!(delayBrakeTime > 0)) Release();
    }
}

void doorJoint::SwapMaterials() {
    // Set before the checks, so the swap is tried once and a part without a renderer or a body
    // look keeps its materials.
    firstFrame = true;
    engine::MeshRenderer* drawn = rend.Get();
    bodyMesh* look = bodyMesh::instance.Get();
    if (!drawn || !look) return;
    auto put = [&](int slot, const std::shared_ptr<engine::Material>& material) {
        if (material && slot >= 0 && slot < static_cast<int>(drawn->materials.size()))
            drawn->materials[static_cast<size_t>(slot)] = material;
    };
    put(bodyMatId, look->bodyMat);
    if (haveGlass) put(glassMatId, look->glassBodyMat);
}

// Decides each frame whether the hood is locked or may break. `OnFrame` skips it while the
// breakable window runs, since its first line would otherwise take `canBreak` back in the next
// frame.
void doorJoint::HoodRule() {
    canBreak = false;
    softCollisionChecker* checker = softCollisionChecker::instance.Get();
    // Where the scenario has dynamic collision off, touching a dynamic collider is enough to
    // unlock the hood, whatever the force.
    if (scenarioManager* setPieces = scenarioManager::instance.Get(); setPieces && !setPieces->useDynamicCollision)
        canBreak = checker && !checker->penetrateDynamicColliders.empty();
    CollisionManager* manager = CollisionManager::instance.Get();
    if (manager && checker && checker->penetrating && manager->CollisionForce() > HOOD_COLISSION_FORCE_TO_BREAK) {
        canBreak = true;
        _isBrokenNow = true;
        StartRoutine(EndBreakableWindow());
    }
    engine::Collider* hull = col.Get();
    // Unlocked, the hull turns solid, 0.15 m of node travel tears the hood off, and the hinge
    // opens to its full range. A hood the player has opened keeps the limits `OpeningMovement`
    // gave it.
    if (canBreak) {
        if (hull && hull->IsTrigger()) hull->SetTrigger(false);
        brakePointDistMax = isEngine ? kEngineBreak : 0.15f;
        if (hinge && openVal == 0) SetLimits(minLimit, maxLimit);
    } else {
        if (hull && !hull->IsTrigger()) {
            hull->SetTrigger(true);
            // Crash dents move the nodes of a locked hood too, so the threshold goes out of reach
            // while it is locked.
            brakePointDistMax = kUnbreakable;
        }
        if (engine::HingeJoint* joint = hinge.Get();
            joint && !(joint->Limits().min == 0 && joint->Limits().max == 0) && openVal == 0)
            SetLimits(0, 0);
    }
}

engine::Routine doorJoint::EndBreakableWindow() {
    co_await engine::Seconds(_canBreakCooldownHood);
    _isBrokenNow = false;
}

void doorJoint::OpeningMovement() {
    engine::HingeJoint* joint = hinge.Get();
    if (!joint) return;
    const engine::RigidBody* body = rigid.Get();
    // One-sided means the range does not straddle 0: 0..60 is one-sided, -30..30 is not.
    bool oneSided = !bothSidesLimit && !(minLimit < 0 && 0 < maxLimit);
    if (oneSided && body && glm::length(body->Velocity()) > kStillSpeed) {
        // A moving car's doors do not swing in past their frame.
        engine::HingeLimits limits = joint->Limits();
        // A door held open at 59.9..60 gets 0..60 once it moves, so it can swing shut but not
        // inwards. A shut one at 0..0 stays so and is not freed.
        SetLimits(plusValOpen ? 0 : limits.min, plusValOpen ? limits.max : 0);
    }
    float step = openSpeed * engine::Time::Delta();
    bool moving = CarSpeed() > kStillSpeed;
    if (nowOpen) {
        if (plusValOpen) {
            // No motor turns the part: a band of limits 0.1 degrees wide moves and carries it
            // along. At 55 degrees a second and 60 frames a second the first step sets about
            // 0.82..0.92.
            if (openVal < maxLimit) {
                openVal = std::min(maxLimit, openVal + step);
                SetLimits(openVal - 0.1f, openVal);
            } else {
                // Fully open, the part is held in the narrow band while the car stands; on a
                // moving car the band widens to 0 and lets it swing.
                SetLimits(moving ? 0 : joint->Limits().min, openVal);
                nowOpen = false;
            }
        } else {
            if (openVal > minLimit) {
                openVal = std::max(minLimit, openVal - step);
                SetLimits(openVal, openVal + 0.1f);
            } else {
                SetLimits(openVal, moving ? 0 : joint->Limits().max);
                nowOpen = false;
            }
        }
    }
    if (nowClose) {
        // Closing runs the same band back towards 0, from above or below depending on the side the
        // part opens to.
        if (plusValOpen ? openVal > 0 : openVal < 0) {
            openVal = plusValOpen ? std::max(0.0f, openVal - step) : std::min(0.0f, openVal + step);
            if (plusValOpen)
                SetLimits(openVal - 0.1f, openVal);
            else
                SetLimits(openVal, openVal + 0.1f);
        } else {
            openVal = 0;
            engine::HingeLimits limits = joint->Limits();
            if (plusValOpen)
                SetLimits(moving ? 0 : limits.min, 0);
            else
                SetLimits(0, moving ? 0 : limits.max);
            nowClose = false;
        }
    }
}

engine::Vec3 doorJoint::BrakePointPlace(const engine::Transform& point) const {
    // A node in the part's frame, whatever wrapper the collision manager put it under; an engine piece's holder in
    // its own parent's.
    return isEngine ? point.LocalPosition() : Owner().InverseTransformPoint(point.Position());
}

void doorJoint::OffsetBreak() {
    // `breaked` also covers a broken hinge that is waiting out its delay, so the part is not torn
    // off twice.
    if (!brakeByOffsetPoint || breaked) return;
    for (size_t i = 0; i < brakePointTransforms.size(); ++i) {
        engine::Transform* point = brakePointTransforms[i].Get();
        if (!point) continue;
        brakePointDist[i] = glm::distance(BrakePointPlace(*point), brakePointTransformsInitPos[i]);
        // The distance must exceed the threshold; a node exactly at it holds. The first node over
        // it is enough, and the rest are not judged.
        if (!(brakePointDist[i] > brakePointDistMax)) continue;
        if (engine::HingeJoint* joint = hinge.Get()) engine::Destroy(*joint);
        if (SimulateCloth* net = cloth.Get()) net->blockPartPointsForForce();
        LetGo();
        ComeAway();
        // The indicator shows a part torn off however it went.
        MarkDamage(indicatorDamage::kBroken);
        return;
    }
}

void doorJoint::ComeAway() {
    breaked = true;
    // Whatever kept its hull off while it hung on the car, a part that has come away lies on the ground.
    if (engine::Collider* hull = col.Get(); hull && !isEngine) {
        hull->SetTrigger(false);
        hull->SetEnabled(true);
    }
}

void doorJoint::MarkDamage(int level) {
    CollisionManager* manager = CollisionManager::instance.Get();
    indicatorDamage* indicator = manager ? manager->DamageIndicator() : nullptr;
    // A hood has no mark, so its loss does not show on the indicator.
    if (DamageMark mark = MarkOf(kind); indicator && mark != DamageMark::none) indicator->setPartDamage(mark, level);
}

void doorJoint::OnJointBreak(float) {
    MarkDamage(indicatorDamage::kBroken);
    nowDelayingBrake = true;
    delayBrakeTime = delayBrakeTimeMax;
    if (engine::RigidBody* body = rigid.Get()) {
        // Velocities are saved before the body turns kinematic; `Release` gives them back after
        // the delay.
        saveVel = body->Velocity();
        saveAngularVel = body->AngularVelocity();
        body->SetKinematic(true);
    }
    ComeAway();
}

void doorJoint::Release() {
    nowDelayingBrake = false;
    delayBrakeTime = delayBrakeTimeMax;
    Owner().SetParent(nullptr);
    engine::RigidBody* car = parentRigid.Get();
    if (engine::RigidBody* body = rigid.Get()) {
        body->SetKinematic(false);
        // The hood has stood still for its delay, so it takes the car's speed at the moment of
        // release, not the older one saved at the break.
        body->SetVelocity(useCurVel && car ? car->Velocity() : saveVel);
        body->SetAngularVelocity(useCurVel && car ? car->AngularVelocity() : saveAngularVel);
    }
    if (!isEngine)
        if (SimulateCloth* net = cloth.Get()) net->blockPartPointsForForce();
}

void doorJoint::OnContactEnter(const engine::Contact&) {
    // Later contacts change nothing until `repair` clears the flag.
    if (isJointWork) return;
    enableJoint();
    isJointWork = true;
}

void doorJoint::enableJoint() {
    if (!hinge) return;
    if (IsLeftDoor(kind) || IsRightDoor(kind)) MarkDamage(indicatorDamage::kDamaged);
    if (!cantEnabledMesh)
        if (engine::Collider* hull = col.Get()) hull->SetEnabled(true);
    // With both limits at 0 this leaves the part riding shut.
    SetLimits(minLimit, maxLimit);
}

void doorJoint::breakExternal() {
    if (engine::HingeJoint* joint = hinge.Get()) engine::Destroy(*joint);
    if (SimulateCloth* net = cloth.Get()) net->blockPartPointsForForce();
    LetGo();
    ComeAway();
    MarkDamage(indicatorDamage::kBroken);
}

void doorJoint::setHingeForceHoodMission() {
    if (kind != PartKind::hood) return;
    // Made kinematic before the hinge goes, so the hood is not left loose. Without a hinge
    // `SetLimits` and `OpeningMovement` return at once.
    if (engine::RigidBody* body = rigid.Get()) body->SetKinematic(true);
    if (engine::HingeJoint* joint = hinge.Get()) engine::Destroy(*joint);
}

void doorJoint::repair() {
    breaked = false;
    openVal = 0;
    nowOpen = nowClose = false;
    nowDelayingBrake = false;
    delayBrakeTime = delayBrakeTimeMax;
    // The parent comes first, because the saved position and angles set below are local to it.
    if (engine::Object* parent = saveParent.Get()) Owner().SetParent(parent, false);
    if (engine::RigidBody* body = rigid.Get()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->SetKinematic(true);  // held shut, it rides on the car until a blow or a hand frees it
    }
    Owner().SetLayer(gameLayers::kCarParts);
    Owner().SetLocalPosition(initPos);
    Owner().SetLocalEulerAngles(initRot);
    // The new hinge is made once the part is back in its rest pose.
    MakeHinge();
    isJointWork = false;
}
