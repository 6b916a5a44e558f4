/*
 * Sets the game up before its first scene: collision rules, settings, input, scenes, object
 * templates and start hooks all go in through one function. Most calls register something at once,
 * while work passed to BeforeFirstScene waits until the first scene is about to start. The large
 * hook builds one shell object that is kept across scenes, loads the player's progress before
 * anything else, and then hands that progress to the services that need it. Steps inside the hook
 * therefore lean on the ones above them, and on registrations that stand further down in the
 * function.
 */
#include "content/content.h"

#include "content/arena/arena_scene.h"
#include "content/bots/bot_car.h"
#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_template.h"
#include "content/kitcar/kit_car_demo.h"
#include "content/maps/bot_proving.h"
#include "content/maps/city.h"
#include "content/maps/deformers.h"
#include "content/maps/endless_stretch.h"
#include "content/maps/gridmap.h"
#include "content/maps/michigan.h"
#include "content/maps/render_showcase.h"
#include "content/maps/stones.h"
#include "content/maps/utah.h"
#include "content/scenarios/chase/chase_scenario.h"
#include "content/scenarios/endless/endless_scenarios.h"
#include "content/scenarios/events/register_events.h"
#include "content/scenarios/race/race_scenes.h"
#include "content/scenarios/speed_camera/speed_camera.h"
#include "content/screens/framework/framework_panels.h"
#include "content/screens/kit/gallery.h"
#include "content/screens/menu/cjk_font_fallback_content.h"
#include "content/screens/menu/exit_game_popup_template.h"
#include "content/screens/menu/fade_screen_template.h"
#include "content/screens/menu/loading_screen_view.h"
#include "content/screens/menu/main_menu.h"
#include "content/screens/menu/seven_day_reward_view.h"
#include "content/screens/paint/paint_scene.h"
#include "content/screens/services/ad_card.h"
#include "content/screens/services/developer_menu.h"
#include "content/screens/showroom/car_messages.h"
#include "content/screens/showroom/showroom_screen.h"
#include "content/settings/project_settings.h"
#include "content/sounds/car_audio_rig.h"
#include "content/sounds/car_sounds.h"
#include "content/traffic/traffic_cars.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "framework/core/load_time_hooks.h"
#include "framework/scenes/scene_loader.h"
#include "game/layers/game_layers.h"
#include "game/level/config.h"
#include "game/services/app_services.h"
#include "game/services/small_banner_lifecycle.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/scene_loader_service.h"
#include "game/shell/boot/screen_resolution.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_unlock_rules.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/shell/localisation/cjk_font_fallbacks.h"
#include "game/shell/menu/back_button_service.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/rate/rate_us_service.h"
#include "game/shell/remote/backend_remote_config.h"
#include "game/shell/reward/seven_day_reward_service.h"
#include "game/shell/save/player_progress_service.h"
#include "game/shell/settings/first_start_quality.h"
#include "game/shell/settings/low_memory_tier.h"
#include "game/special/rocket/controls/rocket_ui_auto_spawner.h"
#include "game/special/rocket/rocket_mode_initializer.h"
#include "packages/backend/local_backend_settings.h"
#include "packages/drive/car_controller.h"

