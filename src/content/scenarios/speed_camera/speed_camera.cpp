#include "content/scenarios/speed_camera/speed_camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/maps/kit/far_ring.h"
#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/path.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/road.h"
#include "content/maps/kit/road_devices.h"
#include "content/maps/kit/terrain.h"
#include "content/maps/kit/trees.h"
#include "content/scenarios/scenario_catalogue.h"
#include "content/scenarios/scenario_level.h"
#include "content/scenarios/scenario_pictures.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/speed/scenario_speed_win_lose.h"
#include "game/scenarios/speed/speed_detectors.h"
#include "game/world/labels/speed_marker.h"

namespace content {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr const char* kSceneName = "SpeedCameraScenario";
constexpr float kMapSize = 2400;     ///< metres across
constexpr float kCell = 8;           ///< metres between the ground's points
constexpr float kStripFrom = -1100;  ///< metres along z where the strip starts
constexpr float kStripTo = 1180;     ///< and ends
constexpr float kStartZ = kStripFrom + 40;
constexpr float kStripWidth = 22;        ///< metres
constexpr float kFinishAfterGate = 160;  ///< metres from a level's camera to its finish
constexpr float kArmAfterStart = 8;      ///< metres from the start to the marker that starts the speed check
constexpr float kLift = 0.4f;            ///< metres the car is let down from
constexpr int kSupercar = 27;            ///< the scenario's car: 320 km/h on the sheet

/// A level's camera: the speed it asks for and how far from the start it stands.
struct Camera {
    int kmh;
    float metres;
};
constexpr std::array<Camera, 5> kCameras{{{100, 260}, {140, 460}, {170, 800}, {190, 1180}, {205, 1640}}};

float FlatStrip(Vec2 xz) {
    float away = std::clamp((std::fabs(xz.x) - 70) / 160, 0.0f, 1.0f);
    return away * away * 14 * kit::LayeredNoise(xz / 220.0f, 3, 11);
}

Vec4 GroundTint(Vec3 at, Vec3) {
    const Vec4 dry = kit::Linear({0.66f, 0.6f, 0.42f, 1}), green = kit::Linear({0.47f, 0.52f, 0.3f, 1});
    return glm::mix(dry, green, 0.7f * kit::LayeredNoise(Vec2(at.x, at.z) / 90.0f, 2, 3));
}

/// Low hills all round beyond the plain, and rows of poplars well clear of the strip, so that speed reads against
/// something passing.
void Scenery(const kit::HeightGrid& ground) {
    using namespace kit;
    PropBatch far("horizon", PropLook(0.03f), false);
    constexpr int kHills = 28;
    AroundTheHorizon(kHills, 900, 1250, 200, [&](uint32_t seed, Vec2 xz) {
        float radius = 160 + 140 * Hash01(seed * 5U);
        size_t first = far.Mesh().positions.size(), firstIndex = far.Mesh().subMeshes[0].size();
        MeshBuilder(far.Mesh())
            .Sphere(radius, 9, {.at = {xz.x, -radius * 0.78f, xz.y}}, {1, 0.5f + 0.3f * Hash01(seed * 7U), 1});
        far.Tint(first, glm::mix(Vec4(0.42f, 0.46f, 0.32f, 1), Vec4(0.55f, 0.52f, 0.4f, 1), Hash01(seed * 11U)));
        far.Facet(firstIndex);
    });
    far.Place(false);
    PropBatch rows("poplars", PropLook(0.1f), false);
    for (float side : {-1.0f, 1.0f})
        for (float z = kStripFrom; z < kStripTo; z += 22) {
            auto seed = static_cast<uint32_t>(z * 7 + side * 13 + 5000);
            Vec2 xz{side * (62 + 6 * Hash01(seed)), z + 6 * Hash01(seed * 3U)};
            AddTree(rows, TreeKind::Birch, {xz.x, ground.Sample(xz), xz.y}, 1.1f + 0.3f * Hash01(seed * 5U),
                    360 * Hash01(seed * 7U), true);
        }
    rows.Place(true);
}

/// The invisible line a few metres past the start: crossing it on its own level starts the top-speed record.
Object& ArmingLine(Object& content, int level) {
    Object& line = engine::NewObject("speed check start", &content);
    line.SetPosition({0, 0, kStartZ + kArmAfterStart});
    line.tag = "speedMarker";
    line.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetTrigger(true);
        box.SetSize({kStripWidth, 4, 1});
        box.SetCentre({0, 2, 0});
    });
    line.Add<ScenarioSpeedWinLose>([&](ScenarioSpeedWinLose& rules) { rules._index = level; });
    line.Add<speedMarker>([](speedMarker& marker) {
        marker.speed = 100000;  // never breaks: it only starts the check
        marker.startCheckYourSpeed = true;
    });
    return line;
}

