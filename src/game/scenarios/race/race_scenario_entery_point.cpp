/*
 * Builds a race in one pass: it picks the content index, switches the content, finds the bot
 * template, spawns the bots and hands them to the parts that need them. A missing run, context,
 * switcher, content or template ends the setup before any bot is made. The scene parts wired up
 * after that are optional, and each is skipped when its reference is empty. The bots travel as
 * parallel lists in one order: the `Enemy` references, their transforms and their `BotManager`s.
 */
#include "game/scenarios/race/race_scenario_entery_point.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/death/bot_death_explosion_manager.h"
#include "game/bots/death/bot_manager.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/restart_scenario_mediator.h"
#include "game/scenarios/entry/level_components.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/lane/enemy.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_custom_level_order.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/scenarios/race/bot_endless_road_scenario_content_switcher.h"
#include "game/scenarios/race/bot_settings_override.h"
#include "game/scenarios/race/finish_distance_manager.h"
#include "game/scenarios/race/multiple_bot_settings_override.h"
#include "game/scenarios/race/multiple_bots_finish_manager.h"
#include "game/scenarios/race/race_bot_checkpoint_marker.h"
#include "game/scenarios/race/race_lead_tracker.h"
#include "game/scenarios/race/race_tables.h"
#include "game/shell/boot/game_context.h"
#include "game/traffic/traffic_system.h"
#include "packages/drive/car_controller.h"

using Content = BotEndlessRoadScenarioContent::LevelContent;

// Returns the entry found in the order, not the position itself: with 5 scenes, `LevelIndex` 12
// wraps to position 2, and an order of 3, 0, 4, 1, 2 gives content 4. It needs a live
// `GameContext`, which `OnStart` checks before calling.
int RaceScenarioEnteryPoint::ContentIndex(const ScenarioArgs& args) {
    const ScenarioData& data = args.ScenarioData();
    int count = static_cast<int>(data.Scenes().size());
    std::vector<int> order =
        GameContext::Instance->ScenarioCustomLevelOrder.GetScenarioLevelOrder(data, args.TimeLimitedEvent());
    // With no scenes, -1 avoids a modulo by zero and fails the check below, as does a negative
    // remainder such as -1 % 5.
    int position = count > 0 ? args.LevelIndex % count : -1;
    if (position < 0 || position >= static_cast<int>(order.size())) {
        engine::Log::Warning("[RaceScenarioEnteryPoint] {} has no level at position {} of its order: level 0 is raced",
                             data.ScenarioName, args.LevelIndex);
        return 0;
    }
    return order[static_cast<size_t>(position)];
}

std::vector<engine::Ref<Enemy>> RaceScenarioEnteryPoint::SpawnBots(const engine::Template& from) {
    int count = std::max(_botsCount, 1);
    std::vector<engine::Transform*> places;
    // Empty references are dropped before the count is compared: with places A, empty, B and three
    // bots wanted, two race, at A and B.
    for (const engine::Ref<engine::Transform>& place : _botSpawnPoint)
        if (engine::Transform* each = place.Get()) places.push_back(each);
    if (places.empty()) {
        engine::Log::Warning("[RaceScenarioEnteryPoint] no start places for the bots: one starts at the entry point");
        places.push_back(&Owner());
        count = 1;
    } else if (count > static_cast<int>(places.size())) {
        engine::Log::Warning("[RaceScenarioEnteryPoint] {} bots for {} start places: {} race", count, places.size(),
                             places.size());
        count = static_cast<int>(places.size());
    }
    std::vector<engine::Ref<Enemy>> bots;
    for (int i = 0; i < count; ++i) {
        engine::Transform& place = *places[static_cast<size_t>(i)];
        engine::Object& made = engine::Instantiate(from);
        made.SetPose(place.Position(), place.Rotation());
        Enemy* bot = made.Get<Enemy>();
        // A copy without an `Enemy` is destroyed and left out, so the returned list can be shorter
        // than `count` or even empty.
        if (!bot) {
            engine::Log::Error("[RaceScenarioEnteryPoint] the bot template {} has no lane driver", from.path);
            engine::Destroy(made);
            continue;
        }
        // It was made at the origin: its start, where each restart puts it back, is its start place.
        bot->_startPosition = place.Position();
        // Read back after `SetPose`, so this is the start place's rotation and not the template's.
        bot->_defaultRotation = made.EulerAngles();
        bot->Initialize(_lanes);
        bots.emplace_back(bot);
    }
    return bots;
}

