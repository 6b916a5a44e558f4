/*
 * Listens for three events, a car reset, a car change and an automatic respawn, and answers each
 * with the same pass over the level's systems. The pass runs in a fixed order, from the road
 * through traffic, bonuses, clock, watchers and bots to the lead timers, and ends by switching the
 * HUD canvas on. The road has to be handed over, normally through Initialize, before it can take
 * part; without it a warning is logged and the rest still restarts.
 */
#include "game/scenarios/endless/restart_scenario_mediator.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/endless/auto_respawn.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/lead_timers.h"
#include "game/scenarios/endless/reverse_movement_detector.h"
#include "game/scenarios/endless/time_bonus_spawner.h"
#include "game/scenarios/endless/time_track_controller.h"
#include "game/scenarios/lane/enemy.h"
#include "game/scenarios/wipe_out_scenario.h"
#include "game/shell/boot/game_context.h"
#include "game/traffic/traffic_system.h"
#include "packages/drive/car_controller.h"

void RestartScenarioMediator::OnCreate() {
    // Heard while switched off too: the hub belongs to the level, not to a state of it.
    void (RestartScenarioMediator::*restart)() = &RestartScenarioMediator::Restart;
    // Restart is overloaded, so a typed pointer is needed to pick the version whose parameters
    // match each event.
    void (RestartScenarioMediator::*forCar)(drive::CarController&) = &RestartScenarioMediator::Restart;
    ListenForLife(resetButton::OnResetCar, restart);
    ListenForLife(gameplayManager::OnChangeCar, forCar);
    ListenForLife(wipeOutScenario::OnAutoRspawn, restart);
}

void RestartScenarioMediator::Initialize(EndlesRoad::EndlesRoadSpawn& road, std::vector<engine::Ref<Enemy>> bots) {
    _endlesRoadSpawn = road;
    _enemies = std::move(bots);
}

void RestartScenarioMediator::WarnOfMissing(const char* what) const {
    engine::Log::Warning("[RestartScenarioMediator] {} has no {} to restart", Owner().name, what);
}

void RestartScenarioMediator::Restart() {
    GameContext* context = GameContext::Instance.Get();
    // Without a game context the level counts as not won and the restart goes ahead; a won level
    // also keeps its HUD canvas as it is.
    if (context && context->SessionData.IsScenarioLevelCompleted) return;
    if (EndlesRoad::EndlesRoadSpawn* road = _endlesRoadSpawn.Get())
        road->StartSpawn();
    else
        WarnOfMissing("road");
    if (TrafficSystem* traffic = _trafficSystem.Get())
        traffic->Reset();
    else
        WarnOfMissing("traffic");
    // A missing bonus spawner, clock or auto-respawn is passed over silently, as a level may have
    // none of them.
    if (TimeBonusSpawner* bonuses = _timeBonusSpawner.Get()) bonuses->Reload();
    if (TimeTrackController* clock = _timeTrackController.Get()) clock->Reload();
    if (AutoRespawn* wrecks = _autoRespawn.Get()) wrecks->Reload();
    if (ReverseMovementDetector* wrongWay = _reverseMovementDetector.Get())
        wrongWay->Reload();
    else
        WarnOfMissing("wrong-way watcher");
    for (engine::Ref<Enemy>& bot : _enemies)
        if (Enemy* each = bot.Get()) each->Reload();
    if (LeadTimers* lead = _leadTracker.Get()) lead->ResetTimer();
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Canvas* canvas = hud->MainCanvas.Get()) canvas->SetEnabled(true);
}