/// A notice across the HUD's top, under the level caption, hidden until its marker shows it.
Object& Notice(Object& hud, const char* name, const std::string& words, const char* icon, Vec4 accent) {
    using namespace kit;
    using engine::Image, engine::RectTransform, engine::Text;
    Object& panel = Panel(hud, name, false);
    panel.Get<RectTransform>()->Pin({0.5f, 1}, {900, 110}, {0, -330});
    Icon(panel, icon, Type::kIcon, accent).Box().Pin({0, 0.5f}, Vec2(Type::kIcon * 1.3f), {Space::kLarge, 0});
    Text& line = Label(panel, words, Type::kHeading, Palette::kText);
    line.Box().Stretch({Space::kLarge * 2 + Type::kIcon, 0, Space::kMedium, 0});
    panel.Get<Image>()->raycastTarget = false;
    panel.SetActive(false);
    return panel;
}

std::string GoalText(const Camera& camera) {
    std::string words = menu::Text("speed_camera_goal");
    auto put = [&](const std::string& slot, const std::string& value) {
        if (size_t at = words.find(slot); at != std::string::npos) words.replace(at, slot.size(), value);
    };
    put("{0}", std::to_string(camera.kmh));
    put("{1}", std::to_string(static_cast<int>(camera.metres)));
    return words;
}

/// The level's goal at the top left of the HUD: the camera's speed and distance.
void Goal(Object& hud, const Camera& camera) {
    using namespace kit;
    using engine::Image, engine::RectTransform, engine::Text;
    Object& panel = Panel(hud, "SpeedCameraGoal", false);
    panel.Get<RectTransform>()->Pin({0.5f, 1}, {520, 72}, {0, -236});
    Icon(panel, "photo_camera", Type::kIcon * 0.8f, Palette::kAccent)
        .Box()
        .Pin({0, 0.5f}, Vec2(Type::kIcon), {Space::kMedium + Type::kIcon * 0.5f, 0});
    Text& line = Label(panel, GoalText(camera), Type::kBody, Palette::kText);
    line.Box().Stretch({Space::kMedium * 2 + Type::kIcon, 0, Space::kSmall, 0});
    panel.Get<Image>()->raycastTarget = false;
}

/// The acceleration table, on a canvas of its own so that it stays on the screen with the victory banner: a column
/// at the right edge, up from the first pass of the level's camera, with a row for each speed the run's level has
/// earned (the table shows them) and the top speed on the last level.
std::vector<engine::Ref<engine::Text>> ResultRows() {
    using namespace kit;
    using engine::Image, engine::RectTransform, engine::Text;
    Object& screen = Screen("Speed Results", 21);
    const int rows = static_cast<int>(kCameras.size()) + 1;
    Object& column = Panel(screen, "Results");
    // Left of the HUD's column of buttons down the right edge, above the result banners.
    RectTransform& box = *column.Get<RectTransform>();
    box.Pin({1, 1}, {440, 0}, {-168, -150});
    box.pivot = {1, 1};
    column.Add<engine::ContentSizeFitter>();
    column.Get<Image>()->raycastTarget = false;
    Text& heading = Label(column, menu::Text("speed_camera_results"), Type::kBody, Palette::kAccent);
    heading.style = engine::FontStyle::Bold;
    heading.Owner().Add<engine::LayoutElement>().preferredSize = Vec2(-1, Type::kBody * 1.5f);
    menu::Localise(heading.Owner(), "speed_camera_results");
    std::vector<engine::Ref<engine::Text>> texts;
    for (int i = 0; i < rows; ++i) {
        Text& words = Label(column, "", Type::kCaption, i == rows - 1 ? Palette::kAccent : Palette::kText);
        words.Owner().name = "Result " + std::to_string(i);
        words.Owner().Add<engine::LayoutElement>().preferredSize = Vec2(-1, Type::kCaption * 1.4f);
        words.Owner().SetActive(false);
        texts.emplace_back(&words);
    }
    column.SetActive(false);
    gameplayManager::OnCrossSpeedMarker.Add(column.Get<Image>(), [&column] { column.SetActive(true); });
    return texts;
}

int LevelOfRun() {
    int level = ScenarioSpeedWinLose::CurrentLevelIndex();
    return std::clamp(level, 0, static_cast<int>(kCameras.size()) - 1);
}

/// One description for the whole run of the game: the save's progress and the session's run refer to it.
const std::shared_ptr<ScenarioData>& SpeedCameraData() {
    static const std::shared_ptr<ScenarioData> data = [] {
        auto data = std::make_shared<ScenarioData>();
        data->ScenarioName = "SpeedCamera";
        data->ScenarioNameUIKey = "scenario_speed_camera";
        data->ScenarioIcon = scenarios::IconPicture("photo_camera");
        scenarios::LevelPicturePaths pictures =
            scenarios::LevelPictures(data->ScenarioName, kSceneName, "photo_camera");
        data->LevelSprite = pictures.open;
        data->InactiveLevelSprite = pictures.locked;
        data->DefaultCarFromMenu = kSupercar;
        data->ForceCarSetter = true;
        data->LocationAnalyticsName = "SpeedCamera";
        data->_scenes.assign(kCameras.size(), kSceneName);
        return data;
    }();
    return data;
}

