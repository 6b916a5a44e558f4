/*
 * Keeps one main camera in step with the chosen view and the car in play. Key, button, menu and
 * car events all end in ChangeState, which stores the view, moves the camera and then raises
 * OnChangeCameraView. A car must first go through UpdateVariables, which makes the anchor and
 * reads the offsets that the placing code uses. The late frame holds the inside views in place,
 * and a routine at each frame's end takes the camera out of a car that is being destroyed.
 */
#include "game/level/cameras/camera_change_view_controller.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/audio/bus.h"
#include "game/level/cameras/camera_change.h"
#include "game/level/cameras/driver_seat.h"
#include "game/level/cameras/hood_camera_rig.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/cameras/obsticle_detector.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/menu/menu_controller.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/follow_camera.h"

namespace {
constexpr std::string_view kNextViewKey = "C";
constexpr const char* kAnchorName = "driverCam";
constexpr const char* kLookName = "look";
}  // namespace

void CameraChangeViewController::OnCreate() {
    Listen(cameraChange::OnClick, &CameraChangeViewController::NextView);
    Listen(gameplayManager::OnChangeCar, &CameraChangeViewController::CarChanged);
    Listen(menuController::OnChangeMenuPanel, &CameraChangeViewController::MenuPanelOpened);
    // The first controller created keeps the static reference; a later one still listens to the
    // events but is not what GetCameraState reads.
    if (!_instance) _instance = this;
    cameraState = CameraState::CloseCamera;
}

void CameraChangeViewController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void CameraChangeViewController::OnStart() {
    if (!camMain) {
        // There is no early exit, so when several cameras without a target carry a FollowCamera,
        // the last in sorted order is taken.
        for (engine::Camera* camera : engine::Camera::Sorted())
            if (!camera->target && camera->Owner().Get<drive::FollowCamera>()) camMain = camera;
    }
    if (engine::Camera* main = camMain.Get(); main && !cam) cam = main->Owner().Get<drive::FollowCamera>();
    // The car is bound before the view is set, because ChangeState places the camera from the
    // anchor, hood and distances found here.
    if (engine::Object* car = Car()) UpdateVariables(*car);
    ChangeState(cameraState);
    StartRoutine(GuardAgainstCarDestruction());
}

engine::Object* CameraChangeViewController::Car() const {
    gameplayManager* level = gameplayManager::instance.Get();
    return level ? level->loadedcar.Get() : nullptr;
}

CameraState CameraChangeViewController::GetCameraState() {
    CameraChangeViewController* controller = _instance.Get();
    return controller ? controller->cameraState : CameraState::None;
}

void CameraChangeViewController::OnFrame() {
    // While the free camera is up the same key lowers it.
    levelCameras* free = levelCameras::instance.Get();
    bool freeCamera = free && (free->DroneOpen() || free->SpeedCamOpen());
    if (engine::Input::KeyDown(kNextViewKey) && !freeCamera) NextView();
    // A car loaded without a change event (the first one, a respawn that rebuilt it) is bound here.
    if (engine::Object* car = Car(); car && car != boundCar_.Get()) Rebind(*car);
}

// The stored number comes from the view, not from the request: from the hood, 2 + 1 = 3 gives the
// driver's view and `changeN` becomes -1, so the next request gives 0, the close view.
void CameraChangeViewController::NextView() { ChangeState(changeN + 1); }

void CameraChangeViewController::ChangeState(int count) { ChangeState(CameraStateFromCount(count)); }

void CameraChangeViewController::ChangeState(CameraState state) {
    if (state == CameraState::None) state = CameraState::CloseCamera;
    cameraState = state;
    changeN = static_cast<int>(state);
    ChangeCameraPosition(state);
    // Raised last, so listeners find the camera already moved and GetCameraState already returning
    // the new view.
    OnChangeCameraView.Raise(cameraState);
}

void CameraChangeViewController::UpdateVariables(engine::Object& car) {
    boundCar_ = car;
    engine::Object& anchor = engine::NewObject(kAnchorName, &car);
    anchor.SetLocalPose(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    engine::Object& look = engine::NewObject(kLookName, &anchor);
    anchor.Add<HoodCameraRig>([](HoodCameraRig& rig) {
        rig.driveCam = true;
        // Asked through the static getter, so the rig holds no pointer to this controller and gets
        // None once the controller is gone.
        rig.driverViewOn = [] { return GetCameraState() == CameraState::DriverCamera; };
    });
    driverCam = anchor;
    carHoodTransform = car.ChildCount() > 0 ? &car.Child(0) : static_cast<engine::Transform*>(&car);

    std::shared_ptr<CarData> record = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(config::curcar));
    SeatOffsets seat = SeatOffsetsOf(car, record.get());
    driverCameraPosition = seat.driver;
    // The offset is given in the car's frame but used in the first child's, so it goes through
    // world space. With an unrotated, unscaled child 0.2 above the car's origin, (0, 1.05, 0.9)
    // becomes (0, 0.85, 0.9).
    hoodCameraPosition = carHoodTransform->InverseTransformPoint(car.TransformPoint(seat.hood));
    defCameraPosition = record ? record->DefCameraPosition : engine::Vec3(0);
    // Without a record the chase distance and height keep the values they had before this call.
    if (record) {
        closeDistance = record->distCam;
        closeHeight = record->heightCam;
    }
    look.SetLocalPosition(driverCameraPosition);
    if (drive::FollowCamera* chase = cam.Get()) chase->target = car;
}

