/*
 * Spawns the player's car, swaps it for another on request and keeps the chase camera, HUD and
 * sound in step with it. Both the first spawn in `OnCreate` and the later swaps in
 * `ChangeCarRoutine` go through `LoadCar`, which takes the wanted id from `config::curcar`, so
 * that must be set before a change is asked for. `loadedcar` and `car` hold the result, and either
 * can be empty. A swap spans several frames, and `_isChangingCar` keeps a second one from starting
 * meanwhile.
 */
#include "game/level/gameplay_manager.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "game/damage/owner/deformation_test.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/audio/bus.h"
#include "game/level/car_state/siren_button.h"
#include "game/level/config.h"
#include "game/level/replay/car_recorder.h"
#include "game/level/replay/run_recorder.h"
#include "game/level/spawn/car_record_mapping.h"
#include "game/level/spawn/spawn_points_holder.h"
#include "game/level/spawn/spawn_points_holder_so.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_display_tables.h"
#include "game/shell/save/player_progress.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/follow_camera.h"

namespace {

constexpr float kSpawnLift = 0.1f;  ///< metres the first spawn on a map's slot starts above it

// Null when the record can't be loaded; callers test for that and leave out the settings, HUD or
// logo step.
std::shared_ptr<CarData> CurrentRecord() {
    std::shared_ptr<CarData> record = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(config::curcar));
    if (!record) engine::Log::Warning("the catalogue has no car " + std::to_string(config::curcar));
    return record;
}

/// The car to spawn: the current one while there is a template of it, else the default car.
void FallBackToADrivableCar() {
    if (engine::Resources::FindTemplate(CarCatalogue::TemplatePath(config::curcar))) return;
    int fallback = CarSpawnSettingsData{}.DefaultCar;
    engine::Log::Error("there is no car template {}: the default car {} is driven instead",
                       CarCatalogue::TemplatePath(config::curcar), fallback);
    // Written back to the shared choice, so the template path and the record read after this both
    // belong to the car that is really spawned.
    config::curcar = fallback;
}

}  // namespace

bool gameplayManager::HasPlayerCar() { return instance && instance->car; }

bool gameplayManager::SwitchOnlyWhereDriven(engine::Component& component) {
    if (instance) return true;
    component.SetEnabled(false);
    return false;
}

engine::Camera* gameplayManager::PlayerView() {
    if (instance)
        if (engine::Camera* main = instance->camMain.Get(); main && main->Enabled()) return main;
    for (engine::Camera* each : engine::Camera::Sorted())
        if (!each->target) return each;
    return nullptr;
}

bool gameplayManager::IsChangingCar() { return instance && instance->_isChangingCar; }

void gameplayManager::OnCreate() {
    if (GameContext* context = GameContext::Instance.Get()) {
        context->SessionData.IsScenarioLevelCompleted = false;
        // Arguments set by a launch are kept; the default scenario only fills an empty slot.
        if (!context->SessionData.ScenarioArgs)
            context->SessionData.ScenarioArgs = ScenarioArgs::Builder().WithScenarioData(DefaultScenarioData).Build();
    }
    // The time scale outlives a scene, and any value but 1 would also keep `OnFrame` from feeding
    // the camera.
    engine::Time::SetScale(1);
    _spawnPointsHolderSO = engine::Resources::Load<SpawnPointsHolderSO>(SpawnPointsHolderSO::kPath);
    if (_useCustomSpawnPoint) CustomSpawnPoint = _customSpawnPoint;
    // The spawn table and the custom point must be in place by now, because `StartPose` reads both
    // through `GetPlayerSpawnPoint`.
    auto [position, euler] = StartPose();
    HideSirenButton();
    LoadCar(position, euler);
}

std::pair<engine::Vec3, engine::Vec3> gameplayManager::StartPose() const {
    auto pose = GetPlayerSpawnPoint();
    // A slot at y = 2 starts the car at 2.1, while a custom point is used exactly as placed.
    if (!_useCustomSpawnPoint) pose.first.y += kSpawnLift;
    return pose;
}

