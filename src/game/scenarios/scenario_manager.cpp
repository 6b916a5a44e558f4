/*
 * Holds game time at zero until the start control calls `startScenario`, and passes a car repair
 * on to the scene's set-pieces. The repair collects them in one walk of the object tree and runs
 * them in a second pass.
 */
#include "game/scenarios/scenario_manager.h"

#include <vector>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/damage/repairable.h"

void scenarioManager::OnCreate() {
    if (pauseOnStart) engine::Time::SetScale(0);
}

void scenarioManager::startScenario() {
    engine::Time::SetScale(1);
    if (engine::Object* overlay = overlayUI.Get()) overlay->SetActive(false);
    if (engine::Object* camera = defCam.Get()) camera->SetActive(true);
}

void scenarioManager::repair() {
    engine::Scene* scene = Owner().OwnerScene();
    // An object outside a scene has no set-pieces to search for.
    if (!scene) return;
    // Listed first, repaired after: a set-piece's restart may add objects to the scene.
    std::vector<engine::Ref<Repairable>> setPieces;
    for (engine::Object* root : scene->Roots())
        root->ForEachInTree([&](engine::Object& object) {
            object.ForEach<Repairable>([&](Repairable& piece) {
                if (piece.StepOfRepair() == RepairStep::setPieces) setPieces.emplace_back(&piece);
            });
        });
    for (auto& piece : setPieces)
        if (Repairable* live = piece.Get()) live->repair();
}

void scenarioManager::RepairIfPresent() {
    if (scenarioManager* manager = instance.Get()) manager->repair();
}