void RaceScenarioEnteryPoint::OnStart() {
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    GameContext* context = GameContext::Instance.Get();
    BotEndlessRoadScenarioContentSwitcher* switcher = _contentSwitcher.Get();
    if (!args || !context || !switcher) {
        engine::Log::Error("[RaceScenarioEnteryPoint] the race has {}", !args ? "no scenario run" : "no contents");
        return;
    }
    int contentIndex = ContentIndex(*args);
    const BotEndlessRoadScenarioContent* content = switcher->Initialize(contentIndex);
    if (!content) return;
    const engine::Template* enemy = engine::Resources::FindTemplate(content->EnemyResourcesPath);
    if (!enemy) {
        engine::Log::Error("Can not load enemy prefab by path " + content->EnemyResourcesPath);
        return;
    }
    // Has to come before `SpawnBots`, which reads `_botsCount`. In a lead race the scene's own
    // value stands.
    if (_multipleBots) _botsCount = raceTables::FinishRaceBotCount(context->PlayerProgress(), contentIndex);
    std::vector<engine::Ref<Enemy>> bots = SpawnBots(*enemy);
    std::vector<engine::Ref<engine::Transform>> places;
    std::vector<engine::Ref<BotManager>> hubs;
    for (const engine::Ref<Enemy>& bot : bots) {
        // No null check is needed on `bot`: `SpawnBots` returns only bots it has just made.
        places.emplace_back(&bot->Owner());
        hubs.emplace_back(bot->Owner().Get<BotManager>());
    }

    gameplayManager* level = gameplayManager::instance.Get();
    drive::CarController* car = level ? level->car.Get() : nullptr;
    if (RespawnHelper* helper = _respawnHelper.Get()) helper->Initialize(car);
    if (ScenarioProgressController* progress = _scenarioProgressController.Get()) progress->Initialize(*args);
    EndlesRoad::EndlesRoadSpawn* road = _endlesRoadSpawn.Get();
    if (road) road->Initialize(content->Content == Content::Obstacles, places);
    if (RaceLeadTracker* lead = _raceLeadTracker.Get()) lead->Initialize(places);
    // The car may still be null here; the marker then takes the level's car itself after the first
    // frame.
    if (RaceBotCheckpointMarker* marker = _raceBotCheckpointMarker.Get())
        marker->Initialize(places, car ? &car->Owner() : nullptr);
    if (TrafficSystem* traffic = _trafficSystem.Get(); traffic && content->Content == Content::Traffic)
        traffic->Initialize(places);
    // Spawning starts only after the road, and on a traffic level the traffic system, has been
    // given the bots.
    if (road) road->StartSpawn();
    // The mediator takes the road by reference, so without a road it is not set up at all.
    if (RestartScenarioMediator* restart = _restartScenarioMediator.Get(); restart && road)
        restart->Initialize(*road, bots);
    // Tuning and finish distance are looked up by the content index, not the run's `LevelIndex`,
    // so a level keeps its own values wherever the order places it. Within a level, a bot's
    // position in `bots` selects its tuning, so the list must stay in starting order.
    if (_multipleBots) {
        if (MultipleBotSettingsOverride* tuning = _multipleBotSettingsOverride.Get())
            tuning->Initialize(bots, contentIndex);
        if (MultipleBotsFinishManager* finish = _multipleBotsFinishManager.Get()) finish->Initialize();
        if (FinishDistanceManager* distance = _finishDistanceManager.Get()) distance->Initialize(contentIndex);
    } else if (BotSettingsOverride* tuning = _botSpeedOverride.Get()) {
        // Calling `front()` on an empty vector is undefined, so a race that got no bot passes null
        // instead.
        tuning->Initialize(bots.empty() ? nullptr : bots.front().Get(), contentIndex);
    }
    if (BotDeathExplosionManager* explosions = _botDeathExplosionManager.Get()) explosions->Init(hubs);
}
