/*
 * Switches the picture between the driven car and one shared free camera rig, for two views that
 * shut each other out through droneOpen_ and speedCamOpen_. Opening stops time where needed, shows
 * the overlay, places the rig by the car and then hands over; closing lets time run and hands
 * back. The early returns pair the calls, so HandOver(false) follows an earlier HandOver(true),
 * which keyboardDrove_ depends on.
 */
#include "game/level/cameras/level_cameras.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "game/damage/owner/deformation_test.h"
#include "game/level/audio/bus.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/cameras/freelook_camera.h"
#include "game/level/gameplay_manager.h"
#include "game/level/slow_motion/force_time.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "packages/drive/car_controller.h"
#include "packages/soundevents/sound_events.h"

namespace {
// The drone starts high behind the car; the photo is taken from ahead and to the left, low, as a roadside camera.
constexpr float kDroneUp = 2.5f, kDroneBack = 8.5f;
constexpr float kPhotoUp = 0.5f, kPhotoBack = -3.5f, kPhotoRight = -2.5f;
constexpr float kPhotoPitch = 12;      ///< degrees
constexpr float kHiddenAlpha = 1e-5f;  ///< not 0: the hidden overlay still takes the look pad's drags
constexpr float kFaintAlpha = 0.35f;   ///< the clean-picture switch while the picture is clean
constexpr const char* kSpeedUnitKey = "SpeedUnitKmh";

drive::CarController* PlayerCar() {
    gameplayManager* level = gameplayManager::instance.Get();
    return level ? level->car.Get() : nullptr;
}
}  // namespace

bool levelCameras::CarIsBusy() {
    drive::CarController* car = PlayerCar();
    // The absolute value makes reversing count: -5 km/h is busy, 1 km/h either way is not.
    if (car && std::abs(car->SpeedKmh()) >= kMovingKmh) return true;
    // A crash still shaping the car holds still too, whether its damage owner or the soft body's contact says so.
    if (gameplayManager* level = gameplayManager::instance.Get())
        if (deformationTest* owner = level->deform.Get(); owner && owner->deformNow) return true;
    softCollisionChecker* checker = softCollisionChecker::instance.Get();
    return checker && checker->penetrating;
}

void levelCameras::StopTime() {
    forceTime* control = forceTime::instance.Get();
    // The same stopTime() call is used to stop and to resume, so the stopedTime test picks the
    // direction; without it a second request to stop could set time running.
    if (control && !control->stopedTime) control->stopTime();
}

void levelCameras::RunTimeIfStopped() {
    forceTime* control = forceTime::instance.Get();
    if (control && control->stopedTime) control->stopTime();
}

void levelCameras::PlaceFreeCamera(float up, float back, float right, float pitch) {
    engine::Object* rig = freeCam.Get();
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!rig || !car) return;
    // Offsets follow the car's heading, while height is along the world's up axis. A back of -3.5
    // is subtracted and so lands 3.5 m ahead, and a right of -2.5 lands 2.5 m to the left.
    engine::Vec3 at = car->Position() + engine::Vec3(0, up, 0) - car->Forward() * back + car->Right() * right;
    rig->SetPosition(at);
    rig->LookAt(car->Position());
    // Keeps just the yaw that LookAt found; pitch becomes the caller's value and roll becomes 0.
    rig->SetEulerAngles({pitch, rig->EulerAngles().y, 0});
    // The flyer has to take this pose as its new base, or its next frame would restore the old
    // rotation.
    if (FreelookCamera* flyer = freeCamMain.Get()) flyer->updValues();
}

void levelCameras::HandOver(bool toFreeCamera) {
    if (engine::Object* shown = hud.Get()) shown->SetActive(!toFreeCamera);
    if (engine::Camera* main = mainCamera.Get()) main->SetEnabled(!toFreeCamera);
    if (engine::Object* rig = freeCam.Get()) rig->SetActive(toFreeCamera);
    // The free camera flies with the keys that drive: meanwhile the keyboard leaves the car alone.
    if (drive::CarController* car = PlayerCar()) {
        if (toFreeCamera) {
            // Remembers whether the keyboard had the car, so that a car already under external
            // input stays that way on return. Clearing the input drops the gas or steering last
            // written to it.
            keyboardDrove_ = !car->externalInput;
            car->externalInput = true;
            car->input = {};
        } else if (keyboardDrove_) {
            car->externalInput = false;
        }
    }
}

