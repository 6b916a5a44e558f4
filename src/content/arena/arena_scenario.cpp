/*
 * Registers the arena scenario's card data, its car pyramid template and its scene, and builds
 * that scene when it opens. BuildSiege lays out the arena world and the common scenario level,
 * then adds the explosions, a group of spawn places and hazards for each level, the pyramids and
 * the HUD parts. ArenaScenarioEntryPoint comes after the pieces it refers to. A level's number,
 * counted from 0, ties together its settings, its row in Levels(), its spawn parameters and its
 * switcher content, so these must stay in step.
 */
#include "content/arena/arena_scenario.h"

#include <string>
#include <vector>

#include "content/arena/arena_bots.h"
#include "content/arena/arena_explosion.h"
#include "content/arena/arena_hazards.h"
#include "content/arena/arena_scene.h"
#include "content/bots/bot_car.h"
#include "content/scenarios/chase/chase_rules.h"
#include "content/scenarios/scenario_catalogue.h"
#include "content/scenarios/scenario_level.h"
#include "content/scenarios/scenario_pictures.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/records/arena_player_progress_provider.h"
#include "game/arena/scenario/arena_scenario_entry_point.h"
#include "game/arena/scenario/arena_scenario_views.h"
#include "game/arena/scenario/car_spawner.h"
#include "game/arena/scenario/cars_pyramid.h"
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/death/bot_death_explosion_manager.h"
#include "game/bots/death/bot_manager.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/layers/game_layers.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/flow/scenario_victory_banner.h"
#include "game/scenarios/launch/scenario_data.h"

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kScene = "Arena Siege";
constexpr const char* kPyramidPath = "arena/cars pyramid";
// BuildSiege reads Levels() at each index below this without a check, so that table needs at least
// as many entries. The level settings and the scene list are sized from it too.
constexpr int kLevels = 3;
constexpr float kPyramidWake = 10;  ///< s after which a pyramid's cars drive off by themselves
constexpr int kExplosionsKept = 4;

/// What each level brings onto the floor: where bots come in, which cars, and the hazards.
struct SiegeLevel {
    std::vector<Vec3> spawnPlaces;
    std::vector<CarType> cars;
    ArenaHazards hazards;
};

// Places evenly spaced on a circle round the centre, the angle running from +z towards +x, each
// 0.05 m above the floor. Ring(8, 32, 22.5f) steps by 45 degrees and starts at about x 12.2, z
// 29.6, so no place falls on an axis. A count of 0 gives an empty list.
std::vector<Vec3> Ring(int count, float radius, float startDegrees) {
    std::vector<Vec3> places;
    for (int i = 0; i < count; ++i) {
        const float angle = glm::radians(startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count));
        places.push_back({radius * std::sin(angle), 0.05f, radius * std::cos(angle)});
    }
    return places;
}

// Each level is harder: quicker and heavier cars, then rocks from the sky, then a crater in the middle as well.
const std::vector<SiegeLevel>& Levels() {
    // Built once, on the first call, so the references handed out stay valid. Hazard fields that a
    // level leaves out keep the defaults of ArenaHazards. The radii must stay below the floor's 48
    // m half-width.
    static const std::vector<SiegeLevel> levels = {
        {Ring(8, 32, 22.5f),
         {CarType::Microcar, CarType::Muscle},
         {.shower = false, .barrels = {{14, 0, 14}, {-14, 0, 14}, {0, 0, -22}}}},
        {Ring(8, 34, 0),
         {CarType::Muscle, CarType::PickUp, CarType::Police},
         {.showerInterval = 4.5f,
          .barrels = {{14, 0, 14}, {-14, 0, 14}, {18, 0, -16}, {-18, 0, -16}},
          .pickups = {{0, 0, 12}}}},
        {Ring(10, 33, 18),
         {CarType::Truck, CarType::OffRoader, CarType::Police},
         {.showerInterval = 3.5f,
          .craters = {{0, 0, 6}},
          .barrels = {{16, 0, -14}, {-16, 0, -14}, {24, 0, 20}, {-24, 0, 20}},
          .pickups = {{18, 0, 0}, {-18, 0, 0}}}},
    };
    return levels;
}

