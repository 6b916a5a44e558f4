#include "game/damage/parts/door_joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/parts/open_part_box.h"
#include "game/layers/game_layers.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"

using engine::Vec3;

static constexpr float kHoodReleaseDelay = 0.08f;  ///< seconds between the hood's hinge breaking and it flying off
static constexpr float kUnbreakable = 555;         ///< metres: a displacement no node reaches
static constexpr float kHoodTearDistance = 0.5f;   ///< metres the hood's front corners are driven back to tear it off
static constexpr int kDoorBoxNode = 8, kHoodBoxNode = 7;  ///< the nodes the click boxes sit on
static constexpr float kDotOutside = 0.24f;               ///< metres from the node out through the skin

void doorJoint::OnCreate() {
    col_ = Owner().Get<engine::Collider>();
    hinge_ = Owner().Get<engine::HingeJoint>();
    rigid_ = Owner().Get<engine::RigidBody>();
    cloth_ = Owner().Get<SimulateCloth>();
    if (!gameplayManager::instance) {
        if (hinge_) engine::Destroy(*hinge_);
        SetEnabled(false);
        return;
    }
    if (IsBumper(kind)) {
        int last = cloth_ ? cloth_->NodeCount() - 1 : 0;
        brakePointN = {cloth_ && cloth_->NodeCount() > 10 ? 10 : last};
    }
    bool hood = kind == PartKind::hood;
    if (hood) {
        // Riding kinematically there is no hinge to tear: the hood goes when its front corners are driven back.
        brakePointN = ridesKinematic ? std::vector<int>{3, 15} : std::vector<int>{0, 12};
    }
    if (maxLimit == 0) plusValOpen = false;
    if (hood) {
        useCurVel_ = true;
        delayBrakeTimeMax_ = kHoodReleaseDelay;
    }
    delayBrakeTime_ = delayBrakeTimeMax_;
    if (cloth_)
        for (int index : brakePointN)
            if (index >= 0 && index < cloth_->NodeCount()) {
                brakePoints_.push_back(cloth_->controlPoints[static_cast<size_t>(index)]);
                brakePointsInit_.push_back(cloth_->controlPoints[static_cast<size_t>(index)]->LocalPosition());
            }
    saveParent_ = Owner().Parent();
    if (engine::MeshRenderer* drawn = Owner().Get<engine::MeshRenderer>(); drawn && drawn->mesh)
        centreOfMass_ = (drawn->mesh->BoundsMin() + drawn->mesh->BoundsMax()) * 0.5f;
    initPos_ = Owner().LocalPosition();
    initRot_ = Owner().LocalEulerAngles();
    if (hinge_) axisJoint = hinge_->Axis();
}

void doorJoint::OnStart() {
    if (gameplayManager* driver = gameplayManager::instance.Get()) parentRigid_ = driver->CarBody();
    if (hinge_ && parentRigid_) hinge_->SetConnectedBody(parentRigid_.Get());
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->GetDoorJoint(*this);
    JoinRepair();
    MakeOpenable();
}

void doorJoint::MakeOpenable() {
    SimulateCloth* cloth = cloth_.Get();
    bool hood = kind == PartKind::hood;
    if (dontHaveOpenable || !cloth || (!IsDoor(kind) && !hood)) return;
    int point = hood ? kHoodBoxNode : kDoorBoxNode;
    if (point >= cloth->NodeCount()) return;
    auto* node = static_cast<engine::Object*>(cloth->controlPoints[static_cast<size_t>(point)].Get());
    if (!node) return;
    engine::Object* box = engine::Instantiate(openPartBox::kTemplatePath, node);
    if (!box) return;
    // The nodes lie inside the skin: the dot sits out on the door's face, or on top of the hood.
    engine::Object& car = Owner().Root();
    float side = car.InverseTransformPoint(node->Position()).x < 0 ? -1.0f : 1.0f;
    Vec3 outward = hood ? car.Up() : car.Right() * side;
    box->SetPosition(node->Position() + outward * kDotOutside);
    if (openPartBox* opener = box->Get<openPartBox>()) opener->joint = *this;
}

void doorJoint::ToggleOpen() {
    if (nowOpen) {
        nowOpen = false;
        nowClose = true;
    } else if (nowClose) {
        nowClose = false;
        nowOpen = true;
    } else if (openVal != 0) {
        nowClose = true;
    } else {
        nowOpen = true;
    }
}

void doorJoint::OpeningMovement() {
    if (!nowOpen && !nowClose) return;
    float target = nowClose ? 0 : plusValOpen ? maxLimit : minLimit;
    float step = openSpeed * engine::Time::Delta();
    openVal = openVal < target ? std::min(target, openVal + step) : std::max(target, openVal - step);
    if (openVal == target) nowOpen = nowClose = false;
    // The player's hand holds the part wherever the hinge's own swing had it.
    swingAngle = openVal;
    swingRate = 0;
    Swing(openVal);
}

void doorJoint::OnFrame() {
    if (breaked && !nowDelayingBrake_) return;
    // A hood that has come off is a body of its own: the rule would make it a trigger again and drop it through the
    // ground.
    if (kind == PartKind::hood && !isBrokenNow_ && !breaked) HoodRule();
    if (!breaked) OpeningMovement();
    OffsetBreak();
    if (nowDelayingBrake_) {
        delayBrakeTime_ -= engine::Time::Delta();
        if (!(delayBrakeTime_ > 0)) Release();
    }
}

