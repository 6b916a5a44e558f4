#include "content/scenarios/race/race_scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "content/bots/bot_car_kinds.h"
#include "content/bots/race_start.h"
#include "content/scenarios/race/race_bots.h"
#include "content/scenarios/race/race_hud.h"
#include "content/scenarios/race/race_pictures.h"
#include "content/scenarios/race/race_road.h"
#include "content/scenarios/scenario_catalogue.h"
#include "content/scenarios/scenario_level.h"
#include "content/traffic/traffic_cars.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/bots/death/bot_death_explosion_manager.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/lanes.h"
#include "game/scenarios/endless/restart_scenario_mediator.h"
#include "game/scenarios/endless/reverse_movement_detector.h"
#include "game/scenarios/entry/level_components.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/flow/scenario_checkpoint.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/race/bot_endless_road_scenario_content_switcher.h"
#include "game/scenarios/race/bot_settings_override.h"
#include "game/scenarios/race/finish_distance_manager.h"
#include "game/scenarios/race/multiple_bot_settings_override.h"
#include "game/scenarios/race/multiple_bots_finish_manager.h"
#include "game/scenarios/race/multiple_bots_finish_trigger.h"
#include "game/scenarios/race/player_result_handler.h"
#include "game/scenarios/race/race_bot_checkpoint_marker.h"
#include "game/scenarios/race/race_lead_tracker.h"
#include "game/scenarios/race/race_scenario_entery_point.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "game/traffic/traffic_system.h"

