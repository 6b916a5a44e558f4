/*
 * Runs recording and replay for the current car and swaps the driving view with the cinematic one.
 * Each new car gets its own recorder through `assignCar`, and the record, stop, play and load
 * calls act on that recorder, doing without it when there is none. `hideVehicleCam` and
 * `showVehicleCam` work as a pair through `cinematicShown_` and `saveParent`: the first stores
 * what the second needs to put the driving camera back.
 */
#include "game/level/replay/run_recorder.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/cameras/free_look_camera.h"
#include "game/level/gameplay_manager.h"
#include "game/level/replay/camera_recorder.h"
#include "game/level/replay/car_recorder.h"
#include "game/level/replay/cinematic_follow.h"
#include "game/level/reset_button.h"
#include "game/services/game_ad_manager.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/follow_camera.h"

namespace {
constexpr float kCinematicRise = 5;  ///< m above the car where the cinematic camera starts
constexpr float kCinematicBack = 7;  ///< m behind it
}  // namespace

void runRecorder::OnStart() {
    assignCar();
    rCam = cameraRecorder::instance.Get();
}

// Goes from the level's driver to its loaded car and on to the controller. If one of them is
// missing, `car` and `recorder` stay as they were.
void runRecorder::assignCar() {
    gameplayManager* driver = gameplayManager::instance.Get();
    engine::Object* root = driver ? driver->loadedcar.Get() : nullptr;
    drive::CarController* controller = root ? root->Get<drive::CarController>() : nullptr;
    if (!controller) return;
    // A recording or replay on the car that went is gone with its recorder: the respawn button works again.
    if (nowRecord || nowPlayingRecord) {
        nowRecord = nowPlayingRecord = false;
        SetHubInteractive(true);
    }
    car = controller;
    recorder = root->Add<CarRecorder>();
}

void runRecorder::OnFrame() {
    // Tries again each frame while there is no car; the keys are not read until the driver has
    // one.
    if (!car) {
        gameplayManager* driver = gameplayManager::instance.Get();
        if (!driver || !driver->car) return;
        assignCar();
    }
    ReadKeys();
}

void runRecorder::ReadKeys() {
    using engine::Input::KeyDown;
    if (KeyDown("O")) startRecord();
    if (KeyDown("L")) stopRecord();
    if (KeyDown("J")) loadRecord();
    if (KeyDown("H")) hideVehicleCam();
    if (KeyDown("N")) showVehicleCam();
    if (KeyDown("B")) useGamepad = !useGamepad;
    // During a take the hub is not interactive, so `reset` returns early and this key does
    // nothing.
    if (KeyDown("R") && resetButton::instance)
        resetButton::instance->reset(resetButton::InterstitialSource::none, false);
}

void runRecorder::SetHubInteractive(bool interactive) {
    if (resetButton* hub = resetButton::instance.Get()) hub->SetInteractive(interactive);
}

void runRecorder::startRecord() {
    // Locks the hub before recording starts: `reset` then refuses the respawn button and the
    // fall-out check alike, either of which would throw the car out of its take.
    SetHubInteractive(false);
    nowRecord = true;
    if (CarRecorder* carRecorder = recorder.Get()) carRecorder->Record();
    recorded = true;
}

void runRecorder::stopRecord() {
    nowRecord = false;
    if (CarRecorder* carRecorder = recorder.Get()) carRecorder->Stop();
    nowPlayingRecord = false;
    SetHubInteractive(true);
    // In sync mode the camera's take runs along with the car's, so it has to end with it.
    if (cameraRecorder* camera = rCam.Get(); camera && camera->syncMode) camera->stopPlaying();
}

void runRecorder::RequestInterstitial() {
    if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowInterstitial(InterstitialSource::none);
}

void runRecorder::playRecord() {
    RequestInterstitial();
    if (CarRecorder* carRecorder = recorder.Get()) carRecorder->Play(0);
    nowPlayingRecord = true;
    if (cameraRecorder* camera = rCam.Get(); camera && camera->syncMode) {
        // The same car replay serves two uses: filming a new camera take over it, or showing the
        // camera take already made.
        if (camera->syncModeRecord)
            camera->startRecord();
        else
            camera->playRecord();
    }
}

