#include "playtest/camera_steps.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/hud/dashboard_widgets.h"
#include "game/hud/jeep_pitch_degrees.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/wheels_state.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gameplay_manager.h"
#include "game/level/slow_motion/slow_motion_turn.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/follow_camera.h"
#include "playtest/script.h"

namespace playtest {

namespace {

using engine::Vec3;

constexpr float kEyeRadius = 0.05f;  ///< m: the camera counts as inside what this small sphere around it touches

/// True when `collider` belongs to the player's car, whose own parts the camera may well sit among.
bool OfTheCar(const engine::Collider& collider) {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    return car && (&collider.Owner() == car || collider.Owner().IsChildOf(*car));
}

/// The camera drawing the game now: the free camera while it is on, else the main camera.
engine::Camera* ShownCamera() {
    for (engine::Camera* camera : engine::Camera::Sorted())
        if (!camera->target) return camera;
    return nullptr;
}

void CameraField(Json& report) {
    engine::Camera* shown = ShownCamera();
    if (!shown) return;
    Vec3 at = shown->Owner().Position();
    Json fields;
    fields["view"] = CameraStateName(CameraChangeViewController::GetCameraState());
    fields["position"] = {at.x, at.y, at.z};
    // How far behind and above the car the camera sits, which the player's camera settings scale.
    gameplayManager* level = gameplayManager::instance.Get();
    if (engine::Object* car = level ? level->loadedcar.Get() : nullptr) {
        Vec3 offset = at - car->Position();
        fields["behind"] = glm::length(Vec3(offset.x, 0, offset.z));
        fields["above"] = offset.y;
    }
    fields["fieldOfView"] = shown->fieldOfView;
    fields["farClip"] = shown->farPlane;
    if (level) fields["savedFarClip"] = level->saveFarClipPlane;
    levelCameras* views = levelCameras::instance.Get();
    fields["free"] = views && (views->DroneOpen() || views->SpeedCamOpen());
    fields["slowMotion"] = slowMotionTurn::instance && slowMotionTurn::instance->on;
    bool inside = false;
    for (engine::Collider* touched : engine::Physics::OverlapSphere(at, kEyeRadius))
        if (!OfTheCar(*touched)) inside = true;
    fields["inside"] = inside;
    // Whether the world stands between the chase camera and the point it looks at.
    bool blocked = false;
    if (auto* chase = shown->Owner().Get<drive::FollowCamera>(); chase && chase->Enabled()) {
        Vec3 look = chase->LookPoint();
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(look, at - look, glm::length(at - look)))
            if (engine::Collider* collider = hit.collider.Get(); collider && !OfTheCar(*collider)) blocked = true;
    }
    fields["blocked"] = blocked;
    report["camera"] = fields;
}

/// The HUD's root: whether it is up, and which of its mode-dependent controls show.
void HudField(Json& report) {
    GameplayUiHolder* root = GameplayUiHolder::Instance.Get();
    if (!root) return;
    Json fields;
    fields["shown"] = root->Owner().ActiveInHierarchy();
    engine::Object* nitro = root->NitroButton.Get();
    fields["nitro"] = nitro && nitro->ActiveInHierarchy();
    // The off-road pitch readout and, while it shows, what it reads.
    engine::Object* pitch = root->JeepPitchDegreesView.Get();
    fields["pitchShown"] = pitch && pitch->ActiveInHierarchy();
    if (jeepPitchDegrees* readout = pitch ? pitch->Get<jeepPitchDegrees>() : nullptr;
        readout && readout->textDegrees && pitch->ActiveInHierarchy())
        fields["pitch"] = readout->textDegrees->text;
    // What the player's car is asked for, from keys and fingers together.
    gameplayManager* level = gameplayManager::instance.Get();
    fields["nitroAsked"] = level && level->car && level->car->input.nitro;
    // The wheel force bars, when shown: their load bars added up, which is the car's weight over a full bar.
    engine::Object* bars = engine::FindByName("WheelsState");
    wheelsState* forces = bars ? bars->Get<wheelsState>() : nullptr;
    if (forces && bars->ActiveInHierarchy()) {
        float load = 0;
        for (float share : forces->load) load += share;
        fields["wheelLoad"] = load;
    }
    // The dashboard's g-meter figures as the player reads them.
    if (engine::Object* dashboard = engine::FindByName("Dashboard"))
        if (const inputStats* meter = dashboard->Get<inputStats>()) {
            for (auto [name, figure] : {std::pair{"gx", &meter->gX}, {"gy", &meter->gY}, {"g", &meter->gF}})
                if (const engine::Text* shown = figure->Get()) fields[name] = shown->text;
        }
    // The car's notices standing on the HUD now (a flat tyre, the airbags), by name, oldest first.
    Json notices = Json::array();
    if (engine::Object* strip = bodyMesh::messageParent.Get())
        for (const engine::Object* notice : strip->Children())
            if (notice->ActiveInHierarchy() && !notice->Destroying()) notices.push_back(notice->name);
    fields["notices"] = notices;
    report["hud"] = fields;
}

/// {"speed_photo": {"kmh": 120, "reward": 500}}: the photo a speed gate takes of the car.
StepResult SpeedPhoto(Runner&, const Json& value) {
    levelCameras* views = levelCameras::instance.Get();
    if (!views) return "this scene has no speed camera";
    views->ShowSpeedPanelResult(value.value("kmh", 0.0f), value.value("reward", 0.0f));
    return {};
}

/// {"teleport": {"at": [x, y, z], "heading": degrees}}: puts the car there at rest, its nose `heading` degrees
/// right of +z; the chase camera follows it there.
StepResult Teleport(Runner&, const Json& value) {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!car) return "there is no car to teleport";
    const Json& at = value.value("at", Json());
    if (!at.is_array() || at.size() != 3) return "teleport takes \"at\": [x, y, z]";
    car->SetPose({at[0].get<float>(), at[1].get<float>(), at[2].get<float>()},
                 engine::FromEuler({0, value.value("heading", 0.0f), 0}));
    if (engine::RigidBody* body = car->Get<engine::RigidBody>()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    if (drive::FollowCamera* chase = level->cam.Get()) chase->Snap();
    return {};
}

}  // namespace

void AddCameraSteps() {
    Runner::AddStep("speed_photo", Takes::Object, SpeedPhoto);
    Runner::AddStep("teleport", Takes::Object, Teleport);
    Runner::AddField(CameraField);
    Runner::AddField(HudField);
}

}  // namespace playtest