namespace content {

namespace {
/// What a wheel's soft node feels below it when the wheel is driven into the ground: every layer.
constexpr uint32_t kWheelNodeLayers = ~0u;
}  // namespace

void RegisterAll() {
    gameLayers::UseCollisionRules();
    RegisterProjectSettings();
    engine::Ui::Install();
    // The car controller reaches the keyboard through this pair of functions. Their order matters:
    // Key fills the first place and KeyDown the second.
    drive::CarController::Keyboard() = {engine::Input::Key, engine::Input::KeyDown};
    drive::CarController::Gamepad() = [] {
        using engine::GamepadAxis;
        // Built afresh on each call and not altered, so the buttons read below are the defaults of
        // GamepadBinding; changing a default there changes which buttons the car answers to.
        const drive::GamepadBinding binding;
        return drive::GamepadState{.leftX = engine::Input::Axis(GamepadAxis::LeftX),
                                   .leftTrigger = engine::Input::Axis(GamepadAxis::LeftTrigger),
                                   .rightTrigger = engine::Input::Axis(GamepadAxis::RightTrigger),
                                   .handbrake = engine::Input::GamepadButton(binding.handbrakeButton),
                                   .nitro = engine::Input::GamepadButton(binding.nitroButton),
                                   .shiftUp = engine::Input::GamepadButtonDown(binding.shiftUpButton),
                                   .shiftDown = engine::Input::GamepadButtonDown(binding.shiftDownButton)};
    };
    // Build order matters: 0 is the boot scene and 1 the main menu.
    engine::Scenes::Register("InitScene", [](engine::Scene&) {});
    // Has to stay the next scene registered after InitScene. A scene registered between the two
    // would take index 1 and push the main menu to 2.
    RegisterMainMenu();
    RegisterExitGamePopup();
    menu::RegisterSevenDayRewardWindow();
    RegisterFadeScreen();
    menu::RegisterCjkFontFallbacks();
    RegisterFrameworkPanels();
    events::RegisterEvents();
    // The game shell's services live on one object for the whole run, whichever scene the game starts in.
    engine::Hooks::BeforeFirstScene([] {
        // The shell is marked to be kept before any service is added, so the pointers that
        // GameContext holds to components on it stay good when scenes change.
        engine::Object& shell = engine::NewObject(GameContext::kObjectName);
        engine::KeepAcrossScenes(shell);
        GameContext& context = shell.Add<GameContext>();
        context.PlayerProgressService = shell.Add<PlayerProgressService>();
        // Progress is set up for as many cars as the catalogue lists, and it must be ready here:
        // the session counter, the remote rules, the spawn rule and the settings below all read or
        // change it.
        context.PlayerProgressService->Initialize(static_cast<int>(CarCatalogue::Identifiers().size()));
        ++context.PlayerProgress().SessionsCounter.Count;  // a new save's -1 makes the first run session 0
        // The remote values are read once a run, on the way from the boot scene to the first menu.
        if (engine::Scenes::Active().Name() == "InitScene") {
            // Runs for a start from InitScene alone. When the game is started directly in another
            // scene, this hook neither sets up the remote configuration nor changes the
            // resolution, and the later steps work with the progress as it was loaded.
            shell.Add<BackendRemoteConfig>().InitializeWhenAvailable(AppServices::BackendSettings().available,
                                                                     RemoteConfigHandlers());
            // Only a start from the boot scene lowers the resolution, by the remote rule just read.
            ScreenResolution::InitializeScreenResolution(context.PlayerProgress().ScreenResolutionVariantData);
        }
        // After the remote values, which may turn the rule off or name another default car.
        UnifiedSpawnRule::Apply(context.PlayerProgress().CarSpawnSettingsData, CarCatalogue::Load());
        // The catalogue component comes after the spawn rule, which has by then worked on the
        // progress with the loaded cars. Its car list must be set before GiveBacklightPictures,
        // which is handed the component as a whole.
        carsData& catalogue = shell.Add<carsData>();
        catalogue._carsData = CarCatalogue::Load();
        catalogue.wheelMask = kWheelNodeLayers;
        GiveBacklightPictures(catalogue);
        context.SevenDayRewardService = shell.Add<SevenDayRewardService>();
        context.SevenDayRewardService->Initialize(context.PlayerProgressService);
        context.RateUsService = shell.Add<RateUsService>();
        // Takes both the progress that is saved and the data of this session, along with the
        // progress service, so it cannot move above the lines that create that service.
        context.RateUsService->Initialize(context.PlayerProgress().RateUsProgressData, context.SessionData.RateUsData,
                                          context.PlayerProgressService);
        shell.Add<config>().Initialize(context.PlayerProgress());
        // Both calls work from the settings inside the loaded progress. Moved above the progress
        // service's Initialize, they would act on settings that had not been loaded.
        SettingsManager::FollowQualityLevels(context, context.PlayerProgress().SettingsData);
        SettingsManager::ApplyAll(context.PlayerProgress().SettingsData);
        LowMemoryTier::Initialize();
        // The component is added only when the saved settings call for it. It keeps a bare pointer
        // into the player's progress, so that progress must stay at the same address for as long
        // as the component lives.
        if (FirstStartQuality::Wanted(context.PlayerProgress().SettingsData))
            shell.Add<FirstStartQuality>().settings = &context.PlayerProgress().SettingsData;
        shell.Add<BackButtonService>();
        // Kept in the context like the other services, so code that finds the GameContext can
        // switch scenes through it from whichever scene is active.
        context.SceneLoaderService = shell.Add<SceneLoaderService>();
        AddCrashSettingsToDeveloperMenu();
        BuildLoadingScreen();
    });
    // From here on registration goes on at once; the hook above has only been stored. These scenes
    // take the build indices after those registered earlier, so a reordering changes their
    // numbers.
    RegisterGridmap();
    RegisterUtah();
    RegisterMichigan();
    RegisterDeformers();
    RegisterCity();
    RegisterStones();
    RegisterRenderShowcase();
    RegisterEndlessStretch();
    RegisterBotProving();
    RegisterKitCarDemo();
    RegisterEndlessScenarios();
    RegisterRaceScenarios();
    RegisterChaseScenario();
    RegisterSpeedCameraScenario();
    RegisterArena();
    RegisterPaintScene();
    RegisterShowroomTiles();
    // The gallery stands in front of the showcase's lit car, as menus will in the game.
    engine::Scenes::Register("ui gallery", [](engine::Scene& scene) {
        // The gallery is built first, then the showcase is loaded additively so that it joins this
        // scene. A load that replaced the scene would take the gallery away again.
        kit::BuildGallery(scene);
        engine::Scenes::Load("render showcase", engine::LoadMode::Additive);
    });
    // Nothing in it: the game's scene switches stand here while the old scene goes, before the next one loads.
    engine::Scenes::Register(SceneLoaderService::TRANSITION_SCENE_NAME, [](engine::Scene&) {});
    // The start hook calls CarCatalogue::Load and is written above this line, but it runs later,
    // once the whole function has finished, so the catalogue is registered by the time it is read.
    RegisterCarCatalogue();
    RegisterCarTemplates();
    RegisterBotCars();
    RegisterTrafficCars();
    RegisterAdCard();
    RegisterCarMessages();
    RegisterDeveloperMenu();
    RegisterCarSounds();
    RegisterEngineEmitterTemplates();
    framework::InstallLoadTimeHooks();
    framework::SceneLoader::RegisterSceneOffers();
    CjkFontFallbacks::InstallStartHook();  // after the start language is chosen
    SmallBannerLifecycle::InstallStartHook();
    AppServices::InstallStartHook();
    // Only the addresses of the two Init functions are handed over here, so nothing of the rocket
    // mode runs during registration.
    engine::Hooks::BeforeFirstScene(&RocketModeInitializer::Init);
    engine::Hooks::BeforeFirstScene(&RocketUiAutoSpawner::Init);
}

}  // namespace content