/// Three parked bots: two side by side and one across their roofs, their drivers off until woken.
void BuildPyramid(Object& root) {
    // The bots' templates must be registered before these lookups; RegisterArena does that ahead
    // of RegisterArenaScenario.
    const engine::Template* lower = engine::Resources::FindTemplate(ArenaBotPath(CarType::Muscle));
    const engine::Template* upper = engine::Resources::FindTemplate(ArenaBotPath(CarType::Microcar));
    std::vector<engine::Ref<BotManager>> cars;
    // The lower two stand 2.5 m apart, centre to centre, facing opposite ways. The third sits 1.6
    // m higher, turned 90 degrees so that it reaches across both roofs.
    const struct {
        const engine::Template* made;
        Vec3 at;
        float heading;
    } stack[] = {{lower, {-1.25f, 0.4f, 0}, 0}, {lower, {1.25f, 0.4f, 0}, 180}, {upper, {0, 2.0f, 0}, 90}};
    for (const auto& each : stack) {
        // A template that was not found leaves a smaller pyramid instead of stopping the build.
        if (!each.made) continue;
        Object& car = engine::Instantiate(*each.made, &root);
        car.SetLocalPosition(each.at);
        car.SetLocalEulerAngles({0, each.heading, 0});
        // Switched off as soon as the car exists, or it would drive out of the stack.
        if (auto* driver = car.Get<AICarController>()) driver->SetEnabled(false);
        // A car without a BotManager still stands in the stack, but CarsPyramid does not get to
        // know of it.
        if (auto* hub = car.Get<BotManager>()) cars.emplace_back(hub);
    }
    // The zone reaches from the ground to 4 m up and 4 m to each side of the middle, wider than
    // the stack. As a trigger it reports contact without blocking cars.
    auto& zone = root.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({8, 4, 8});
        box.SetCentre({0, 2, 0});
        box.SetTrigger(true);
    });
    root.Add<CarsPyramid>([&](CarsPyramid& pyramid) {
        pyramid._collider = zone;
        pyramid._cars = cars;
        pyramid._timeToActivate = kPyramidWake;
    });
}

/// The bar of destroyed cars at the top of the HUD, and the banner of a cleared level.
void ArenaLevelHud(GameplayUiHolder& hud) {
    using namespace kit;
    // The bar and the banner are checked separately, so a HUD that has just one of them still gets
    // that one.
    if (Object* panel = hud.ArenaScenarioProgressBar.Get()) {
        panel->Get<engine::RectTransform>()->Pin({0.5f, 1}, {560, 44}, {0, -150});
        Object& track = engine::NewObject("Track", panel);
        track.Add<engine::RectTransform>().Stretch(engine::Vec4(5));
        engine::Image& fill = kit::ProgressBar(track, Palette::kSurfaceRaised, Palette::kAccent);
        // Made after the track so that the count is drawn over the filling bar. The 10 is plain
        // text, not taken from the scenario's goal.
        engine::Text& count = Label(*panel, "0 / 10", Type::kBody);
        count.style = engine::FontStyle::Bold;
        count.horizontal = engine::Text::Align::Center;
        count.Box().Stretch();
        panel->Add<ArenaScenarioProgressBar>([&](ArenaScenarioProgressBar& bar) {
            bar._text = count;
            bar._filler = fill;
        });
    }
    if (Object* banner = hud.ArenaScenarioWinView.Get()) {
        if (Object* icon = banner->Find("Icon"))
            icon->Get<engine::RectTransform>()->Pin({0.5f, 1}, Vec2(120), {0, -Space::kLarge});
        engine::Text& words = Label(*banner, menu::Text("ArenaScenario/Cleared"), Type::kTitle, Palette::kAccent);
        words.style = engine::FontStyle::Bold;
        words.horizontal = engine::Text::Align::Center;
        words.Box().Pin({0.5f, 0}, {600, 120}, {0, Space::kLarge * 2});
        menu::Localise(words.Owner(), "ArenaScenario/Cleared");
        banner->Add<ArenaScenarioWinView>();
        // A won level hides the HUD's own canvas: the banner stands on the results' canvas, over the HUD.
        if (Object* results = hud.RaceWithBotScenatioPanelsView.Get(); results && results->Parent())
            banner->SetParent(results->Parent(), false);
    }
}

