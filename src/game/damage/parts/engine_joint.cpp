/*
 * Watches how far the engine's soft node has moved from its rest place and turns that distance
 * into two steps: first the car's engine is killed, then the block is let go as a free body.
 * OnStart stores the rest positions that OnFrame measures against and repair returns to. The flags
 * engineKilled and breaked keep each step from running again until repair clears them.
 */
#include "game/damage/parts/engine_joint.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/parts/reattach.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"

void engineJoint::OnCreate() {
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    col = Owner().Get<engine::MeshCollider>();
}

void engineJoint::OnStart() {
    rigidEngine = Owner().Get<engine::RigidBody>();
    parentTr = Owner().Parent();
    if (engine::Object* node = parentTr.Get()) {
        initPosParent = node->LocalPosition();
        if (!parentRend) parentRend = node->Get<engine::MeshRenderer>();
    }
    initPos = Owner().LocalPosition();
    // Joins only once initPos is stored, since repair puts the block back there.
    JoinRepair();
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->GetEngineJoint(col.Get());
}

void engineJoint::ShowOnNode(const std::shared_ptr<engine::Material>& material) {
    if (engine::MeshRenderer* drawn = parentRend.Get(); drawn && material) drawn->materials = {material};
}

void engineJoint::OnFrame() {
    gameplayManager* driver = gameplayManager::instance.Get();
    if (!driver || !driver->car) return;
    if (!car) {
        car = driver->car;
        rigid = driver->CarBody();
    }
    engine::Object* node = parentTr.Get();
    if (breaked || !node) return;
    // Both positions are in the frame of the node's parent, so driving the car adds nothing. A
    // node 0.6 m from rest is past 0.5 and kills the engine, but is short of 2, so the block stays
    // in.
    offset = glm::distance(node->LocalPosition(), initPosParent);
    if (offset > distToKillEngine && !engineKilled) {
        engineKilled = true;
        if (drive::CarController* controller = car.Get()) controller->KillEngine();
        if (CollisionManager* manager = CollisionManager::instance.Get())
            if (indicatorDamage* indicator = manager->DamageIndicator()) indicator->NotifyKillEngine();
    }
    if (offset > distToBreak) {
        ShowOnNode(emptyMat);
        if (engine::RigidBody* body = rigidEngine.Get()) {
            body->SetKinematic(false);
            if (engine::RigidBody* carBody = rigid.Get()) body->SetVelocity(carBody->Velocity());
        }
        // parentTr keeps its reference to the node, and repair uses it to find the holder again.
        Owner().SetParent(nullptr);
        breaked = true;
    }
}

void engineJoint::repair() {
    engineKilled = false;
    breaked = false;
    // The distance is measured afresh on the next frame, so a node that is still pushed out trips
    // the same steps again.
    ReattachPart(Owner(), parentTr.Get(), initPos, engine::Quat(1, 0, 0, 0), rigidEngine.Get());
    ShowOnNode(xRayMat);
}
