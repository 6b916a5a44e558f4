#include "content/scenarios/chase/chase_scenario.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/bots/bot_car.h"
#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/path.h"
#include "content/maps/kit/placing.h"
#include "content/maps/kit/road.h"
#include "content/maps/kit/terrain.h"
#include "content/maps/kit/water_surface.h"
#include "content/scenarios/chase/chase_cannon.h"
#include "content/scenarios/chase/chase_hazards.h"
#include "content/scenarios/chase/chase_rules.h"
#include "content/scenarios/scenario_catalogue.h"
#include "content/scenarios/scenario_level.h"
#include "content/scenarios/scenario_pictures.h"
#include "content/screens/kit/kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/bots/behaviours/follow_target.h"
#include "game/bots/behaviours/scenario_ai_car_behaviour.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/running_border_controller.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/cutscene/dolly_point_tracker.h"
#include "game/scenarios/cutscene/enable_on_complete_path.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "packages/dolly/dolly_cart.h"
#include "packages/dolly/smooth_path.h"
#include "packages/dolly/virtual_camera.h"

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace kit;

constexpr float kMapSize = 920;    ///< metres across
constexpr float kCell = 4;         ///< metres between the ground's points
constexpr float kRoadFrom = -330;  ///< metres along z
constexpr float kRoadTo = 430;
constexpr float kStartAt = 60;      ///< metres along the road where the player starts
constexpr float kFinishAt = 600;    ///< metres along the road: the finish gate
constexpr float kLift = 0.4f;       ///< metres above the road cars are let down from
constexpr float kBotsBehind = 45;   ///< metres behind the player where the chasers start
constexpr float kBotTopSpeed = 19;  ///< m/s a chaser holds at most: a clean driver pulls away
// The cannon: on the left verge halfway down, looking back up the road and a little across it, where the chasers
// come along behind a player who has got ahead.
constexpr float kCannonAlong = 250, kCannonAcross = -10, kCannonTurn = 160;

/// One level kind: the scene's name, what it lays on the road and which bots chase.
struct Course {
    const char* scene;
    uint32_t seed;
    std::vector<CarType> chasers;
    void (*hazards)(HazardsOn& on);
    bool cannon = false;  ///< a cannon stands beside the road, worked from the HUD
};

const Course kCourses[] = {
    {"Chase Lava", 11, {CarType::Muscle, CarType::PickUp}, LavaHazards},
    {"Chase Blades", 23, {CarType::Police, CarType::OffRoader}, BladeHazards, true},
    {"Chase Junk", 37, {CarType::Muscle, CarType::Truck, CarType::Police}, JunkHazards},
};

// The run: the lava first (with its intro), then blades, junk, and the lava and blades again with three chasers.
const std::vector<std::string> kLevels = {"Chase Lava", "Chase Blades", "Chase Junk", "Chase Lava", "Chase Blades"};

Vec4 SandTint(Vec3 at, Vec3) {
    Vec2 xz(at.x, at.z);
    const Vec4 sand = Linear({0.78f, 0.6f, 0.4f, 1}), rust = Linear({0.62f, 0.36f, 0.22f, 1});
    return glm::mix(sand, rust, 0.7f * LayeredNoise(xz / 50.0f, 3, 13));
}

std::shared_ptr<ScenarioData> MakeData(const std::string& name) {
    auto data = std::make_shared<ScenarioData>();
    data->ScenarioName = name;
    data->ScenarioNameUIKey = "chase_scenario";
    data->ScenarioIcon = scenarios::IconPicture("whatshot");
    data->LocationAnalyticsName = "ChaseDesert";
    scenarios::LevelPicturePaths pictures = scenarios::LevelPictures(name, kLevels.front(), "whatshot");
    data->LevelSprite = pictures.open;
    data->InactiveLevelSprite = pictures.locked;
    data->_scenes = kLevels;
    return data;
}

/// The intro flight of the run's first level: low along the road from the finish side back to the car, over the
/// hazards, ending behind the car.
void IntroRig(const Road& road) {
    CutsceneRig rig;
    for (float along : {kStartAt + 170.0f, kStartAt + 95.0f, kStartAt + 35.0f, kStartAt - 9.0f})
        rig.waypoints.push_back(road.SurfaceAt(along, along > kStartAt ? 9.0f : 0.0f) +
                                Vec3(0, along > kStartAt + 50 ? 14 : 4, 0));
    rig.lookAt = road.SurfaceAt(kStartAt, 0) + Vec3(0, 1, 0);
    rig.level = 0;
    // Both twins play it: the run is variant G by default, the first variant where the save says so.
    rig.scenarios = {ChaseScenarioDataG(), ChaseScenarioData()};
    BuildCutsceneRig(rig);
}

/// The danger frame round the screen, over the HUD's picture but under its buttons.
RunningBorderController& DangerFrame(Object& hud) {
    Object& screen = kit::Screen("Danger Frame", 5);
    Object& frame = engine::NewObject("frame", &screen);
    frame.Add<engine::RectTransform>().Stretch();
    engine::Image& image = frame.Add<engine::Image>();
    image.raycastTarget = false;
    image.material = std::make_shared<engine::Material>("ui_running_border");
    RunningBorderController& border = frame.Add<RunningBorderController>([](RunningBorderController& b) {
        b.borderWidth = 0.025f;
        b.gradientLength = 0.6f;
        b.gradientStart = {1, 1, 1, 1};
        b.gradientEnd = {1, 1, 1, 0};
    });
    frame.SetActive(false);
    (void)hud;
    return border;
}

