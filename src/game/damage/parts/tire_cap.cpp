/*
 * Switches a hub cap between riding on its wheel and flying free. OnCreate stores the holder and
 * local pose that repair hands to ReattachPart, and `pulled` lets pull act once between repairs.
 * The collider is set up on the first physics step.
 */
#include "game/damage/parts/tire_cap.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/parts/reattach.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"

void tireCap::OnCreate() {
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    rigid = Owner().Get<engine::RigidBody>();
    initPos = Owner().LocalPosition();
    intiRot = Owner().LocalEulerAngles();
    parentTr = Owner().Parent();
}

void tireCap::OnStart() {
    colManager = CollisionManager::instance;
    if (CollisionManager* manager = colManager.Get()) manager->GetTireCap(*this);
    JoinRepair();
}

void tireCap::OnPhysicsStep() {
    // Runs its work once; later steps leave at this line.
    if (assigned) return;
    assigned = true;
    auto* collider = Owner().Get<engine::MeshCollider>();
    // A collider already on the object is reused, so the cap does not end up with two.
    if (!collider) collider = &Owner().Add<engine::MeshCollider>();
    collider->SetSimplifiedHull(true);
    if (auto* filter = Owner().Get<engine::MeshRenderer>()) collider->SetMesh(filter->mesh);
    collider->SetConvex(true);
}

void tireCap::pull(engine::Vec3 force) {
    if (pulled) return;
    pulled = true;
    // parentTr still refers to the wheel afterwards, which repair relies on.
    Owner().SetParent(nullptr);
    if (engine::RigidBody* body = rigid.Get()) {
        body->SetKinematic(false);
        // With the car at 15 m/s the cap leaves at 30, so it pulls ahead of the car.
        body->SetVelocity(force * 2.0f);
    }
}

void tireCap::repair() {
    ReattachPart(Owner(), parentTr.Get(), initPos, engine::FromEuler(intiRot), rigid.Get());
    pulled = false;
}
