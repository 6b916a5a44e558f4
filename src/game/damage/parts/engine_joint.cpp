#include "game/damage/parts/engine_joint.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/parts/reattach.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"

void engineJoint::OnCreate() { gameplayManager::SwitchOnlyWhereDriven(*this); }

void engineJoint::OnStart() {
    node_ = Owner().Parent();
    body_ = Owner().Get<engine::RigidBody>();
    if (engine::Object* node = node_.Get()) nodeInit_ = node->LocalPosition();
    blockInit_ = Owner().LocalPosition();
    JoinRepair();
    if (CollisionManager* manager = CollisionManager::instance.Get())
        manager->GetEngineJoint(Owner().Get<engine::MeshCollider>());
}

void engineJoint::OnFrame() {
    engine::Object* node = node_.Get();
    gameplayManager* driver = gameplayManager::instance.Get();
    if (breaked || !node || !driver || !driver->car) return;
    offset = glm::distance(node->LocalPosition(), nodeInit_);
    if (offset > distToKillEngine && !engineKilled) {
        engineKilled = true;
        if (drive::CarController* controller = driver->car.Get()) controller->KillEngine();
        if (CollisionManager* manager = CollisionManager::instance.Get())
            if (indicatorDamage* indicator = manager->DamageIndicator()) indicator->NotifyKillEngine();
    }
    if (offset > distToBreak) {
        breaked = true;
        Owner().SetParent(nullptr);
        if (engine::RigidBody* body = body_.Get()) {
            body->SetKinematic(false);
            if (engine::RigidBody* car = driver->CarBody()) body->SetVelocity(car->Velocity());
        }
    }
}

void engineJoint::repair() {
    engineKilled = false;
    breaked = false;
    ReattachPart(Owner(), node_.Get(), blockInit_, engine::Quat(1, 0, 0, 0), body_.Get());
}
