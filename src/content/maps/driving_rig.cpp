/*
 * Builds what driving scenes have in common around a map's own world: sun and sky, spawn points,
 * the level driver, the HUD and the cameras. The staged routine does all the work, and the plain
 * function runs that routine to its end and hands back the result. Order matters throughout: spawn
 * points come before the driver that takes one, the HUD root before the widgets hung on it, and
 * the weather slider before the panel that shares its slot. The driver is added early, and its
 * references to the HUD, camera and showroom are filled in as those are built.
 */
#include "content/maps/driving_rig.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/maps/weather_rig.h"
#include "content/scenarios/scenario_catalogue.h"
#include "content/screens/hud/camera_views.h"
#include "content/screens/hud/car_change_overlay.h"
#include "content/screens/hud/damage_indicator_view.h"
#include "content/screens/hud/driving_hud.h"
#include "content/screens/hud/features_panel.h"
#include "content/screens/hud/flow_view.h"
#include "content/screens/hud/hud_root.h"
#include "content/screens/hud/minimap_view.h"
#include "content/screens/hud/replay_window.h"
#include "content/screens/hud/respawn_attention.h"
#include "content/screens/hud/siren_toggle.h"
#include "content/screens/hud/vehicle_buttons.h"
#include "content/screens/hud/weather_slider.h"
#include "content/screens/hud/wheels_panel.h"
#include "content/screens/hud/winch_button.h"
#include "content/screens/hud/x_ray_button.h"
#include "content/screens/menu/pause_menu_screen.h"
#include "content/screens/showroom/car_messages.h"
#include "content/screens/showroom/showroom_screen.h"
#include "content/sounds/car_audio_rig.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/meter/survival_chance.h"
#include "game/damage/scratches/painter_mask.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/hud/minimap/map_picture_maker.h"
#include "game/hud/ui/shared_slot.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/level/spawn/spawn_points_holder_so.h"
#include "game/scenarios/entry/level_components.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/follow_camera.h"
#include "packages/soundevents/sound_events.h"