namespace content {

using engine::Object;
using engine::Vec3;
using Content = BotEndlessRoadScenarioContent::LevelContent;

namespace {

constexpr const char* kDuel = "EndlesRaceBot";
constexpr const char* kPack = "EndlesRace2Bots";
constexpr int kDuelLevels = 10;
constexpr int kPackLevels = 25;
constexpr int kPackEventCar = 37;
constexpr float kWorldLength = 6000;     ///< m of meadow and woods ahead of the start
constexpr float kLeadToWin = 15;         ///< s the player must be ahead, in all, to win a duel
constexpr float kBehindToLose = 20;      ///< s the rival may be ahead, in all, before the duel is lost
constexpr float kTrafficAhead = 50;      ///< m ahead of the start line of the traffic's first row
constexpr int kExplosions = 3;           ///< made up front; more when more bots die at once
constexpr float kWrongWayGrace = 3;      ///< s after each start before heading back counts
constexpr float kWrongWayCountdown = 5;  ///< s of heading back before the car is put back at the start

struct LevelContentOf {
    CarType bot;
    Content content;
};

// Each duel level by its content index: a rival and what shares the road with the two of you.
const LevelContentOf kDuelContents[kDuelLevels] = {
    {CarType::Muscle, Content::Empty},
    {CarType::Police, Content::Traffic},
    {CarType::PickUp, Content::Obstacles},
    {CarType::Supercar, Content::Empty},
    {CarType::OffRoader, Content::Traffic},
    {CarType::Muscle, Content::Obstacles},
    {CarType::HARRIS_DULLAHAN_65, Content::Traffic},
    {CarType::Police, Content::Obstacles},
    {CarType::Supercar, Content::Traffic},
    {CarType::Truck, Content::Obstacles},
};

// The bots of a pack level share a car; the pack race goes through every kind of road in turn.
CarType PackBot(int level) {
    return kBotCarTypes[static_cast<size_t>(level * 3 % static_cast<int>(kBotCarTypes.size()))];
}
Content PackContent(int level) { return static_cast<Content>(level % 3); }

// Metres from the start line: the player in the middle lane, the rivals ahead in the others and in a column.
const Vec3 kPlayerStart{EndlesRoad::kLaneX[1], 0, 0};
const std::vector<Vec3> kDuelBotStarts{{EndlesRoad::kLaneX[2], 0, 4}};
const std::vector<Vec3> kPackBotStarts{{EndlesRoad::kLaneX[0], 0, 10},
                                       {EndlesRoad::kLaneX[2], 0, 10},
                                       {EndlesRoad::kLaneX[1], 0, 22},
                                       {EndlesRoad::kLaneX[0], 0, 34},
                                       {EndlesRoad::kLaneX[2], 0, 34}};

struct RaceShape {
    std::shared_ptr<const ScenarioData> scenario;
    bool pack = false;
    std::vector<BotEndlessRoadScenarioContent> contents;
    const std::vector<Vec3>* botStarts = nullptr;
};

std::vector<engine::Ref<engine::Transform>> BotStarts(const std::vector<Vec3>& starts, Object& parent) {
    std::vector<engine::Ref<engine::Transform>> places;
    for (size_t i = 0; i < starts.size(); ++i) {
        Object& place = engine::NewObject("bot start " + std::to_string(i), &parent);
        place.SetPosition(starts[i]);
        places.emplace_back(&place);
    }
    return places;
}

/// The kit's finish gate, made the pack race's line: the player's crossing decides against the bots that crossed
/// before.
MultipleBotsFinishTrigger& PackFinishLine(Object& gate) {
    Object& line = *gate.Find("finish line");
    ScenarioCheckpoint* plain = line.Get<ScenarioCheckpoint>();
    std::vector<engine::Ref<Object>> confetti = plain->_confettiParticles;
    engine::Destroy(*plain);
    return line.Add<MultipleBotsFinishTrigger>(
        [&](MultipleBotsFinishTrigger& trigger) { trigger._confettiParticles = confetti; });
}

/// The duel's two clocks, measured from the start line; in the pack race it is there, switched off.
RaceLeadTracker& LeadTracker(Object& root, PlayerResultHandler& results, engine::Ref<engine::Transform> start,
                             bool on) {
    Object& holder = engine::NewObject("lead race", &root);
    TimerPlaytime& rival = holder.Add<TimerPlaytime>([](TimerPlaytime& clock) { clock._timeSec = kLeadToWin; });
    TimerPlaytime& player = holder.Add<TimerPlaytime>([](TimerPlaytime& clock) { clock._timeSec = kBehindToLose; });
    RaceLeadTracker& tracker = holder.Add<RaceLeadTracker>([&](RaceLeadTracker& made) {
        made._timerBot = rival;
        made._timerPlayer = player;
        made._playerResultHandler = results;
        made._startPoint = start;
    });
    if (!on) tracker.SetEnabled(false);
    return tracker;
}

/// The level's restart hub, with the wrong-way watcher it puts back at each restart.
RestartScenarioMediator& Restart(Object& root, EndlesRoad::EndlesRoadSpawn& road, TrafficSystem& traffic,
                                 RaceLeadTracker& lead, engine::Ref<engine::Transform> start) {
    Object& watcher = engine::NewObject("wrong way", &root);
    TimerPlaytime& countdown = watcher.Add<TimerPlaytime>([](TimerPlaytime& t) { t._timeSec = kWrongWayCountdown; });
    TimerPlaytime& grace = watcher.Add<TimerPlaytime>([](TimerPlaytime& t) { t._timeSec = kWrongWayGrace; });
    ReverseMovementDetector& wrongWay = watcher.Add<ReverseMovementDetector>([&](ReverseMovementDetector& d) {
        d._start = start;
        d._timerPlaytime = countdown;
        d._timerInitCouldown = grace;
    });
    return root.Add<RestartScenarioMediator>([&](RestartScenarioMediator& hub) {
        hub._trafficSystem = traffic;
        hub._reverseMovementDetector = wrongWay;
        hub._leadTracker = lead;
        hub._endlesRoadSpawn = road;
    });
}

void BuildRace(const RaceShape& shape) {
    race::BuildRoadside(kWorldLength);
    EndlesRoad::EndlesRoadSpawn& road = race::BuildRaceRoad();
    TrafficSystem& traffic = BuildLaneTraffic(Vec3(0), {EndlesRoad::kLaneX.begin(), EndlesRoad::kLaneX.end()});
    // The opening rows are laid without a look at the bots: they begin beyond the starting grid.
    traffic._spawnOffset = kTrafficAhead;
    ScenarioLevel level = BuildScenarioLevel({.scenario = shape.scenario,
                                              .rig = {.slots = {{.at = kPlayerStart, .heading = 0}},
                                                      .sky = {.zenith = {0.2f, 0.42f, 0.78f, 1},
                                                              .horizon = {0.76f, 0.84f, 0.9f, 1},
                                                              .ground = {0.36f, 0.42f, 0.28f, 1},
                                                              .fogDensity = 0.0016f,
                                                              .fogHeightFalloff = 0.01f}},
                                              .finishLine = shape.pack});
    race::BuildRaceViews(level.hud);
    Object& root = level.root;
    AddRaceHotStart(root);
    PlayerResultHandler& results = root.Add<PlayerResultHandler>();
    auto& contents = root.Add<BotEndlessRoadScenarioContentSwitcher>(
        [&](BotEndlessRoadScenarioContentSwitcher& s) { s._endlessRoadScenarioContents = shape.contents; });
    RaceLeadTracker& lead = LeadTracker(root, results, level.switcher._spawnPoint, !shape.pack);
    auto& markers = root.Add<RaceBotCheckpointMarker>();
    ObjectPool& effects = engine::NewObject("race effects").Add<ObjectPool>([](ObjectPool& pool) {
        pool._pools = {
            {std::string(BotDeathExplosionManager::EXPLOSION_POOL_TAG), &race::ExplosionTemplate(), kExplosions}};
    });
    Object& explosionsHolder = engine::NewObject("bot explosions", &root);
    explosionsHolder.SetActive(false);  // until the level hands it its bots
    auto& explosions =
        explosionsHolder.Add<BotDeathExplosionManager>([&](BotDeathExplosionManager& m) { m._objectPool = effects; });

    auto& entry = root.Add<RaceScenarioEnteryPoint>([&](RaceScenarioEnteryPoint& e) {
        e._contentSwitcher = contents;
        e._endlesRoadSpawn = road;
        e._lanes = {EndlesRoad::kLaneX.begin(), EndlesRoad::kLaneX.end()};
        e._botSpawnPoint = BotStarts(*shape.botStarts, root);
        e._multipleBots = shape.pack;
        e._raceLeadTracker = lead;
        e._raceBotCheckpointMarker = markers;
        e._trafficSystem = traffic;
        e._botDeathExplosionManager = explosions;
        e._restartScenarioMediator = Restart(root, road, traffic, lead, level.switcher._spawnPoint);
        e._scenarioProgressController = level.progress;
        e._respawnHelper = level.respawnHelper;
    });
    if (shape.pack) {
        MultipleBotsFinishTrigger& line = PackFinishLine(*level.finish);
        entry._multipleBotSettingsOverride = root.Add<MultipleBotSettingsOverride>();
        entry._multipleBotsFinishManager = root.Add<MultipleBotsFinishManager>([&](MultipleBotsFinishManager& m) {
            m._trigger = line;
            m._playerResultHandler = results;
        });
        entry._finishDistanceManager = root.Add<FinishDistanceManager>([&](FinishDistanceManager& m) {
            m._finish = level.finish;
            m._spawnPoint = level.switcher._spawnPoint;
        });
    } else {
        entry._botSpeedOverride = root.Add<BotSettingsOverride>();
    }
}

std::vector<BotEndlessRoadScenarioContent> DuelContents() {
    std::vector<BotEndlessRoadScenarioContent> contents;
    for (int i = 0; i < kDuelLevels; ++i)
        contents.push_back({i, race::LaneBotPath(kDuelContents[i].bot), kDuelContents[i].content});
    return contents;
}

std::vector<BotEndlessRoadScenarioContent> PackContents() {
    std::vector<BotEndlessRoadScenarioContent> contents;
    for (int i = 0; i < kPackLevels; ++i) contents.push_back({i, race::LaneBotPath(PackBot(i)), PackContent(i)});
    return contents;
}

/// A race scenario: every level in its one scene; the content index picks the level's road and rivals.
std::shared_ptr<ScenarioData> Scenario(const char* name, const char* nameKey, int levels, int car, bool pack) {
    auto data = std::make_shared<ScenarioData>();
    data->ScenarioName = name;
    data->ScenarioNameUIKey = nameKey;
    data->ScenarioIcon = race::IconPath(pack);
    data->DefaultCarFromMenu = car;
    data->LocationAnalyticsName = name;
    data->LevelSprite = race::LevelPicturePath(false);
    data->InactiveLevelSprite = race::LevelPicturePath(true);
    data->_scenes.assign(static_cast<size_t>(levels), name);
    return data;
}

/// The twin a save in variant G is shown: the same levels and progress, told apart in the analytics.
std::shared_ptr<ScenarioData> VariantG(const ScenarioData& data) {
    auto twin = std::make_shared<ScenarioData>(data);
    twin->LocationAnalyticsName += "_G";
    return twin;
}

}  // namespace

void RegisterRaceScenarios() {
    race::RegisterLaneBots();
    race::RegisterRacePictures();
    std::shared_ptr<const ScenarioData> duel = Scenario(kDuel, "scenario_race_duel", kDuelLevels, 24, false);
    std::shared_ptr<const ScenarioData> pack = Scenario(kPack, "scenario_race_pack", kPackLevels, kPackEventCar, true);
    engine::Scenes::Register(kDuel, [duel](engine::Scene&) {
        BuildRace({.scenario = duel, .pack = false, .contents = DuelContents(), .botStarts = &kDuelBotStarts});
    });
    engine::Scenes::Register(kPack, [pack](engine::Scene&) {
        BuildRace({.scenario = pack, .pack = true, .contents = PackContents(), .botStarts = &kPackBotStarts});
    });
    scenarios::Add({duel, VariantG(*duel), "sports_score"});
    scenarios::Add({pack, VariantG(*pack), "groups"});
}

}  // namespace content
