#include "game/shell/settings/driving_settings.h"

#include <algorithm>
#include <functional>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/audio/bus.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/level/config.h"
#include "game/level/controls/touch_driving.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/follow_camera.h"

namespace {
drive::FollowCamera* FindCamera(engine::Object& object) {
    if (drive::FollowCamera* camera = object.Get<drive::FollowCamera>()) return camera;
    for (engine::Object* child : object.Children())
        if (drive::FollowCamera* camera = FindCamera(*child)) return camera;
    return nullptr;
}

const SettingsData* Saved() {
    if (!GameContext::Instance || !GameContext::Instance->PlayerProgressService ||
        !GameContext::Instance->PlayerProgressService->Progress)
        return nullptr;
    return &GameContext::Instance->PlayerProgress().SettingsData;
}
}  // namespace

float DrivingSettings::HudReferenceWidth(float drawnWidth, float scale) {
    return kSmallestHudWidth + (drawnWidth - kSmallestHudWidth) * SettingsManager::Guard(scale, {0, 1, 1});
}

drive::FollowCameraSettings DrivingSettings::TunedCamera(const drive::FollowCameraSettings& authored,
                                                         float fieldOfViewOffset, float distanceScale,
                                                         float heightScale, float shakeScale) {
    drive::FollowCameraSettings tuned = authored;
    tuned.fieldOfView = authored.fieldOfView + fieldOfViewOffset;
    tuned.distance = authored.distance * distanceScale;
    tuned.height = authored.height * heightScale;
    tuned.shakeAngle = authored.shakeAngle * shakeScale;
    tuned.shakeOffset = authored.shakeOffset * shakeScale;
    return tuned;
}

drive::FollowCameraSettings DrivingSettings::TunedCamera(const drive::FollowCameraSettings& authored,
                                                         const CameraSettingsData& tuned) {
    drive::FollowCameraSettings camera =
        TunedCamera(authored, tuned.fieldOfViewOffset, tuned.distanceScale, tuned.heightScale, tuned.shakeScale);
    // The widest view is the least one plus the widening at speed; it never drops below the least.
    float widest = authored.fieldOfView + authored.speedFieldOfView + tuned.maxFieldOfViewOffset;
    camera.speedFieldOfView = std::max(0.0f, widest - camera.fieldOfView);
    camera.gForceShift = tuned.gForceAffect * kMostGForceShift;
    return camera;
}

void DrivingSettings::OnCreate() {
    Listen(SettingsManager::OnChanged, &DrivingSettings::Apply);
    if (hudCanvas) drawnWidth_ = hudCanvas->referenceResolution.x;
}

void DrivingSettings::OnEnable() { Apply(); }

// The camera and the touch controls are made with the scene; by the first start they all exist.
void DrivingSettings::OnStart() { Apply(); }

void DrivingSettings::Apply() {
    const SettingsData* settings = Saved();
    if (!settings) return;
    if (hudCanvas)
        hudCanvas->referenceResolution.x = HudReferenceWidth(drawnWidth_, SettingsManager::InterfaceScale(*settings));
    if (touchDriving* controls = touchDriving::instance.Get())
        controls->SetLayout(touchDriving::LayoutFromSetting(SettingsManager::ControlsType(*settings)));
    if (Bus* mixer = Bus::instance.Get()) {
        float wanted = Bus::SliderToDecibels(SettingsManager::Volume(*settings));
        // While the free camera mutes the mixer it holds another volume; it gives back the new one when it ends.
        if (mixer->busVolume == mixer->volumeSaved) mixer->SetVolume(wanted);
        mixer->volumeSaved = wanted;
    }
    // Its tick sets the physics step from the mode.
    if (CollisionManager* collisions = CollisionManager::instance.Get()) collisions->FollowPerformanceMode(config::EPM);
    ApplyDrawDistance();
    ApplyCamera();
}

// The render distance is the main camera's far clip: what the renderer may draw and what the camera sees agree.
void DrivingSettings::ApplyDrawDistance() {
    gameplayManager* level = gameplayManager::instance.Get();
    if (!level) return;
    float farClip = engine::Renderer::Quality().drawDistance;
    // While the car selection or the garage hides the world the camera keeps its own far clip; it gets the new one
    // from the saved value when they close.
    if (engine::Camera* camera = level->camMain.Get(); camera && camera->farPlane == level->saveFarClipPlane)
        camera->farPlane = farClip;
    level->saveFarClipPlane = farClip;
}

void DrivingSettings::ApplyCamera() {
    if (!camera_) {
        for (engine::Object* root : engine::Scenes::Active().Roots())
            if (drive::FollowCamera* found = FindCamera(*root)) {
                camera_ = found;
                authoredCamera_ = found->settings;
                break;
            }
    }
    const SettingsData* settings = Saved();
    if (!camera_ || !settings) return;
    // The default camera is the camera as made; the player's tuning waits for the modified one.
    CameraSettingsData tuned =
        SettingsManager::ModifiedCamera(*settings) ? SettingsManager::Camera(*settings) : CameraSettingsData{};
    camera_->settings = TunedCamera(authoredCamera_, tuned);
    // The view switcher places the chase views from the car's own distance: it scales them itself.
    if (CameraChangeViewController* views = CameraChangeViewController::_instance.Get())
        views->SetPlayerScale(tuned.distanceScale, tuned.heightScale);
}
