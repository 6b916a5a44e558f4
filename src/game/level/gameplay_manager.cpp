#include "game/level/gameplay_manager.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/config.h"

void gameplayManager::OnCreate() {
    instance = this;
    LoadCar();
}

void gameplayManager::LoadCar() {
    std::string path = "gameplay/car" + std::to_string(config::curcar);
    engine::Object* loaded = engine::Instantiate(path);
    if (!loaded) return;
    if (engine::Transform* spawn = spawnPoint.Get()) loaded->SetPose(spawn->Position(), spawn->Rotation());
    car = loaded;
    OnCarLoaded.Raise(*loaded);
}

void gameplayManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::RigidBody* gameplayManager::CarBody() const {
    engine::Object* root = car.Get();
    return root ? root->Get<engine::RigidBody>() : nullptr;
}