namespace content {

namespace {
/// The map's slots in the spawn table, as the level driver reads them: position and Euler angles of each point.
void WriteSpawnTable(const std::vector<engine::Object*>& points) {
    framework::Scenes scene = SpawnPointsHolderSO::SceneOfName(engine::Scenes::Active().Name());
    if (scene == framework::Scenes::None) return;  // a scene that is no map of the menu keeps its own point
    // A null result means no table is found at the path, so a maker of empty tables is registered
    // there and the load is repeated to run it.
    std::shared_ptr<SpawnPointsHolderSO> table =
        engine::Resources::Load<SpawnPointsHolderSO>(SpawnPointsHolderSO::kPath);
    if (!table) {
        engine::Resources::Register<SpawnPointsHolderSO>(std::string(SpawnPointsHolderSO::kPath),
                                                         [] { return std::make_shared<SpawnPointsHolderSO>(); });
        table = engine::Resources::Load<SpawnPointsHolderSO>(SpawnPointsHolderSO::kPath);
    }
    std::vector<SpawnPointContainer> records;
    // The index is the slot number, so `points` has to keep the order of the map's slots. Position
    // and rotation are read back from the objects, which must therefore be placed already.
    for (size_t k = 0; k < points.size(); ++k)
        records.push_back(
            {SpawnPointOfSlot(static_cast<int>(k)), points[k]->Position(), engine::ToEuler(points[k]->Rotation())});
    table->SetScene(scene, std::move(records));
}
}  // namespace

// `settings` is taken by value because the routine is suspended between stages and may outlive the
// caller's argument. `made` is a plain pointer, so its target has to live until the routine ends.
engine::Routine BuildDrivingRigInStages(RigSettings settings, std::optional<DrivingRig>* made) {
    // The rig's stages share out what is left of the scene's build.
    const float from = engine::Scenes::StageDone();
    // Maps the rig's own 0 to 1 onto the remainder. With 0.5 already done, stage(0.6) reports 0.5
    // + 0.5 * 0.6 = 0.8.
    auto stage = [from](float share) { return engine::Scenes::Stage(from + (1 - from) * share); };
    // Crash sounds are synthesised while the map loads, not in the frame of the first crash.
    soundevents::SoundEvents::PrepareAll();
    engine::Object& sun = engine::NewObject("sun");
    sun.SetEulerAngles(settings.sunEuler);
    sun.Add<engine::Light>();
    engine::Environment::Set(settings.sky);

    std::vector<SpawnSlot> slots = settings.slots;
    // A map without slots gets one at the origin with heading 0, so `slots[0]` and `points[0]`
    // exist further down. Slots past the fourth are dropped.
    if (slots.empty()) slots.push_back({});
    if (static_cast<int>(slots.size()) > kMaxSpawnSlots) slots.resize(kMaxSpawnSlots);
    std::vector<engine::Object*> points;
    for (size_t k = 0; k < slots.size(); ++k) {
        engine::Object& point = engine::NewObject("spawn point " + std::to_string(k));
        point.SetPosition(slots[k].at);
        point.SetEulerAngles({0, slots[k].heading, 0});
        points.push_back(&point);
    }
    // The session's choice may come from a map with more slots: choice 3 on a map with two falls
    // back to 0 with a warning.
    int chosen = config::spawnPoint;
    if (chosen < 0 || chosen >= static_cast<int>(points.size())) {
        engine::Log::Warning("this map has no spawn slot " + std::to_string(chosen) + ": the car starts at slot 0");
        chosen = 0;
    }
    engine::Object& slot = *points[static_cast<size_t>(chosen)];
    WriteSpawnTable(points);
    engine::NewObject("map pictures").Add<mapPictureMaker>([&](mapPictureMaker& maker) {
        // The inner lambda captures copies, since the maker keeps it and may call it after this
        // routine's locals are gone. Pictures look from slot 0, whichever slot the car starts in.
        maker.make = [scene = engine::Scenes::Active().Name(), view = settings.pictures, first = slots[0]] {
            MakeMapPictures(scene, view, first.at, first.heading);
        };
    });

    // The collision manager first: it listens for the car the level driver loads.
    engine::NewObject("collision manager").Add<CollisionManager>();
    engine::NewObject("scratch mask").Add<PainterMask>();
    gameplayManager& driver = engine::NewObject("level driver").Add<gameplayManager>([&](gameplayManager& level) {
        level.spawnPoint = slot;
        // With no name given the driver's scenario data is left as it was; an unknown name does
        // the same but logs a warning.
        if (settings.defaultScenario.empty()) return;
        if (const scenarios::Card* card = scenarios::Find(settings.defaultScenario))
            level.DefaultScenarioData = card->data;
        else
            engine::Log::Warning("no scenario named {} for the map's default", settings.defaultScenario);
    });

    engine::Object& respawn = engine::NewObject("respawn");
    respawn.Add<resetButton>([&](resetButton& hub) { hub._minY = settings.fallBelow; });
    RespawnHelper& helper = respawn.Add<RespawnHelper>();
    survivalChance& meter = engine::NewObject("survival meter").Add<survivalChance>();
    indicatorDamage& damage = engine::NewObject("damage indicator").Add<indicatorDamage>();
    engine::Object& hud = BuildDrivingHud(meter);
    BuildPauseMenu(hud);
    // The driver was added before the HUD and overlay existed, so these references are set now,
    // while components have yet to start.
    driver.gameplayCanvas = hud;
    CarChangeOverlay overlay = BuildCarChangeOverlay();
    driver.loadCarUI = overlay.screen;
    driver.brandCarImage = overlay.brandLogo;
    BuildCarMessages(hud);
    co_await stage(0.3f);

    engine::Object& eye = BuildCameraViews(hud);
    // Both come from the one camera object, so the driver's camera and its follower move together.
    driver.camMain = eye.Get<engine::Camera>();
    driver.cam = eye.Get<drive::FollowCamera>();
    // The lookup is dereferenced at once: the HUD must already hold an object named "Survival", so
    // renaming it means changing this line too.
    funStaffManager& features = BuildFeaturesPanel(hud, *hud.Find("Survival"));
    BuildWheelsPanel(hud, features);
    driver.carSelection = BuildShowroom(hud);  // its entry sits beside the features button
    co_await stage(0.6f);
    BuildRespawnAttention(hud);
    BuildDamageIndicator(hud, damage);
    engine::Object& recordPanel = BuildReplay(hud, eye);
    BuildWinch(hud);
    BuildVehicleButtons(hud);
    BuildFlowView(hud);
    BuildXRay(hud);
    BuildSirenToggle(hud);
    co_await stage(0.8f);
    BuildCarAudio();
    engine::Slider& weather = BuildWeatherSlider(hud);
    BuildWeather(weather, eye);
    // Waits until here because the replay panel and the weather slider must both exist. The slot
    // is shared with the parent of the slider's object, not with the slider itself.
    recordPanel.Add<SharedSlot>().other = weather.Owner().Parent();
    BuildMinimap(hud);
    CompleteHudRoot(hud, features, driver);
    // Filled only after the last stage, so an empty optional means the rig is unfinished. The rig
    // holds references and owns none of these objects.
    if (made) made->emplace(DrivingRig{driver, hud, slot, helper});
}

DrivingRig BuildDrivingRig(const RigSettings& settings) {
    std::optional<DrivingRig> made;
    // Runs all stages in one go, so `made` is filled by the time it is dereferenced below.
    engine::RunWhole(BuildDrivingRigInStages(settings, &made));
    return *made;
}

}  // namespace content
