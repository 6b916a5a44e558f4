#include "game/kitcar/prepare/car_setup.h"

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/owner/deformation_test.h"
#include "game/kitcar/prepare/remove_at_once.h"
#include "game/level/car_state/body_mesh.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {

/// The customisation component on the "body" of the holder's last child that has one.
bodyMesh* BodyUnder(engine::Object& holder) {
    for (int i = holder.ChildCount() - 1; i >= 0; --i)
        if (engine::Object* body = holder.Child(i).Find("body"); body && body->Parent() == &holder.Child(i))
            if (bodyMesh* found = body->Get<bodyMesh>()) return found;
    return nullptr;
}

/// The front-left driven wheel: the controller's first, or the first found under the car before it has started.
drive::CarWheel* FrontLeft(drive::CarController& controller) {
    if (!controller.wheels.empty() && controller.wheels.front()) return controller.wheels.front().Get();
    return controller.Owner().GetInChildren<drive::CarWheel>(true);
}

/// The model's collider that carries its collision mesh: on the first body renderer with one that is not a hinged
/// part, whose collider is the hull of its own body.
engine::MeshCollider* ModelCollider(const bodyMesh& body) {
    for (const engine::Ref<engine::MeshRenderer>& drawn : body.renders) {
        if (!drawn || drawn->Owner().Get<engine::RigidBody>()) continue;
        if (engine::MeshCollider* found = drawn->Owner().Get<engine::MeshCollider>(); found && found->SharedMesh())
            return found;
    }
    return nullptr;
}

}  // namespace

bool carsetup::setup() {
    engine::Object& holder = Owner();
    engine::Object* grandparent = holder.Parent() ? holder.Parent()->Parent() : nullptr;
    engine::Object* root = grandparent ? grandparent->Parent() : nullptr;
    bodyMesh* body = BodyUnder(holder);
    drive::CarController* controller = root ? root->Get<drive::CarController>() : nullptr;
    drive::CarWheel* frontLeft = controller ? FrontLeft(*controller) : nullptr;
    engine::Object* hullObject = grandparent ? grandparent->Find("collider") : nullptr;
    engine::MeshCollider* hull = hullObject ? hullObject->Get<engine::MeshCollider>() : nullptr;
    engine::Object* models = frontLeft && frontLeft->visual ? frontLeft->visual->Parent() : nullptr;
    engine::Object* mounts = frontLeft ? frontLeft->Owner().Parent() : nullptr;
    engine::MeshCollider* modelCollider = body ? ModelCollider(*body) : nullptr;
    const char* lacking = nullptr;
    if (holder.ChildCount() < 5)
        lacking = "four wheels and the body";
    else if (!body)
        lacking = "a customisation component on a \"body\"";
    else if (!modelCollider)
        lacking = "the model's collision mesh on a body renderer";
    else if (!controller)
        lacking = "a car controller three levels up";
    else if (!models || models->ChildCount() < 4)
        lacking = "four wheel models beside the front-left one";
    else if (!mounts || mounts->ChildCount() < 4)
        lacking = "four wheel mounts beside the front-left one";
    else if (!hull)
        lacking = "a mesh collider on \"collider\"";
    if (lacking) {
        engine::Log::Warning("[carsetup] {}: the car lacks {}; nothing is changed", holder.name, lacking);
        return false;
    }

    holder.SetLocalPosition(engine::Vec3(0));
    holder.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    bmesh = body;
    meshofcollider = modelCollider->SharedMesh();
    vehicleController = controller;
    dtest = root->Get<deformationTest>();
    for (int i = 0; i < 4; ++i) {
        wheels[i] = &holder.Child(i);
        vehiclewheels[i] = &models->Child(i);
        vehiclewheelcolliders[i] = &mounts->Child(i);
        // A mount rides its suspension's height above the wheel's centre, and keeps that height on the new wheel.
        const engine::Vec3 mountAbove = vehiclewheelcolliders[i]->Position() - vehiclewheels[i]->Position();
        vehiclewheels[i]->SetPosition(wheels[i]->Position());
        vehiclewheelcolliders[i]->SetPosition(wheels[i]->Position() + mountAbove);
    }
    collider = hull;
    hull->SetMesh(meshofcollider);
    hull->Owner().SetPosition(modelCollider->Owner().Position());
    root->name = "car" + std::to_string(body->curCar);
    // The damage owner keeps no collider of its own: the hull on "collider" is the car's, and nothing else reads it.
    for (engine::Ref<engine::Transform>& wheel : wheels) RemoveAtOnce(static_cast<engine::Object&>(*wheel.Get()));
    // The model's colliders on the body go; a hinged part keeps the hull its own body needs once it comes away.
    for (const engine::Ref<engine::MeshRenderer>& drawn : body->renders)
        if (drawn && !drawn->Owner().Get<engine::RigidBody>())
            if (engine::MeshCollider* stray = drawn->Owner().Get<engine::MeshCollider>()) {
                stray->SetEnabled(false);
                engine::Destroy(*stray);
            }
    body->garageMode = false;
    return true;
}