void CameraChangeViewController::CarChanged(drive::CarController& car) { Rebind(car.Owner()); }

void CameraChangeViewController::MenuPanelOpened(MenuPanelType panel) {
    // The camera settings are tried on the close chase view, which they tune.
    if (panel == MenuPanelType::CameraSettings) ChangeState(CameraState::CloseCamera);
}

// The camera leaves the old car first, since a child would be destroyed along with it. The new
// car's offsets must be in place before ChangeState uses them.
void CameraChangeViewController::Rebind(engine::Object& car) {
    ReleaseCamera();
    if (drive::FollowCamera* chase = cam.Get()) chase->target = nullptr;
    UpdateVariables(car);
    ChangeState(CameraState::CloseCamera);
}

void CameraChangeViewController::ReleaseCamera() {
    engine::Camera* main = camMain.Get();
    if (main && main->Owner().Parent()) main->Owner().SetParent(nullptr);
}

void CameraChangeViewController::SetPlayerScale(float distanceScale, float heightScale) {
    playerDistanceScale = distanceScale;
    playerHeightScale = heightScale;
    // In the hood and driver's views the scales are just stored; PlaceChase applies them when a
    // chase view is next chosen.
    if (cameraState == CameraState::CloseCamera || cameraState == CameraState::FarCamera)
        PlaceChase(cameraState == CameraState::FarCamera);
}

void CameraChangeViewController::PlaceChase(bool far) {
    ReleaseCamera();
    drive::FollowCamera* chase = cam.Get();
    if (!chase) return;
    // With the default values the far view sits 5.5 * 1.6 = 8.8 m away, and a player scale of 1.5
    // makes that 13.2 m.
    chase->settings.distance = closeDistance * (far ? farDistanceScale : 1) * playerDistanceScale;
    chase->settings.height = closeHeight * (far ? farHeightScale : 1) * playerHeightScale;
    // The detector gets the distances with both scales already applied, so its base matches the
    // view chosen.
    if (CameraRig::ObsticleDetector* keeper = detector.Get())
        keeper->SetBase(chase->settings.distance, chase->settings.height);
    chase->SetEnabled(true);
    chase->Snap();
}

void CameraChangeViewController::ChangeCameraPosition(CameraState state) {
    engine::Camera* main = camMain.Get();
    if (!main) return;
    engine::Object& eye = main->Owner();
    Bus* bus = Bus::instance.Get();
    drive::FollowCamera* chase = cam.Get();
    engine::Object* anchor = driverCam.Get();
    // Without an anchor the driver's view falls through to the chase placement below, and so does
    // the hood view without a hood transform.
    if (state == CameraState::DriverCamera && anchor) {
        if (bus) bus->insideCar();
        // The chase rig is switched off before the camera is parented, or both would place it;
        // PlaceChase switches it on again.
        if (chase) chase->SetEnabled(false);
        eye.SetParent(anchor->Find(kLookName), false);
        eye.SetLocalPose(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
        main->fieldOfView = insideFieldOfView;
        main->nearPlane = driverNearPlane;
        return;
    }
    if (bus) bus->outsideCar();
    if (state == CameraState::HoodCamera && carHoodTransform) {
        if (chase) chase->SetEnabled(false);
        eye.SetParent(static_cast<engine::Object*>(carHoodTransform.Get()), false);
        eye.SetLocalPose(hoodCameraPosition, engine::Quat(1, 0, 0, 0));
        main->fieldOfView = insideFieldOfView;
        main->nearPlane = hoodNearPlane;
        return;
    }
    main->nearPlane = chaseNearPlane;
    PlaceChase(state == CameraState::FarCamera);
}

void CameraChangeViewController::OnLateFrame() {
    // The views inside the car hold their offsets, whatever moved the camera during the frame.
    engine::Camera* main = camMain.Get();
    if (!main) return;
    // The parent check matters: a released camera has no car frame, and a local position written
    // then would move it in the world.
    if (cameraState == CameraState::DriverCamera && main->Owner().Parent()) {
        if (engine::Object* anchor = driverCam.Get())
            if (engine::Object* look = anchor->Find(kLookName)) look->SetLocalPosition(driverCameraPosition);
        main->Owner().SetLocalPosition(engine::Vec3(0));
    } else if (cameraState == CameraState::HoodCamera && main->Owner().Parent()) {
        main->Owner().SetLocalPosition(hoodCameraPosition);
    }
}

engine::Routine CameraChangeViewController::GuardAgainstCarDestruction() {
    for (;;) {
        // Waiting at the top of the loop means each `continue` below still yields until the next
        // frame's end.
        co_await engine::EndOfFrame();
        engine::Camera* main = camMain.Get();
        if (!main || !main->Owner().Parent()) continue;
        engine::Object& root = main->Owner().Root();
        if (!root.Destroying()) continue;
        ReleaseCamera();
        // Choosing the close view also corrects `cameraState`, which would otherwise still name a
        // view inside the car that is going.
        ChangeState(CameraState::CloseCamera);
    }
}