void doorJoint::HoodRule() {
    canBreak = false;
    CollisionManager* manager = CollisionManager::instance.Get();
    softCollisionChecker* checker = softCollisionChecker::instance.Get();
    if (manager && checker && checker->penetrating && manager->CollisionForce() > HOOD_COLISSION_FORCE_TO_BREAK) {
        canBreak = true;
        isBrokenNow_ = true;
        StartRoutine(EndBreakableWindow());
    }
    brakePointDistMax = canBreak ? (ridesKinematic ? kHoodTearDistance : 0.15f) : kUnbreakable;
}

engine::Routine doorJoint::EndBreakableWindow() {
    co_await engine::Seconds(_canBreakCooldownHood);
    isBrokenNow_ = false;
}

void doorJoint::OffsetBreak() {
    if (breaked) return;
    for (size_t i = 0; i < brakePoints_.size(); ++i) {
        engine::Transform* point = brakePoints_[i].Get();
        if (!point) continue;
        // Local to the part, whatever wrapper the collision manager put the node under.
        engine::Vec3 local = Owner().InverseTransformPoint(point->Position());
        if (glm::distance(local, brakePointsInit_[i]) <= brakePointDistMax) continue;
        if (engine::HingeJoint* hinge = hinge_.Get()) engine::Destroy(*hinge);
        if (SimulateCloth* cloth = cloth_.Get()) cloth->blockPartPointsForForce();
        breaked = true;
        MarkDamage(indicatorDamage::kBroken);
        // Locked parts ride on the car as kinematic bodies; a torn part leaves after its release delay.
        nowDelayingBrake_ = true;
        delayBrakeTime_ = delayBrakeTimeMax_;
        return;
    }
}

void doorJoint::MarkDamage(int level) {
    CollisionManager* manager = CollisionManager::instance.Get();
    indicatorDamage* indicator = manager ? manager->DamageIndicator() : nullptr;
    if (DamageMark mark = MarkOf(kind); indicator && mark != DamageMark::none) indicator->setPartDamage(mark, level);
}

void doorJoint::Release() {
    nowDelayingBrake_ = false;
    delayBrakeTime_ = delayBrakeTimeMax_;
    engine::RigidBody* car = parentRigid_.Get();
    if (!hinge_ && car) {
        // A part that rode as a kinematic body leaves with the car's motion.
        saveVel_ = car->Velocity();
        saveAngularVel_ = car->AngularVelocity();
    }
    Owner().SetParent(nullptr);
    if (col_) {
        col_->SetTrigger(false);
        col_->SetEnabled(true);
    }
    engine::RigidBody* body = rigid_.Get();
    if (!body) return;
    body->SetKinematic(false);
    body->SetVelocity(useCurVel_ && car ? car->Velocity() : saveVel_);
    body->SetAngularVelocity(useCurVel_ && car ? car->AngularVelocity() : saveAngularVel_);
    if (SimulateCloth* cloth = cloth_.Get()) cloth->blockPartPointsForForce();
}

void doorJoint::enableJoint() {
    // Every impact marks the doors as hurt on the indicator; fenders and bumpers are marked only when they go.
    if (IsDoor(kind)) MarkDamage(indicatorDamage::kDamaged);
    // A part riding on the car has no physics hinge: the impact frees its latch and it swings on its own, unless the
    // blow has bent it so far that it jams in its frame.
    if (ridesKinematic && kind != PartKind::hood && !breaked) {
        isJointWork = isJointWork || !Jammed();
        return;
    }
    if (!hinge_) return;
    if (col_) col_->SetEnabled(true);
    LockHinge(false);
}

void doorJoint::breakExternal() {
    if (engine::HingeJoint* hinge = hinge_.Get()) engine::Destroy(*hinge);
    if (SimulateCloth* cloth = cloth_.Get()) cloth->blockPartPointsForForce();
    breaked = true;
    MarkDamage(indicatorDamage::kBroken);
}

void doorJoint::setHingeForceHoodMission() {
    if (kind != PartKind::hood) return;
    if (engine::RigidBody* body = rigid_.Get()) body->SetKinematic(true);
    if (engine::HingeJoint* hinge = hinge_.Get()) engine::Destroy(*hinge);
}

void doorJoint::repair() {
    breaked = false;
    nowDelayingBrake_ = false;
    delayBrakeTime_ = delayBrakeTimeMax_;
    if (engine::Object* parent = saveParent_.Get()) Owner().SetParent(parent, false);
    if (engine::RigidBody* body = rigid_.Get()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->SetKinematic(ridesKinematic);
    }
    Owner().SetLayer(gameLayers::kCarParts);
    Owner().SetLocalPosition(initPos_);
    Owner().SetLocalEulerAngles(initRot_);
    isJointWork = false;
    swingAngle = swingRate = 0;
    openVal = 0;
    nowOpen = nowClose = false;
    hingeVelocityKnown_ = false;
    if (ridesKinematic) {
        // Back to riding on the car as it was built: no hinge, the hull switched off until the part comes away.
        if (col_) {
            col_->SetTrigger(true);
            col_->SetEnabled(false);
        }
        return;
    }
    if (!hinge_)
        MakeHinge();
    else
        LockHinge(true);
}
