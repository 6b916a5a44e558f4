#include "game/level/reset_button.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/services/game_ad_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"

namespace {
::InterstitialSource PolicySource(resetButton::InterstitialSource source) {
    using From = resetButton::InterstitialSource;
    switch (source) {
        case From::respawn_click:
            return ::InterstitialSource::respawn_click;
        case From::auto_respawn:
            return ::InterstitialSource::auto_respawn;
        case From::car_selection:
            return ::InterstitialSource::car_selection;
        case From::fail:
            return ::InterstitialSource::fail;
        case From::main_to_map:
            return ::InterstitialSource::main_to_map;
        case From::scenarios:
            return ::InterstitialSource::scenarios;
        case From::arena:
            return ::InterstitialSource::arena;
        case From::pause_map_change:
            return ::InterstitialSource::pause_map_change;
        case From::none:
            break;
    }
    return ::InterstitialSource::none;
}
}  // namespace

void resetButton::reset(InterstitialSource source, bool fromCollisionManager) {
    if (!isInteractive_) return;
    Repair(nullptr);
    if (!fromCollisionManager) OnResetCar.Raise();
    // The ad policy's triggers decide whether an interstitial follows, by where the respawn came from.
    if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowInterstitial(PolicySource(source));
}

void resetButton::Repair(engine::Transform* respawn) {
    CollisionManager* manager = CollisionManager::instance.Get();
    if (manager) manager->canPlaySfx = false;
    gameplayManager* driver = gameplayManager::instance.Get();
    engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    if (car) {
        if (driver->loadedNewCar) {
            driver->loadedNewCar = false;  // just spawned where it should stand
        } else if (respawn) {
            car->SetPose(respawn->Position(), respawn->Rotation());
        } else {
            auto [position, euler] = driver->GetPlayerSpawnPoint();
            car->SetPose(position, engine::FromEuler(euler));
        }
        if (engine::RigidBody* body = car->Get<engine::RigidBody>()) {
            body->SetVelocity({0, 0, 0});
            body->SetAngularVelocity({0, 0, 0});
        }
        if (drive::CarController* controller = car->Get<drive::CarController>()) {
            controller->RepairEngine();
            controller->StartEngine();
            controller->MatchWheelsToBody();
        }
    }
    if (manager) manager->RepairRespawned();
    OnResetCarDelayEvent.Raise();
}

void resetButton::OnFrame() {
    if (!body_) {
        gameplayManager* driver = gameplayManager::instance.Get();
        if (!driver || !driver->car) return;
        body_ = driver->CarBody();
    }
    if (engine::RigidBody* body = body_.Get(); body && body->Owner().Position().y < _minY)
        reset(InterstitialSource::auto_respawn, false);
}
