/*
 * Slides a rig along an axis in physics steps and, in the late frame, attaches the camera to it.
 */
#include "game/world/movers/smooth_move.h"

#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

namespace {

/// The car's back-light flares would shine into a camera riding just ahead of it.
void HideBackLightFlares() {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!car) return;
    car->ForEachInTree([](engine::Object& part) {
        if (part.name == "bleft" || part.name == "bright") part.SetActive(false);
    });
}

}  // namespace

void smoothMove::OnCreate() { initPos = Owner().Position(); }

void smoothMove::repair() {
    move = false;
    // An attached camera stays a child of the rig, so it goes back with it.
    Owner().SetPosition(initPos);
}

void smoothMove::OnPhysicsStep() {
    if (move) Owner().SetPosition(Owner().Position() + axis * speed);
}

void smoothMove::OnLateFrame() {
    engine::Object* camera = cam.Get();
    // The parent check makes attaching a one-time step, repeated if the camera is later given
    // another parent; the flares are hidden at that same moment.
    if (!camera || camera->Parent() == &Owner()) return;
    camera->SetParent(&Owner(), false);
    camera->SetLocalPose(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    HideBackLightFlares();
}
