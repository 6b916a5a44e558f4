#include "game/level/reset_button.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/owner/deformation_test.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"

void resetButton::OnCreate() { instance = this; }

void resetButton::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void resetButton::reset(InterstitialSource source, bool fromCollisionManager) {
    (void)source;  // chooses the interstitial shown after a respawn, when ads are served
    if (!isInteractive_) return;
    Repair(nullptr);
    if (!fromCollisionManager) OnResetCar.Raise();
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
    if (manager) manager->repairAll();
    if (deformationTest* owner = deformationTest::instance.Get()) owner->glasRestore();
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