void BuildSpeedCamera(engine::Scene&) {
    using namespace kit;
    using engine::Image, engine::RectTransform, engine::Text;
    HeightGrid ground(kMapSize, kCell);
    ground.Fill(FlatStrip);
    Road strip(Path({{0, kStripFrom}, {0, kStripTo}}, 4),
               {.width = kStripWidth, .shoulder = 3, .blend = 40, .grade = 200, .kerbs = true}, ground);
    auto grain = GrainPicture(47);
    Terrain(ground, GroundTint, GroundLook(0.3f, 0.08f, grain), {.tiles = 8});
    strip.Draw("strip", GroundLook(0.16f, 0.25f, grain, 0.5f));
    Scenery(ground);

    ScenarioLevelSettings settings;
    settings.scenario = SpeedCameraData();
    settings.rig.sky = {.zenith = {0.25f, 0.48f, 0.82f, 1},
                        .horizon = {0.86f, 0.84f, 0.78f, 1},
                        .ground = {0.5f, 0.46f, 0.34f, 1},
                        .fogDensity = 0.0008f,
                        .fogHeightFalloff = 0.01f};
    settings.rig.sunEuler = {38, 150, 0};
    settings.finishWidth = kStripWidth + 2;
    for (const Camera& camera : kCameras)
        settings.levels.push_back(
            {.start = {.at = {0, strip.SurfaceAt(40, 0).y + kLift, kStartZ}},
             .finish = {0, strip.SurfaceAt(40, 0).y, kStartZ + camera.metres + kFinishAfterGate}});
    ScenarioLevel level = BuildScenarioLevel(settings);
    // The finish stands once the camera has passed the car fast enough.
    if (level.finish) level.finish->SetActive(false);
    Object& reached = Notice(level.hud, "SpeedReached", menu::Text("speed_camera_reached"), "check_circle",
                             kit::Linear({0.35f, 0.9f, 0.45f, 1}));
    menu::Localise(reached, "speed_camera_reached");
    GameplayUiHolder& hud = *level.hud.Get<GameplayUiHolder>();
    Goal(level.hud, kCameras[static_cast<size_t>(LevelOfRun())]);

    level.switcher._displayMode = SwitchScenarioMode::Sequential;
    for (size_t i = 0; i < kCameras.size(); ++i) {
        Object& content = engine::NewObject("level " + std::to_string(i) + " camera");
        ArmingLine(content, static_cast<int>(i));
        Object& gate = SpeedGateDevice({.at = strip.SurfaceAt(40 + kCameras[i].metres, 0), .width = kStripWidth},
                                       kCameras[i].kmh, [&](Object& camera) {
                                           camera.Add<ScenarioSpeedWinLose>([&](ScenarioSpeedWinLose& rules) {
                                               rules._index = static_cast<int>(i);
                                               rules._reachSpeed = reached;
                                               rules._notRaeachSpeed = hud.NeedMoreSpeedView;
                                               rules._finish = level.finish;
                                           });
                                       });
        gate.SetParent(&content, true);
        level.switcher._scenarioContents.push_back({static_cast<int>(i), {&content}});
    }

    // Before the first level, a flight down the strip from beyond its last camera to behind the car.
    const float level0 = strip.SurfaceAt(40, 0).y;
    BuildCutsceneRig({.waypoints = {{70, level0 + 60, kStartZ + 900},
                                    {30, level0 + 24, kStartZ + 380},
                                    {8, level0 + 6, kStartZ + 40},
                                    {0, level0 + 2.6f, kStartZ - 7}},
                      .lookAt = {0, level0 + 0.8f, kStartZ},
                      .level = 0,
                      .scenarios = {SpeedCameraData()},
                      .seconds = 7,
                      .showOnce = true});
    MaxSpeedDetector& top = level.root.Add<MaxSpeedDetector>();
    AccelerationDetector& table = level.root.Add<AccelerationDetector>([&](AccelerationDetector& made) {
        made._maxSpeedDetector = top;
        made._texts = ResultRows();
    });
    SpeedScenarioEntryPoint& entry = level.AddEntryPoint<SpeedScenarioEntryPoint>();
    entry._maxSpeedDetector = top;
    entry._accelerationDetector = table;
}

}  // namespace

void RegisterSpeedCameraScenario() {
    engine::Scenes::Register(kSceneName, BuildSpeedCamera);
    scenarios::Add({.data = SpeedCameraData(), .icon = "photo_camera"});
}

}  // namespace content
