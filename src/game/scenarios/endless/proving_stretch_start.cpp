/*
 * Sets a stretch of road going in one pass at the first frame: segments first, then traffic, then
 * the HUD markers. The same list of opponents goes to the traffic and to the bot markers. Each
 * reference is checked on its own, so a missing road or marker view leaves the other steps to run.
 */
#include "game/scenarios/endless/proving_stretch_start.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/hud/markers/marker_views.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/traffic/traffic_system.h"
#include "packages/drive/car_controller.h"

namespace EndlesRoad {

void ProvingStretchStart::OnStart() {
    if (EndlesRoadSpawn* spawner = road.Get()) {
        spawner->StartSpawn();
        // StartSpawn counts as the first segment, so the loop starts at 1: with laidAhead at 3 it
        // adds two more.
        for (int i = 1; i < laidAhead; ++i) spawner->SpawnRoad();
    } else {
        engine::Log::Warning("[ProvingStretchStart] " + Owner().name + " has no road to start");
    }
    if (TrafficSystem* lanes = traffic.Get()) lanes->Initialize(opponents);
    MarkOnHud();
}

void ProvingStretchStart::MarkOnHud() {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* hud = level ? level->gameplayCanvas.Get() : nullptr;
    GameplayUiHolder* views = hud ? hud->Get<GameplayUiHolder>() : nullptr;
    if (!views) {
        engine::Log::Warning("[ProvingStretchStart] No HUD to mark the opponents on");
        return;
    }
    // Without a car the bot markers are given a null player.
    engine::Transform* player = level->car ? &level->car->Owner() : nullptr;
    if (engine::Object* view = views->BotMarkerView.Get())
        if (BotMarkerView* bots = view->Get<BotMarkerView>()) {
            bots->Initialize(opponents, player);
            bots->Show();
        }
    if (engine::Object* view = views->CheckpointMarkerView.Get())
        if (CheckpointMarkerView* marker = view->Get<CheckpointMarkerView>()) {
            marker->Initialize(true);
            marker->UpdateMarker(checkpoint.Get());
            marker->Show();
        }
}

}  // namespace EndlesRoad
