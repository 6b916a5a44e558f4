/*
 * Drives the application's start-up from the boot scene "InitScene" to "MainMenu" and checks what
 * has to be ready on arrival. The tests install the load-time hooks, start the boot scene and then
 * run frames by hand, so queued work such as the text table advances frame by frame. The fixture
 * registers both scenes, and its "MainMenu" builder records a localized text at the moment that
 * scene is built. Further tests cover hooks switched off by the settings, the application's pause,
 * focus and quit events, and the no-connection cover. Settings, scenes and events are static, so
 * what a test changes must be in place before the hooks run.
 */
#include <chrono>
#include <thread>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "framework/core/application_event_agent.h"
#include "framework/core/load_time_hooks.h"
#include "framework/framework_test.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/localization_manager.h"
#include "framework/scenes/loadable_object.h"
#include "framework/scenes/no_internet_plug.h"
#include "framework/scenes/scene_loader_base.h"
#include "framework/table_server.h"
#include "framework/ui/pause/pause_manager.h"

using namespace framework;
using testing_support::ErrorLines;
using testing_support::ExpectErrors;

class StartUpTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        engine::Scenes::Register("InitScene", [](engine::Scene&) {});
        // The builder writes into the fixture through `this`. When no table is loaded,
        // `textOnArrival` stays empty, which sets that case apart from a loaded table lacking the
        // key, where "-" would be recorded.
        engine::Scenes::Register("MainMenu", [this](engine::Scene&) {
            // What the first real scene finds: its texts are already there.
            if (LocalizationManager::loaded_text_lang() != Language::None)
                textOnArrival = LocalizationManager::GetString("yes", "-");
        });
        TarvoSettingsData& settings = TarvoSettings::Settings();
        settings.locale_text_format = TextFormat::JsonSingleRoot;
        settings.localized_text_path = PathInfo("text/", "");
        // The language is chosen through the stored preference, before any hook runs, so the
        // expected text for "yes" is the Russian one.
        engine::Preferences::SetInt(Languages::settings_lang_pref, static_cast<int>(Language::Russian));
    }
    std::string textOnArrival;
};

TEST_F(StartUpTest, TheBootSceneLeavesForTheFirstSceneOnceTheStartUpWorkIsDone) {
    InstallLoadTimeHooks();
    engine::Scenes::Start("InitScene");
    // In the boot scene the table is only queued; the first switch works through it.
    EXPECT_EQ(SceneLoaderBase::Loadables().size(), 1u);
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::None);
    // The limit is 200 frames, or 4 s of game time; a start-up that never leaves the boot scene
    // fails here instead of hanging.
    ASSERT_TRUE(FramesUntil([] { return engine::Scenes::Active().Name() == "MainMenu"; }, 0.02, 200));
    EXPECT_EQ(textOnArrival, "Да");
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");
}

TEST_F(StartUpTest, AStartUpSwitchedOffInTheSettingsStopsEveryHook) {
    TarvoSettings::Settings().static_awake_initialization = false;
    // The settings already read are dropped, so the next Settings() call has to take the resource
    // registered below, which has the switch off.
    TarvoSettings::Forget();
    engine::Resources::Register<TarvoSettingsData>("ProjectSettings", [] {
        auto settings = std::make_shared<TarvoSettingsData>();
        settings->static_awake_initialization = false;
        return settings;
    });
    TarvoSettings::Settings();  // read before the hooks run
    InstallLoadTimeHooks();
    // Three hooks are stopped and each reports it once, hence three errors with the same text.
    ExpectErrors(3);
    engine::Scenes::Start("InitScene");
    // The scene name is checked after 0.6 s of frames, since a switch would not happen within
    // Start itself.
    Frames(30, 0.02);
    EXPECT_EQ(engine::Scenes::Active().Name(), "InitScene");
    for (int hook = 0; hook < 3; ++hook) EXPECT_EQ(ErrorLines().at(hook), "load-time hook: by Tarvo Settings.");
    engine::Loop::SendAppPause(true);
    EXPECT_FALSE(PauseManager::IsPaused()) << "the pause manager's hook stopped too";
    // The switched-off settings would otherwise stay registered for later tests. The registration
    // is replaced by one that yields nothing, and the loaded copy is unloaded.
    engine::Resources::Register<TarvoSettingsData>("ProjectSettings", [] { return nullptr; });
    engine::Resources::Unload("ProjectSettings");
}