void gameplayManager::PlaceCarAtStart() {
    engine::Object* placed = loadedcar.Get();
    if (!placed) return;
    auto [position, euler] = StartPose();
    placed->SetPose(position, engine::FromEuler(euler));
    if (engine::RigidBody* body = placed->Get<engine::RigidBody>()) {
        // Cleared so that no motion from before the move carries on at the start place.
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
}

void gameplayManager::OnStart() {
    // The rig builds the HUD after the first car is loaded.
    if (std::shared_ptr<CarData> record = CurrentRecord(); record && car) ShowHudFor(*record);
    // Replaces the default with the scene's own far plane, which `loadNewCar` and
    // `clickCloseSelectCar` later put back.
    if (engine::Camera* camera = camMain.Get()) saveFarClipPlane = camera->farPlane;
    UpdateCameraCar();
}

void FeedCameraFlags(const drive::CarController& car, drive::CameraFlags& flags) {
    constexpr float kMovingKmh = 1;  ///< below this a car counts as standing
    const float kmh = car.SpeedKmh();
    if (kmh < kMovingKmh) flags.gas = false;
    flags.nitro = false;
    // Needs both no ground contact and more than 1 km/h: a car off the ground at 0.5 km/h, or at
    // exactly 1, does not count as airborne.
    flags.airborneAddition = !car.Grounded() && kmh > kMovingKmh;
    flags.gearChange = car.ChangingGear();
    flags.brake = car.input.handbrake == 0 && car.input.brake == 0;
    flags.gas = car.input.throttle > 0;
}

void gameplayManager::OnFrame() {
    // Slow motion and the pause leave the camera as it was.
    if (engine::Time::Scale() != 1) return;
    drive::CarController* controller = car.Get();
    drive::FollowCamera* follow = cam.Get();
    if (controller && follow) FeedCameraFlags(*controller, follow->Flags());
}

void gameplayManager::LoadCar(engine::Vec3 position, engine::Vec3 eulerDegrees) {
    // Must come before the path is built, since it may change `config::curcar`.
    FallBackToADrivableCar();
    std::string path = CarCatalogue::TemplatePath(config::curcar);
    engine::Object* loaded = engine::Instantiate(path);
    if (!loaded) {
        engine::Log::Error("there is no car template " + path);
        return;
    }
    loaded->SetPose(position, engine::FromEuler(eulerDegrees));
    loadedcar = loaded;
    deform = loaded->Get<deformationTest>();
    drive::CarController* controller = loaded->Get<drive::CarController>();
    car = controller;
    // An object without a controller stays in `loadedcar`, but gets no settings, camera target or
    // event.
    if (!controller) return;
    if (std::shared_ptr<CarData> record = CurrentRecord()) {
        // The record is laid over the settings the template came with, before the event below, so
        // listeners see the finished sheet.
        controller->settings = ApplyCarRecord(*record, controller->settings);
        ShowHudFor(*record);
    }
    UpdateCameraCar();
    OnCarLoaded.Raise(*controller);
}

void gameplayManager::loadNewCar(int id) {
    // Stored even if a change is already running. If car 3 is on its way and 5 is asked for before
    // the load step, `ChangeCar` returns at once, yet the running routine reads 5 and spawns that.
    config::curcar = id;
    if (engine::Camera* camera = camMain.Get()) camera->farPlane = saveFarClipPlane;
    if (std::shared_ptr<CarData> record = CurrentRecord()) ShowBrandOf(*record);
    OnHideCarSelection.Raise();
    ShowChangeOverlay(true);
    ChangeCar();
}

void gameplayManager::ChangeCar() {
    if (_isChangingCar) return;
    StartRoutine(ChangeCarRoutine());
}

engine::Routine gameplayManager::ChangeCarRoutine() {
    _isChangingCar = true;
    if (engine::Object* old = loadedcar.Get()) {
        // The pose has to be read before the old car is destroyed. With no old car, the last saved
        // pose is used again, at first the origin without rotation.
        savePos = old->Position();
        saveRot = old->Rotation();
        engine::Destroy(*old);
    }
    HideSirenButton();
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->initAwake();
    co_await engine::NextFrame();
    // What only the old car held goes before the new one is made; the release is done by the next frame.
    engine::Resources::UnloadUnused();
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    // Cleared ahead of the load, so listeners of `OnCarLoaded` already get false from
    // `IsChangingCar` and may read `car`.
    _isChangingCar = false;
    // The new car takes over the old one's place as it was, without the lift of a first spawn;
    // `LoadCar` wants degrees, hence the conversion.
    LoadCar(savePos, engine::ToEuler(saveRot));
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->initStart(true);
    engine::Time::SetScale(1);
    // Ends the silence that `OpenCarSelection` began.
    RestoreVolume();
    ShowChangeOverlay(false);
    // Raised last, when the HUD, time scale and sound are back; a load that left no controller
    // raises nothing.
    if (drive::CarController* controller = car.Get()) OnChangeCar.Raise(*controller);
}

void gameplayManager::HideSirenButton() {
    // The next car's siren, if it has one, shows the button again when it starts.
    if (sirenButton* button = sirenButton::instance.Get()) button->hide();
}

// Overlay and HUD are opposites, so the call that hides one brings back the other.
void gameplayManager::ShowChangeOverlay(bool shown) {
    if (engine::Object* overlay = loadCarUI.Get()) overlay->SetActive(shown);
    if (engine::Object* hud = gameplayCanvas.Get()) hud->SetActive(!shown);
}

std::pair<engine::Vec3, engine::Vec3> gameplayManager::GetPlayerSpawnPoint() const {
    auto poseOf = [](const engine::Transform& point) {
        return std::pair{point.Position(), engine::ToEuler(point.Rotation())};
    };
    if (_useCustomSpawnPoint) {
        if (engine::Transform* custom = CustomSpawnPoint.Get()) return poseOf(*custom);
        // A custom point that is gone gives the origin; the slots below are not tried.
        return {engine::Vec3(0), engine::Vec3(0)};
    }
    // Needs a car with a body to measure from. During the first spawn there is none yet, so the
    // slot decides; a later call can pick the nearest point.
    if (SpawnPointsHolder* holder = _spawnPointsHolder.Get())
        if (engine::RigidBody* body = CarBody())
            // A holder that lists no live point leaves the chosen slot.
            if (engine::Transform* nearest =
                    SpawnPointsHolder::Nearest(holder->SpawnPoints(), body->Owner().Position()))
                return poseOf(*nearest);
    const SpawnPoint slot = SpawnPointOfSlot(config::spawnPoint);
    if (const SpawnPointsHolderSO* table = _spawnPointsHolderSO.get();
        table && table->HasSpawnFor(config::selectedScene, slot))
        return {table->GetSpawnPosition(config::selectedScene, slot),
                table->GetSpawnRotation(config::selectedScene, slot)};
    if (engine::Transform* own = spawnPoint.Get()) return poseOf(*own);
    return {engine::Vec3(0), engine::Vec3(0)};
}

// Only stores the point: the car moves when `PlaceCarAtStart` or a respawn next asks for the pose.
// Call it after `OnCreate`, which would otherwise overwrite the point with `_customSpawnPoint`.
void gameplayManager::SetCustomSpawnPoint(engine::Transform& point) {
    _useCustomSpawnPoint = true;
    CustomSpawnPoint = &point;
}

// On every load, not only the scene's first: a change between petrol and electric, or to an off-roader, moves them.
void gameplayManager::ShowHudFor(const CarData& record) {
    // Set both ways, so going from an electric car back to a petrol one shows the button again.
    if (engine::Object* nitro = nitroBTN.Get()) nitro->SetActive(!record.electric);
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* pitch = hud->JeepPitchDegreesView.Get()) pitch->SetActive(record.isOffroad);
}