void BuildSiege() {
    BuildArenaWorld();
    ScenarioLevelSettings settings;
    settings.scenario = ArenaScenarioData();
    settings.rig = ArenaRigSettings();
    // Levels here are decided by destroyed cars, not by reaching a place.
    settings.finishLine = false;
    // All levels start from the rig's first slot, at z -41 facing the centre. The rig must have at
    // least one slot, as front() has no answer for an empty list.
    settings.levels.assign(kLevels, {.start = settings.rig.slots.front()});
    ScenarioLevel level = BuildScenarioLevel(settings);
    GameplayUiHolder& hud = *level.hud.Get<GameplayUiHolder>();
    engine::NewObject("arena").Add<ArenaContext>();

    // The tag is the explosion manager's own constant, so that the pool and the manager agree on
    // the name.
    ObjectPool& pool = engine::NewObject("arena pool").Add<ObjectPool>([](ObjectPool& made) {
        made._pools = {{std::string(BotDeathExplosionManager::EXPLOSION_POOL_TAG),
                        engine::Resources::FindTemplate(kArenaExplosionPath), kExplosionsKept}};
    });
    // An empty list: every bot's death goes off.
    engine::NewObject("bot explosions").Add<BotDeathExplosionManager>([&](BotDeathExplosionManager& made) {
        made._objectPool = pool;
    });

    // Each level's spawn places and hazards, shown only while that level is played.
    ScenarioContentSwitcher& switcher = level.switcher;
    switcher._displayMode = SwitchScenarioMode::Sequential;
    CarSpawner& spawner = engine::NewObject("car spawner", &level.root).Add<CarSpawner>([](CarSpawner& made) {
        // A mask with one bit per layer, not the layer's number: layer 3 would be written as 8.
        // The slab, the walls and the land are on this layer, and without it the floor under a
        // spawn place could count as something in the way.
        made._spawnPointIgnoreLayer = 1u << gameLayers::kArenaFloor;
    });
    for (int i = 0; i < kLevels; ++i) {
        const SiegeLevel& data = Levels()[static_cast<size_t>(i)];
        Object& group = engine::NewObject("level " + std::to_string(i) + " content");
        SpawnParameters spawn{._level = i};
        for (size_t k = 0; k < data.spawnPlaces.size(); ++k) {
            Object& place = engine::NewObject("spawn place " + std::to_string(k), &group);
            place.SetPosition(data.spawnPlaces[k]);
            spawn._allSpawnPoints.emplace_back(&place);
        }
        for (CarType type : data.cars) spawn._carPrefabs.push_back(engine::Resources::FindTemplate(ArenaBotPath(type)));
        // This stores a copy, so it has to follow the loops that fill in the places and cars;
        // later changes to spawn would not reach the spawner.
        spawner._spawnParameters.push_back(spawn);
        PlaceArenaHazards(data.hazards, &group);
        // Off until the switcher shows it. Left on, the hazards of all three levels would stand on
        // the floor together.
        group.SetActive(false);
        switcher._scenarioContents.push_back({._level = i, ._content = {&group}});
    }

    // The pyramids stand where the player sees them from the start.
    CarsPyramidSpawner& pyramids = level.root.Add<CarsPyramidSpawner>();
    // Pyramids belong to the first level alone: two stacks of three cars.
    CarsPyramidSpawner::PyramidSpawnData stacks{.Level = 0};
    // The player starts at z -41 facing +z, so the stacks stand 45 m ahead, 15 m to either side.
    for (Vec3 at : {Vec3(-15, 0, 4), Vec3(15, 0, 4)}) {
        Object& place = engine::NewObject("pyramid place", &level.root);
        place.SetPosition(at);
        stacks.CarPyramids.push_back({&place, engine::Resources::FindTemplate(kPyramidPath)});
    }
    pyramids._pyramidSpawnData = {stacks};

    ArenaLevelHud(hud);
    // The level's own banner greets the win, in place of the scenarios' common one.
    if (auto* common = level.root.Get<ScenarioVictoryBanner>()) engine::Destroy(*common);
    auto& provider = level.root.Add<ArenaPlayerProgressProvider>();
    auto& tracker = level.root.Add<ArenaProgressTracker>();
    // Added once the objects it refers to exist; it takes references to the switcher, spawner,
    // progress parts and pyramids made above.
    level.root.Add<ArenaScenarioEntryPoint>([&](ArenaScenarioEntryPoint& entry) {
        entry._scenarioContentSwitcher = switcher;
        entry._carSpawner = spawner;
        entry._arenaPlayerProgressProvider = provider;
        entry._arenaProgressTracker = tracker;
        entry._carsPyramidSpawner = pyramids;
        entry._scenarioProgressController = level.progress;
    });

    // Wrecked: the defeat banner, then a new try from the start.
    level.root.Add<chase::ChaseDefeat>([&](chase::ChaseDefeat& defeat) {
        defeat._panels = hud.RaceWithBotScenatioPanelsView;
        if (Object* panels = hud.RaceWithBotScenatioPanelsView.Get()) defeat._banner = panels->Find("defeat");
    });
}

std::shared_ptr<ScenarioData> MakeData() {
    auto data = std::make_shared<ScenarioData>();
    data->ScenarioName = "ArenaScenario";
    data->ScenarioNameUIKey = "arena_scenario";
    data->ScenarioIcon = scenarios::IconPicture("sports_mma");
    data->LocationAnalyticsName = "ArenaSiege";
    // The scenario's name goes into the picture lookup as well, so renaming the scenario affects
    // its pictures.
    scenarios::LevelPicturePaths pictures = scenarios::LevelPictures(data->ScenarioName, kScene, "sports_mma");
    data->LevelSprite = pictures.open;
    data->InactiveLevelSprite = pictures.locked;
    // The same scene once per level: moving on a level changes the content shown in it, not the
    // scene's name.
    data->_scenes.assign(kLevels, kScene);
    return data;
}

}  // namespace

// Made on the first call and shared afterwards, so the catalogue and the level settings hold the
// very same object.
std::shared_ptr<const ScenarioData> ArenaScenarioData() {
    static const std::shared_ptr<const ScenarioData> data = MakeData();
    return data;
}

// Puts the scenario in place without building its scene; BuildSiege runs when that scene is
// opened. The bot and explosion templates it looks up must be registered by then, which
// RegisterArena sees to before calling this.
void RegisterArenaScenario() {
    engine::Resources::RegisterTemplate(kPyramidPath, BuildPyramid);
    engine::Scenes::Register(kScene, [](engine::Scene&) { BuildSiege(); });
    scenarios::Add({.data = ArenaScenarioData(), .icon = "sports_mma"});
}

}  // namespace content