TEST_F(StartUpTest, TheStartUpHooksLetTheAppsOwnPauseReachThePauseManager) {
    InstallLoadTimeHooks();
    engine::Scenes::Start("InitScene");
    Frames(1, 0.02);
    engine::Loop::SendAppPause(true);
    EXPECT_TRUE(PauseManager::IsPaused());
    engine::Loop::SendAppPause(false);
    EXPECT_FALSE(PauseManager::IsPaused());
    // The event is static and outlives the test, so its listeners have to be removed here.
    ApplicationEventAgent::applicationPause.Clear();
}

TEST_F(StartUpTest, AppPauseFocusAndQuitReachTheirEventsAndQuitSavesThePreferences) {
    std::vector<std::string> heard;
    int key = 0;
    // One local address serves as the key for all three subscriptions, which works because each
    // belongs to a different event.
    ApplicationEventAgent::OnPause().Add(this, &key,
                                         [&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
    ApplicationEventAgent::OnFocus().Add(this, &key,
                                         [&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
    ApplicationEventAgent::OnQuit().Add(this, &key, [&] { heard.push_back("quit"); });
    Frames(1, 0.02);
    engine::Loop::SendAppPause(true);
    engine::Loop::SendAppFocus(false);
    // The value is set without an explicit save. Finding it after Reload shows that quitting
    // stored it.
    engine::Preferences::SetInt("quit.marker", 3);
    engine::Loop::SendAppQuit();
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "blur", "quit"}));
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("quit.marker"), 3);
    ApplicationEventAgent::applicationPause.Clear();
    ApplicationEventAgent::applicationFocus.Clear();
    ApplicationEventAgent::applicationQuit.Clear();
}

TEST_F(StartUpTest, TheNoConnectionCoverHidesWhileOnlineAndStaysOutOfBundleFreeGames) {
    engine::Scenes::Load("MainMenu");
    engine::Object& cover = engine::NewObject("cover");
    engine::Object& bundleCover = engine::NewObject("bundle cover");
    engine::NewObject("plug").Add<NoInternetPlug>([&](NoInternetPlug& plug) { plug.plug = &cover; });
    // This plug is limited to games with asset bundles, so it leaves its cover as it is: active at
    // creation and still active a second later.
    engine::NewObject("bundle plug").Add<NoInternetPlug>([&](NoInternetPlug& plug) {
        plug.plug = &bundleCover;
        plug.forAssetBundlesOnly = true;
    });
    EXPECT_FALSE(cover.ActiveSelf());  // this build is always online
    EXPECT_TRUE(bundleCover.ActiveSelf());
    // Switching the cover on by hand shows that the plug keeps checking: 51 frames make 1.02 s,
    // after which the cover is hidden again.
    cover.SetActive(true);
    Frames(51, 0.02);  // just over a second
    EXPECT_FALSE(cover.ActiveSelf());
    EXPECT_TRUE(bundleCover.ActiveSelf());
}

TEST_F(StartUpTest, TheFirstSwitchWaitsForADownloadedTableAndTimedWork) {
    testing_support::TableServer server;
    // Pointing the text path at the local server makes the table arrive by download, in real time
    // and not in game time.
    TarvoSettings::Settings().localized_text_path = PathInfo(server.Root(), "");
    // Work that waits in game time, queued before the boot like the game's own start-up steps.
    struct Timed : LoadableObject {
        Timed() : LoadableObject("timed") {}
        float progress() const override { return finished ? 1.0f : 0.0f; }
        std::string Name() const override { return "Timed"; }
        bool finished = false;
        // The coroutine holds a plain pointer to this object, so the object must live until the
        // wait ends; `timed` in the test body sees to that.
        engine::Routine GetInstruction() override { return Wait(this); }
        static engine::Routine Wait(Timed* self) {
            co_await engine::Seconds(0.3);
            self->finished = true;
        }
    };
    auto timed = std::make_shared<Timed>();
    timed->LoadForNextScene();
    InstallLoadTimeHooks();
    engine::Scenes::Start("InitScene");
    // Two clocks matter here. Each frame adds 0.02 s of game time, so the 0.3 s wait takes about
    // 15 frames, while the 2 ms sleep gives the server real time to answer. The limit of 1500
    // frames allows at least 3 s of real time.
    for (int frame = 0; frame < 1500 && engine::Scenes::Active().Name() != "MainMenu"; ++frame) {
        engine::Loop::Frame(0.02);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(engine::Scenes::Active().Name(), "MainMenu");
    EXPECT_TRUE(timed->finished);
    // The suffix belongs to the served table, so the text cannot have come from the local one. A
    // single request shows that the table was not fetched twice.
    EXPECT_EQ(textOnArrival, "Да (served)");
    EXPECT_EQ(server.requests, 1);
}