void levelCameras::openDrone() {
    if (droneOpen_ || speedCamOpen_) return;
    droneOpen_ = true;
    // A car at rest with no crash in progress leaves time running, so the drone then films a live
    // scene.
    if (CarIsBusy()) StopTime();
    if (engine::Object* overlay = droneCanvas.Get()) overlay->SetActive(true);
    if (engine::CanvasGroup* group = droneGroup.Get()) group->alpha = 1;
    if (engine::CanvasGroup* toggle = cleanToggle.Get()) toggle->alpha = 1;
    if (engine::Object* title = gameTitle.Get()) title->SetActive(false);
    PlaceFreeCamera(kDroneUp, kDroneBack, 0, 0);
    HandOver(true);
    OnEnableDron.Raise(true);
}

void levelCameras::closeDrone() {
    if (!droneOpen_) return;
    droneOpen_ = false;
    // Has no effect if the drone opened over a standing car and time was never stopped.
    RunTimeIfStopped();
    if (engine::Object* overlay = droneCanvas.Get()) overlay->SetActive(false);
    if (engine::Object* title = gameTitle.Get()) title->SetActive(false);
    HandOver(false);
    OnEnableDron.Raise(false);
}

void levelCameras::alphaDroneChange() {
    engine::CanvasGroup* group = droneGroup.Get();
    if (!group) return;
    // The exact comparison works because openDrone and this method write exactly 1 for the visible
    // state; kHiddenAlpha therefore reads as already clean and the next call brings the controls
    // back.
    bool clean = group->alpha == 1;
    group->alpha = clean ? kHiddenAlpha : 1;
    if (engine::CanvasGroup* toggle = cleanToggle.Get()) toggle->alpha = clean ? kFaintAlpha : 1;
    if (engine::Object* title = gameTitle.Get()) title->SetActive(clean);
}

void levelCameras::ShowSpeedPanelResult(float speed, float reward) {
    // The roadside camera's shutter, heard wherever the listener is.
    if (carAudioController* audio = carAudioController::instance.Get())
        if (std::string shutter = audio->PhotoEventReference(); !shutter.empty())
            soundevents::SoundEvents::PlayOneShot(shutter, engine::Vec3(0));
    openSpeedCam();
    if (engine::Text* text = speedCamSpeedText.Get())
        text->text = std::to_string(static_cast<int>(std::lround(speed))) + " " +
                     framework::LocalizationManager::GetString(kSpeedUnitKey, "km/h");
    // A photo that pays nothing (a scenario's speed check) shows no reward line.
    if (engine::Text* text = rewardCamSpeedText.Get()) {
        // Rounded before the test, so the line shown never reads 0: a reward of 0.4 becomes 0 and
        // hides it, 0.5 becomes 1 and shows it.
        int paid = static_cast<int>(std::lround(reward));
        text->text = std::to_string(paid);
        text->Owner().SetActive(paid > 0);
    }
}

void levelCameras::openSpeedCam() {
    if (speedCamOpen_ || droneOpen_) return;
    speedCamOpen_ = true;
    if (engine::Object* gate = speedMarkerObject.Get()) gate->SetActive(false);
    // Unconditional, unlike the drone: the photo freezes the scene whatever the car is doing.
    StopTime();
    if (engine::Object* overlay = speedCamCanvas.Get()) overlay->SetActive(true);
    if (Bus* bus = Bus::instance.Get()) bus->SetBusVolume01(0);  // the master bus alone: volume 0 of 1
    PlaceFreeCamera(kPhotoUp, kPhotoBack, kPhotoRight, kPhotoPitch);
    HandOver(true);
}

void levelCameras::clickCloseSpeedCam() {
    if (!speedCamOpen_) return;
    speedCamOpen_ = false;
    RunTimeIfStopped();
    if (engine::Object* overlay = speedCamCanvas.Get()) overlay->SetActive(false);
    HandOver(false);
    // Undoes the mute made on opening, using the level the bus holds in volumeSaved, since no copy
    // is kept here.
    if (Bus* bus = Bus::instance.Get()) bus->SetVolume(bus->volumeSaved);
}
