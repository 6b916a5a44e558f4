#include "game/level/gameplay_manager.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

void gameplayManager::OnCreate() { instance = this; }

void gameplayManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::RigidBody* gameplayManager::CarBody() const {
    engine::Object* root = car.Get();
    return root ? root->Get<engine::RigidBody>() : nullptr;
}
