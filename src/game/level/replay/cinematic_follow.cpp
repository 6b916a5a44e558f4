/*
 * Each late frame, shifts the holder by the distance the car has moved since the last one, and
 * starts afresh after the camera or car was missing.
 */
#include "game/level/replay/cinematic_follow.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

void cinematicFollow::OnLateFrame() {
    const engine::Camera* camera = Owner().GetInChildren<engine::Camera>();
    gameplayManager* driver = gameplayManager::instance.Get();
    const engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    if (!camera || !camera->Enabled() || !car) {
        following_ = false;
        return;
    }
    const engine::Vec3 carNow = car->Position();
    // Skipped on the first frame, when carWas_ may be out of date and would make the holder jump.
    if (following_) Owner().SetPosition(Owner().Position() + (carNow - carWas_));
    carWas_ = carNow;
    following_ = true;
}