void BuildCourse(const Course& course) {
    HeightGrid ground(kMapSize, kCell);
    ground.Fill([](Vec2 xz) {
        float away = std::clamp((std::fabs(xz.x) - 30) / 90, 0.0f, 1.0f);
        return away * away * (9 * LayeredNoise(xz / 120.0f, 3, 3) + 0.0006f * xz.x * xz.x);
    });
    Path centre({{0, kRoadFrom}, {0, kRoadTo}}, 4);
    Road road(centre, {.width = 12, .shoulder = 2, .blend = 12, .grade = 120, .verge = {0.6f, 0.44f, 0.3f, 1}}, ground);
    HazardsOn on{ground, &road, course.seed};
    on.Prepare = true;
    course.hazards(on);  // first pass: what digs the ground (lava pits) does so before the terrain is made
    auto grain = GrainPicture(course.seed);
    Terrain(ground, SandTint, GroundLook(0.3f, 0.06f, grain), {.tiles = 8});
    road.Draw("road", GroundLook(0.18f, 0.22f, grain, 0.5f));

    ScenarioLevelSettings settings;
    settings.scenario = ChaseScenarioDataG();
    settings.rig.sky = {.zenith = {0.3f, 0.5f, 0.82f, 1},
                        .horizon = {0.92f, 0.78f, 0.62f, 1},
                        .ground = {0.6f, 0.45f, 0.32f, 1},
                        .fogDensity = 0.0016f,
                        .fogHeightFalloff = 0.012f};
    settings.rig.sunEuler = {38, 120, 0};
    // Every level of the run that plays this scene starts and ends in the same places.
    settings.levels.assign(kLevels.size(), {.start = SlotOn(road, ground, kStartAt, kLift),
                                            .finish = road.SurfaceAt(kFinishAt, 0),
                                            .finishHeading = road.HeadingAt(kFinishAt)});
    settings.finishWidth = 16;
    ScenarioLevel level = BuildScenarioLevel(settings);

    on.Prepare = false;
    course.hazards(on);
    if (course.cannon) ChaseCannon(road, kCannonAlong, kCannonAcross, kCannonTurn);

    // The chasers, behind the player in the road's two halves.
    std::vector<engine::Ref<Object>> bots;
    const ScenarioArgs* run = ScenarioUtils::CurrentRun();
    bool hasIntro = std::string(course.scene) == kLevels.front();
    bool introLevel = hasIntro && (!run || run->LevelIndex == 0);
    float across = -3.2f;
    float behind = kBotsBehind;
    for (CarType type : course.chasers) {
        const engine::Template* made = engine::Resources::FindTemplate(BotTemplatePath(type));
        if (!made) continue;
        Object& bot = engine::Instantiate(*made);
        Vec3 at = road.SurfaceAt(kStartAt - behind, across) + Vec3(0, kLift, 0);
        bot.SetPosition(at);
        bot.SetEulerAngles({0, road.HeadingAt(kStartAt - behind), 0});
        bot.Add<FollowTarget>([](FollowTarget& follow) {
            follow._maxSpeed = kBotTopSpeed;
            follow._followDistance = 400;
        });
        bot.Add<ScenarioAICarBehaviour>(
            [&](ScenarioAICarBehaviour& brain) { brain._scenarioContentSwitcher = level.switcher; });
        // The first level's intro plays every time the run reaches it: its chasers wait for the flight's end.
        if (introLevel) bot.Add<ScenarioCutsceneCar>();
        bots.emplace_back(&bot);
        across = -across;
        behind += 9;
    }
    if (hasIntro) IntroRig(road);

    engine::Object& hudRoot = level.hud;
    Object& rules = engine::NewObject("chase rules", &level.root);
    GameplayUiHolder& hud = *level.hud.Get<GameplayUiHolder>();
    rules.Add<chase::ChaseDefeat>([&](chase::ChaseDefeat& defeat) {
        defeat._panels = hud.RaceWithBotScenatioPanelsView;
        if (Object* panels = hud.RaceWithBotScenatioPanelsView.Get()) defeat._banner = panels->Find("defeat");
    });
    RunningBorderController& border = DangerFrame(hudRoot);
    rules.Add<chase::ChaseDangerFrame>([&](chase::ChaseDangerFrame& frame) {
        frame._border = border;
        frame._bots = bots;
        frame._lavas = on.lavas;
    });
    ScenarioEntryPoint& entry = level.AddEntryPoint();
    entry._scenarioDatas = {ChaseScenarioData(), ChaseScenarioDataG()};
}

}  // namespace

std::shared_ptr<const ScenarioData> ChaseScenarioData() {
    static const std::shared_ptr<const ScenarioData> data = MakeData("ChaseScenario");
    return data;
}

std::shared_ptr<const ScenarioData> ChaseScenarioDataG() {
    static const std::shared_ptr<const ScenarioData> data = MakeData("ChaseScenario_G");
    return data;
}

void RegisterChaseScenario() {
    RegisterChaseEffects();
    RegisterCannonBall();
    for (const Course& course : kCourses)
        engine::Scenes::Register(course.scene, [&course](engine::Scene&) { BuildCourse(course); });
    scenarios::Add({.data = ChaseScenarioData(), .variantG = ChaseScenarioDataG(), .icon = "whatshot"});
}

}  // namespace content