void runRecorder::loadRecord() {
    // A scene names its built-in recording; one that names none has nothing to load, which is no fault.
    if (nameRecord.empty()) {
        engine::Log::Info("this scene has no built-in recording: the current one stays");
        return;
    }
    const std::string path = "Records/record " + nameRecord;
    std::shared_ptr<CarRecorder::Recorded> stored = engine::Resources::Load<CarRecorder::Recorded>(path);
    CarRecorder* carRecorder = recorder.Get();
    if (!stored || !carRecorder) {
        engine::Log::Warning("no built-in recording '" + path + "': the current one stays");
        return;
    }
    // The recorder holds a take both as three separate lists and whole in `recorded`; all are
    // replaced together so that they describe the same drive.
    carRecorder->Inputs = stored->inputs;
    carRecorder->Transforms = stored->transforms;
    carRecorder->Rigidbodies = stored->rigids;
    carRecorder->recorded = *stored;
}

void runRecorder::hideVehicleCam() {
    drive::FollowCamera* driving = vehicleCam.Get();
    engine::Camera* cinematic = cinematicCamComp.Get();
    // Without the `cinematicShown_` check a second call would store the cinematic camera as
    // `saveParent`, and the real parent would be lost.
    if (cinematicShown_ || !driving || !cinematic) return;
    engine::Object& drivingObject = driving->Owner();
    engine::Camera* drivingCamera = drivingObject.Get<engine::Camera>();
    cinematicCam = cinematic->Owner();
    // Has to be read before `SetParent` below replaces it.
    saveParent = drivingObject.Parent();
    cinematicShown_ = true;
    drivingObject.SetParent(&cinematic->Owner(), false);
    driving->SetEnabled(false);
    if (drivingCamera) drivingCamera->SetEnabled(false);
    // A zero local pose under the new parent puts the driving camera's object exactly on the
    // cinematic camera.
    drivingObject.SetLocalPosition({0, 0, 0});
    drivingObject.SetLocalEulerAngles({0, 0, 0});
    if (engine::Object* hud = canvas.Get()) hud->SetActive(false);
    if (drivingCamera) {
        // Takes over the driving camera's layer mask, so both views draw the same layers.
        cinematic->cullingMask = drivingCamera->cullingMask;
        cinematic->clear = drivingCamera->clear;  // no sky camera draws under it here
    }
    cinematic->SetEnabled(true);
    if (engine::Object* buttons = mobileCanvas.Get(); buttons && useMobileButton) buttons->SetActive(true);
}

void runRecorder::showVehicleCam() {
    nowRecord = false;
    drive::FollowCamera* driving = vehicleCam.Get();
    if (cinematicShown_ && driving) {
        engine::Object& drivingObject = driving->Owner();
        drivingObject.SetParent(saveParent.Get(), false);
        driving->SetEnabled(true);
        if (engine::Camera* drivingCamera = drivingObject.Get<engine::Camera>()) drivingCamera->SetEnabled(true);
        // Only the parent was saved, not the local pose, so the camera goes back to its parent's
        // origin.
        drivingObject.SetLocalPosition({0, 0, 0});
        drivingObject.SetLocalEulerAngles({0, 0, 0});
        driving->Snap();
        if (engine::Object* hud = canvas.Get()) hud->SetActive(true);
        if (engine::Camera* cinematic = cinematicCamComp.Get()) cinematic->SetEnabled(false);
        if (engine::Object* buttons = mobileCanvas.Get(); buttons && useMobileButton) buttons->SetActive(false);
    }
    cinematicShown_ = false;
    saveParent = nullptr;
    // Raised on each call, even when no cinematic view was showing, and last, so that listeners
    // find the cameras already swapped and `cinematicShown_` false.
    OnDrivingCameraBack.Raise();
}

void runRecorder::freeLookCamToCar() {
    drive::CarController* controller = car.Get();
    engine::Camera* cinematic = cinematicCamComp.Get();
    if (!controller || !cinematic) return;
    // Expects the camera two levels below its rig: rig, pivot, camera. With fewer levels nothing
    // is moved.
    engine::Object* pivot = cinematic->Owner().Parent();
    engine::Object* rig = pivot ? pivot->Parent() : nullptr;
    if (!rig) return;
    const engine::Object& body = controller->Owner();
    // For a car at (0, 1, 0) facing +z the rig lands at (0, 6, -7).
    rig->SetPosition(body.Position() + engine::kUp * kCinematicRise - body.Forward() * kCinematicBack);
    rig->LookAt(body.Position());
    if (cinematicFollow* holder = rig->Get<cinematicFollow>()) holder->Restart();
    // A replay opens on the car, whichever way the camera was last left looking.
    cinematic->Owner().LookAt(body.Position());
    if (freeLookCamera* flyer = cinematic->Owner().Get<freeLookCamera>()) {
        // Called after `LookAt`, so that the look angles start from the new view; the zeros follow
        // it and stand whatever it stored.
        flyer->updValues();
        flyer->rotationX = 0;
        flyer->refPos = engine::Vec3(0);
    }
}