void gameplayManager::ShowBrandOf(const CarData& record) {
    engine::Image* logo = brandCarImage.Get();
    if (!logo) return;
    std::shared_ptr<CarBrandSpriteData> brands = GameDataProvider::GetCarBrandSpriteData();
    std::shared_ptr<engine::Texture> picture;
    // A car of no brand, or a table without its logo, shows the overlay without one.
    if (brands)
        for (const BrandSpriteData& entry : brands->_countrySpriteData)
            if (entry.BrandName == record.CarBrand) {
                picture = engine::Resources::Load<engine::Texture>(entry.Sprite);
                break;
            }
    // Assigned even when null, so the previous car's logo never stays on the overlay.
    logo->texture = picture;
    logo->Owner().SetActive(picture != nullptr);
}

void gameplayManager::OpenCarSelection() {
    if (runRecorder* front = runRecorder::instance.Get())
        if (CarRecorder* take = front->recorder.Get(); take && take->mode == CarRecorder::Mode::Record) return;
    showcaseStats* showroom = carSelection.Get();
    // A second press while the showroom is open neither mutes nor raises the event again.
    if (!showroom || showroom->IsOpen()) return;
    if (Bus* mixer = Bus::instance.Get()) mixer->SetVolume(Bus::MuteDecibels);
    showroom->Open();
    OnShowCarSelection.Raise();
}

void gameplayManager::clickCloseSelectCar() {
    // Closing undoes the showroom's far plane and mute but starts no car change; the current car
    // stays.
    if (engine::Camera* camera = camMain.Get()) camera->farPlane = saveFarClipPlane;
    RestoreVolume();
    OnHideCarSelection.Raise();
}

void gameplayManager::RestoreVolume() {
    if (Bus* mixer = Bus::instance.Get()) mixer->SetVolume(mixer->volumeSaved);
}

void gameplayManager::UpdateCameraCar() {
    // Needed after each load, as the earlier target was the old car's object; without a live car
    // the target becomes null.
    if (drive::FollowCamera* follow = cam.Get()) follow->target = loadedcar.Get();
}

engine::RigidBody* gameplayManager::CarBody() const {
    engine::Object* root = loadedcar.Get();
    return root ? root->Get<engine::RigidBody>() : nullptr;
}
