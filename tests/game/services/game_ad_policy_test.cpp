/*
 * These tests start the game's ad, banner and analytics services against settings written into a
 * private data folder, then step simulated frames and check what was shown, muted, counted or
 * logged. The shared fixture stops the static services around each of its tests, writes JSON files
 * for the services to read, and reads back the line-by-line event and crash files. Settings files
 * are written before the services start, and scenes are registered before they are loaded.
 * Interstitial requests go through the policy object, banner calls through the lifecycle classes
 * or the ads facade, and the results are read from the local mediation manager, the audio bus and
 * the back end's files. The trigger counter is also tested alone, without any service.
 */
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_bus.h"
#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "framework/core/editor_bridge.h"
#include "framework/core/tarvo_settings.h"
#include "framework/framework_test.h"
#include "framework/scenes/ads_interop.h"
#include "framework/scenes/scene_loader.h"
#include "framework/ui/ordered_views_manager.h"
#include "framework/ui/service_fade.h"
#include "game/level/reset_button.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_backend.h"
#include "game/services/analytics_manager.h"
#include "game/services/app_services.h"
#include "game/services/banner_lifecycle.h"
#include "game/services/banner_listener.h"
#include "game/services/game_ad_manager.h"
#include "game/services/game_analytics.h"
#include "game/services/interstitial_trigger_counter.h"
#include "game/services/show_inter_on_click.h"
#include "game/services/small_banner_lifecycle.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress_service.h"
#include "packages/ads/local_mediation_manager.h"
#include "packages/backend/local_mobile_backend.h"

namespace {

using nlohmann::json;

/// The game's services started as the game starts them, in a data folder of the test's own.
class ServicesSessionTest : public testing_support::FrameworkTest {
protected:
    // The own data folder is chosen before anything starts, so no test reads settings or event
    // files left by another. Stopping the services and resetting the analytics then clears static
    // state that would otherwise carry over from an earlier test in the same process.
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        AppServices::Stop();
        GameAnalytics::Reset();
    }
    // The services stop before the base fixture takes down the things they were started on.
    void TearDown() override {
        AppServices::Stop();
        FrameworkTest::TearDown();
    }
    // Replaces the whole file, so a second call for the same name drops the earlier settings
    // rather than merging them. The parent folder is created first because a name may contain one,
    // as "cache/AppStoreInfo.json" does, and an output stream does not create folders. The stream
    // is a temporary that closes at the end of its statement, so the text is on disk when this
    // returns.
    void WriteOwn(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(ownFolder + "/" + name).parent_path());
        std::ofstream(ownFolder + "/" + name) << text;
    }
    // Each line must be a complete JSON value, since a malformed one makes the parse throw and
    // fails the test. A file that does not exist gives an empty list, so a caller that needs lines
    // has to check for them.
    std::vector<json> Lines(const std::string& path) const {
        std::vector<json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    // Reads just the current analytics file and not the one it was rotated into, so it gives the
    // full order of events only while the file has not reached its cap.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const json& line : Lines(AppServices::Backend()->AnalyticsFile().Path())) names.push_back(line["event"]);
        return names;
    }
    // Dereferences the instance without a check, so it is called only once AppServices::Start has
    // run.
    GameAdManager& Policy() { return *GameAdManager::Instance(); }
    /// Interstitials have fill, and `source` shows one at every `frequency`-th call whatever the countdown.
    void FillInterstitialsEvery(const std::string& source, int frequency) {
        // The text is pasted together without escaping, so the source has to be a plain name. For
        // "respawn_click" and 2 the rule reads {"Source": "respawn_click", "CooldownEnabled":
        // false, "Frequency": 2}.
        WriteOwn(AppServices::kAdsSettings, R"({"interstitial_fill": true})");
        WriteOwn(AppServices::kTriggersConfig, R"({"Triggers": [{"Source": ")" + source +
                                                   R"(", "CooldownEnabled": false, "Frequency": )" +
                                                   std::to_string(frequency) + "}]}");
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame, because the division may land
    // just under an integer and would then lose a frame. Seconds(4) runs 80 frames and Seconds(61)
    // runs 1220.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
};

// No settings file is written here, so what is checked is the behaviour a player gets from the
// defaults.
TEST_F(ServicesSessionTest, ByDefaultAPlayerSeesNoBannerOrInterstitial) {
    AppServices::Start();
    Seconds(200);
    // The 200 s are well past the first countdown of 120 s. Asserting it here proves that the
    // missing interstitial below is due to the absent fill and not to the countdown.
    ASSERT_TRUE(Policy().CanShowAd);
    Policy().ShowInterstitial(InterstitialSource::respawn_click);
    BannerLifecycle::Show();
    Frames(2, 0.05);
    EXPECT_FALSE(AppServices::LocalAds()->Showing());
    EXPECT_FALSE(AdsManager::IsAdReady(ads::AdType::Banner));
    EXPECT_TRUE(AdsManager::GetInfoLastActiveAd(ads::AdType::Banner).empty()) << "no banner impression";
    std::vector<json> events = Lines(AppServices::Backend()->AnalyticsFile().Path());
    ASSERT_FALSE(events.empty());
    // A request that shows nothing is still logged, with "False" as its first parameter.
    EXPECT_EQ(events.back()["event"], "Interstitial_trigger");
    EXPECT_EQ(events.back()["parameters"][0]["text"], "False");
}

TEST_F(ServicesSessionTest, WithTheSettingOnInterstitialsFollowTheCountdownAndTriggerRules) {
    FillInterstitialsEvery("respawn_click", 2);
    AppServices::Start();
    ads::LocalMediationManager& cards = *AppServices::LocalAds();
    int shown = 0;
    AdsManager::OnInterstitialShown.Add(static_cast<engine::Tracked*>(nullptr), &shown, [&] { ++shown; });

    // This source has no rule in the file, so it falls back to the countdown, which has only just
    // begun.
    Policy().ShowInterstitial(InterstitialSource::auto_respawn);
    EXPECT_EQ(shown, 0) << "no cooldown-governed interstitial before the first 120 s";
    // The rule has frequency 2 with the cooldown off, so the call count alone decides. The first
    // call gives 1, no multiple of 2, and the second gives 2, which shows the card although the
    // countdown still runs.
    Policy().ShowInterstitial(InterstitialSource::respawn_click);
    EXPECT_EQ(shown, 0);
    Policy().ShowInterstitial(InterstitialSource::respawn_click);
    EXPECT_EQ(shown, 1) << "every second respawn shows one whatever the countdown";
    EXPECT_TRUE(engine::AudioBus::Master().muted);
    Seconds(4);
    EXPECT_FALSE(cards.Showing()) << "the card closes itself after its seconds";

    engine::Time::SetScale(0);  // a paused game does not hold the countdown
    // Only about 4 s have passed at normal scale since the start, so the countdown can be over
    // here only if it runs on unscaled time. Were it tied to game time, the next check would fail.
    Seconds(120);
    engine::Time::SetScale(1);
    EXPECT_TRUE(Policy().CanShowAd);
    Policy().ShowInterstitial(InterstitialSource::auto_respawn);
    EXPECT_EQ(shown, 2);
    // Long enough for the card to close, yet only 4 s into the 60 s countdown, so the request that
    // follows is refused.
    Seconds(4);
    Policy().ShowInterstitial(InterstitialSource::car_selection);
    EXPECT_EQ(shown, 2) << "the next one waits a full 60 s";
    // Together with the 4 s before it this makes 65 s since the last interstitial, past the 60 s
    // needed.
    Seconds(61);
    Policy().ShowInterstitial(InterstitialSource::car_selection);
    EXPECT_EQ(shown, 3);
    // The requests from auto_respawn and car_selection do not add to this source's count.
    EXPECT_EQ(Policy().CallCount(InterstitialSource::respawn_click), 2);
}

// Covers both ways the component can hear a tap: through a button on the same object, or through
// pointer events when there is no button.
TEST_F(ServicesSessionTest, ATapAreaAsksForAnInterstitialFromItsSourceWithOrWithoutAButton) {
    FillInterstitialsEvery("finish_mission", 1);
    AppServices::Start();
    int shown = 0;
    AdsManager::OnInterstitialShown.Add(static_cast<engine::Tracked*>(nullptr), &shown, [&] { ++shown; });
    engine::Object& withButton = engine::NewObject("Continue");
    engine::Button& button = withButton.Add<engine::Button>();
    withButton.Add<ShowInterOnClick>();
    button.onClick();
    EXPECT_EQ(Policy().CallCount(InterstitialSource::finish_mission), 1) << "the default source";
    EXPECT_EQ(shown, 1);
    // Lets the first card close before the second area is tapped.
    Seconds(4);

    engine::Object& area = engine::NewObject("Tap area");
    // The callback given to Add sets the source on the new component, which would otherwise keep
    // finish_mission, the default seen above.
    area.Add<ShowInterOnClick>([](ShowInterOnClick& made) { made._interstitialSource = InterstitialSource::tray; });
    engine::PointerEvent tap;
    // The test never adds PointerEvents itself. It is there because adding ShowInterOnClick to an
    // object without a button brings it along, and the lookup is dereferenced on that assumption.
    area.Get<engine::PointerEvents>()->onClick(tap);
    EXPECT_EQ(Policy().CallCount(InterstitialSource::tray), 1);
    EXPECT_EQ(Policy().CallCount(InterstitialSource::finish_mission), 1);
}

/// Remembers what it last heard of the banner.
class HeardBanner : public BannerListener {
public:
    // Starts at -1, which none of the reports expected below contains, so a listener that was
    // never told cannot pass for one told of an empty strip.
    engine::Vec2 size{-1}, anchor{-1};
    // Counts the reports, so a test can tell silence from a report that repeats the same values.
    int heard = 0;

private:
    void BannerUpdated(engine::Vec2 sizeInPixels, engine::Vec2 hangsFrom) override {
        size = sizeInPixels;
        anchor = hangsFrom;
        ++heard;
    }
};

// Uses the counter directly, with rules given in code, so neither the fixture nor a data folder is
// needed.
TEST(InterstitialTriggerCounterTest, CountsEachSourceApartAndGivesItsFirstRuleOrTheCountdown) {
    InterstitialTriggersData rules;
    // respawn_click appears twice on purpose. The lookup has to stop at the first match, giving
    // frequency 3 with no cooldown, and never reach the second with frequency 9.
    rules.Triggers = {{.Source = "respawn_click", .CooldownEnabled = false, .Frequency = 3},
                      {.Source = "respawn_click", .CooldownEnabled = true, .Frequency = 9},
                      {.Source = "fail", .CooldownEnabled = true, .Frequency = 2}};
    InterstitialTriggerCounter counter(rules);
    struct Case {
        InterstitialSource source;
        bool cooldown;
        int frequency;
    };
    // arena and none have no rule, so they get the fallback: cooldown on and frequency 0, which
    // leaves the decision to the countdown.
    for (const Case& c : {Case{InterstitialSource::respawn_click, false, 3}, Case{InterstitialSource::fail, true, 2},
                          Case{InterstitialSource::arena, true, 0}, Case{InterstitialSource::none, true, 0}}) {
        const InterstitialTriggerCounter::TriggerConfig config = counter.GetTriggerConfig(c.source);
        EXPECT_EQ(config.CooldownEnabled, c.cooldown) << InterstitialSourceName(c.source);
        EXPECT_EQ(config.Frequency, c.frequency) << InterstitialSourceName(c.source);
    }
    EXPECT_EQ(counter.RecordCallAndGetCount(InterstitialSource::respawn_click), 1);
    EXPECT_EQ(counter.RecordCallAndGetCount(InterstitialSource::respawn_click), 2);
    EXPECT_EQ(counter.RecordCallAndGetCount(InterstitialSource::none), 1) << "a call naming no source is counted too";
    EXPECT_EQ(counter.CallCount(InterstitialSource::respawn_click), 2);
    EXPECT_EQ(counter.CallCount(InterstitialSource::fail), 0);
    // respawn_click stood at 2, so a result of 1 on the next call shows that the count went back
    // to zero.
    counter.Clear();
    EXPECT_EQ(counter.RecordCallAndGetCount(InterstitialSource::respawn_click), 1) << "a new run counts afresh";
}

// Follows one strip of 320 by 50 pixels through being moved, hidden, shown by a new scene and
// hidden again, and checks what listeners are told each time.
TEST_F(ServicesSessionTest, BannerListenersHearTheStripsSizeAndAnchorAsItComesAndGoes) {
    WriteOwn(AppServices::kAdsSettings, R"({"banner_fill": true, "banner_width": 320, "banner_height": 50})");
    for (const char* scene : {"Garage", "Map"}) engine::Scenes::Register(scene, [](engine::Scene&) {});
    // The scene is loaded before the services start, so the strip is already up by Garage's rule
    // when the first listener is created.
    engine::Scenes::Load("Garage");
    AppServices::Start();
    // Moved before the listener exists, so the listener can know the top right corner only from
    // the report it gets on joining.
    BannerLifecycle::SetPosition(ads::BannerPosition::TopRight);
    HeardBanner& listener = engine::NewObject("keeps clear").Add<HeardBanner>();
    EXPECT_EQ(listener.size, engine::Vec2(320, 50)) << "told at once when it starts to listen";
    EXPECT_EQ(listener.anchor, engine::Vec2(1, 1));
    BannerLifecycle::Hide();
    // A hidden strip is reported with size zero and the bottom centre anchor, even though it was
    // last placed at the top right. A layout that reads the report therefore has nothing to keep
    // clear of.
    EXPECT_EQ(listener.size, engine::Vec2(0, 0));
    EXPECT_EQ(listener.anchor, engine::Vec2(0.5f, 0));
    engine::Scenes::Load("Map");  // the scene's rules put the strip back at the bottom
    // A new listener is made for the new scene, and the first one is not read again after the
    // load.
    HeardBanner& next = engine::NewObject("keeps clear").Add<HeardBanner>();
    EXPECT_EQ(next.size, engine::Vec2(320, 50));
    EXPECT_EQ(next.anchor, engine::Vec2(0.5f, 0));
    // The listener has already been told at least once on joining, so silence is checked against
    // this count and not against zero.
    const int heard = next.heard;
    next.Owner().SetActive(false);
    BannerLifecycle::Hide();
    EXPECT_EQ(next.heard, heard) << "a switched-off listener hears nothing";

    using ads::BannerPosition;
    // In an anchor x runs from 0 at the left to 1 at the right, and y from 0 at the bottom to 1 at
    // the top, so TopRight is (1, 1) and BottomCenter is (0.5, 0).
    const std::pair<BannerPosition, engine::Vec2> anchors[] = {
        {BannerPosition::TopCenter, {0.5f, 1}}, {BannerPosition::TopLeft, {0, 1}},
        {BannerPosition::TopRight, {1, 1}},     {BannerPosition::BottomCenter, {0.5f, 0}},
        {BannerPosition::BottomLeft, {0, 0}},   {BannerPosition::BottomRight, {1, 0}},
        {BannerPosition::MiddleCenter, {0, 0}}, {BannerPosition::Undefined, {0, 0}}};
    for (const auto& [position, expected] : anchors)
        EXPECT_EQ(BannerListener::Anchor(position), expected) << static_cast<int>(position);
}

// A rule that shows at every call is in force throughout, so the arena settings and the scene are
// the only things that can hold an interstitial back.
TEST_F(ServicesSessionTest, TheSavedArenaSettingsKeepInterstitialsOutOfTheArena) {
    FillInterstitialsEvery("arena", 1);
    for (const char* scene : {"Arena", "Map"}) engine::Scenes::Register(scene, [](engine::Scene&) {});
    engine::Object& shell = engine::NewObject(GameContext::kObjectName);
    // The loop below loads scenes, and the context with its save has to survive each load because
    // the settings are written into it on every pass.
    engine::KeepAcrossScenes(shell);
    GameContext& context = shell.Add<GameContext>();
    context.PlayerProgressService = &shell.Add<PlayerProgressService>();
    constexpr int kCatalogueSize = 82;
    // The progress service is attached and initialized before PlayerProgress() is used to fill in
    // the rules.
    context.PlayerProgressService->Initialize(kCatalogueSize);
    // In the game the rules are the save game's, which the remote configuration fills.
    context.PlayerProgress().InterstitialTriggersData.Triggers = {
        {.Source = "arena", .CooldownEnabled = false, .Frequency = 1}};
    AppServices::Start();
    int shown = 0;
    AdsManager::OnInterstitialShown.Add(static_cast<engine::Tracked*>(nullptr), &shown, [&] { ++shown; });
    struct Case {
        const char* scene;
        bool active, ads;
        bool keptOut;  ///< neither counted nor shown
    };
    int shows = 0, calls = 0;
    // Only the first case, in the Arena scene with active settings that turn ads off, is kept out.
    // Allowing ads, making the settings inactive or being in Map lets the request through, so the
    // expected totals after the four cases run 0, 1, 2, 3.
    for (const Case& c : {Case{"Arena", true, false, true}, Case{"Arena", true, true, false},
                          Case{"Arena", false, false, false}, Case{"Map", true, false, false}}) {
        context.PlayerProgress().ArenaSettingsData = {.Active = c.active, .Ads = c.ads};
        engine::Scenes::Load(c.scene);
        Policy().ShowInterstitial(InterstitialSource::arena);
        // The comma joins both increments into one statement, so both stay under the condition. A
        // request that is kept out must not be counted either, or it would shift the frequency
        // rule for later calls.
        if (!c.keptOut) ++shows, ++calls;
        EXPECT_EQ(shown, shows) << c.scene << " active " << c.active << " ads " << c.ads;
        EXPECT_EQ(Policy().CallCount(InterstitialSource::arena), calls);
        // Closes the card before the next case asks for another one.
        Seconds(4);
    }
    engine::Destroy(shell);  // the run's save must not outlive this test
    Frames(1, 0.05);
}

// Checks which scenes show the strip by rule, and how long a forced state or an override lasts
// against those rules.
TEST_F(ServicesSessionTest, WithTheSettingOnTheBannerFollowsTheSceneRules) {
    WriteOwn(AppServices::kAdsSettings, R"({"banner_fill": true})");
    for (const char* scene : {"InitScene", "Garage", "HiddenMenu", "Map"})
        engine::Scenes::Register(scene, [](engine::Scene&) {});
    engine::Scenes::Load("InitScene");
    AppServices::Start();
    // The view belongs to the running services and not to a scene, so this reference stays good
    // through the scene loads below.
    ads::BannerView& banner = AppServices::LocalAds()->Banner();
    EXPECT_FALSE(banner.Active()) << "never in the boot scene";
    engine::Scenes::Load("Garage");
    EXPECT_TRUE(banner.Active());
    EXPECT_EQ(banner.Position(), ads::BannerPosition::BottomCenter);
    BannerLifecycle::Hide();
    EXPECT_FALSE(banner.Active());
    engine::Scenes::Load("Map");
    EXPECT_TRUE(banner.Active()) << "a forced state lasts until the scene ends";
    BannerLifecycle::SetPosition(ads::BannerPosition::TopCenter);
    EXPECT_EQ(banner.Position(), ads::BannerPosition::TopCenter);
    // Overridden: the place, then shown, hidden, or handed back to the scene's rule without applying it again.
    BannerLifecycle::OverrideSettings(false, ads::BannerPosition::TopLeft);
    EXPECT_EQ(banner.Position(), ads::BannerPosition::TopLeft);
    EXPECT_FALSE(banner.Active());
    // With no state given, the override moves the strip but leaves it as it was, here still hidden
    // by the call before. It comes back only when the scene's rule is applied again.
    BannerLifecycle::OverrideSettings(std::nullopt, ads::BannerPosition::BottomCenter);
    EXPECT_FALSE(banner.Active()) << "back to the rule, which is not applied again by the override itself";
    BannerLifecycle::RefreshForCurrentScene();
    EXPECT_TRUE(banner.Active()) << "the scene's rule shows it";
    BannerLifecycle::OverrideSettings(false, ads::BannerPosition::BottomCenter);
    EXPECT_FALSE(banner.Active());
    BannerLifecycle::OverrideSettings(true, ads::BannerPosition::TopCenter);
    EXPECT_TRUE(banner.Active());
    EXPECT_EQ(banner.Position(), ads::BannerPosition::TopCenter);
    // The strip was forced on just before, so finding it hidden shows that the new scene's own
    // rule replaced the force.
    engine::Scenes::Load("HiddenMenu");
    EXPECT_FALSE(banner.Active());
    Frames(1, 0.05);
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(ads::AdType::Banner), "LocalCards");
}

// The first block runs before the services start, because the facade has to answer with defaults
// when no service stands behind it.
TEST_F(ServicesSessionTest, TheAdsFacadesBannerCallsForceTheStripUntilTheSceneEndsAndTellItsSizeAndPlace) {
    EXPECT_FALSE(AdsManager::GetBannerVisible());
    EXPECT_EQ(AdsManager::GetAdSize(), ads::BannerSize::Standard) << "without a service: the standard strip";
    EXPECT_EQ(AdsManager::GetAdPos(), ads::BannerPosition::BottomCenter);
    EXPECT_EQ(AdsManager::GetBannerSizeInPX(), engine::Vec2(0, 0));

    WriteOwn(AppServices::kAdsSettings, R"({"banner_fill": true, "banner_width": 320, "banner_height": 50})");
    for (const char* scene : {"InitScene", "Garage"}) engine::Scenes::Register(scene, [](engine::Scene&) {});
    engine::Scenes::Load("InitScene");
    AppServices::Start();
    ads::BannerView& banner = AppServices::LocalAds()->Banner();
    using ads::BannerPosition;
    struct Step {
        const char* what;
        std::function<void()> call;
        bool visible;
        BannerPosition position;
    };
    // The steps build on one another and cannot be reordered: each one starts from the state the
    // previous one left. Hiding keeps the place at TopLeft, and going back to the scene's rules
    // hides the strip but leaves it at BottomLeft. Only loading Garage puts it at BottomCenter
    // again.
    const Step steps[] = {
        {"the boot scene's rule", [] {}, false, BannerPosition::BottomCenter},
        {"shown by force", [] { AdsManager::ShowSmallBanner(); }, true, BannerPosition::BottomCenter},
        {"moved by force", [] { AdsManager::SetBannerPosition(BannerPosition::TopLeft); }, true,
         BannerPosition::TopLeft},
        {"hidden by force", [] { AdsManager::HideSmallBanner(); }, false, BannerPosition::TopLeft},
        {"shown at a place", [] { AdsManager::ShowSmallBanner(BannerPosition::TopRight); }, true,
         BannerPosition::TopRight},
        {"moved, whatever the size",
         [] { AdsManager::RefreshSmallBanner(BannerPosition::BottomLeft, ads::BannerSize::None); }, true,
         BannerPosition::BottomLeft},
        {"back to the scene's rules", [] { AdsManager::RefreshSmallBannerForCurrentScene(); }, false,
         BannerPosition::BottomLeft},
        {"forced again", [] { AdsManager::ShowSmallBanner(BannerPosition::TopCenter); }, true,
         BannerPosition::TopCenter},
        {"the next scene's rules", [] { engine::Scenes::Load("Garage"); }, true, BannerPosition::BottomCenter},
    };
    for (const Step& step : steps) {
        step.call();
        EXPECT_EQ(banner.Active(), step.visible) << step.what;
        EXPECT_EQ(AdsManager::GetBannerVisible(), step.visible) << step.what;
        EXPECT_EQ(AdsManager::GetAdPos(), step.position) << step.what;
    }
    // The last step left the strip visible, so its configured pixels are reported where (0, 0)
    // came back before the start. The size is still the standard one, although a step above passed
    // None.
    EXPECT_EQ(AdsManager::GetBannerSizeInPX(), engine::Vec2(320, 50));
    EXPECT_EQ(AdsManager::GetAdSize(), ads::BannerSize::Standard);
}

TEST_F(ServicesSessionTest, NoBannerShowsInTheRatingSceneAndAScreenCanOverrideItThroughTheLoader) {
    WriteOwn(AppServices::kAdsSettings, R"({"banner_fill": true})");
    for (const char* scene : {"InitScene", "Garage", "RateMeScene"})
        engine::Scenes::Register(scene, [](engine::Scene&) {});
    engine::Scenes::Load("InitScene");
    // Run before the services start and before the loader's banner override is used further down.
    SmallBannerLifecycle::StaticAwake();
    AppServices::Start();
    ads::BannerView& banner = AppServices::LocalAds()->Banner();
    EXPECT_FALSE(SmallBannerLifecycle::IsVisibleOnScene("RateMeScene"));
    EXPECT_TRUE(SmallBannerLifecycle::IsVisibleOnScene("Garage"));
    engine::Scenes::Load("RateMeScene");
    EXPECT_FALSE(banner.Active());
    engine::Scenes::Load("Garage");
    EXPECT_TRUE(banner.Active());
    // Garage's rule has the strip showing already, so an override without a state only moves it.
    framework::SceneLoader::OverrideBannerSettings(std::nullopt, ads::BannerPosition::TopRight);
    EXPECT_TRUE(banner.Active());
    EXPECT_EQ(banner.Position(), ads::BannerPosition::TopRight);
    framework::SceneLoader::OverrideBannerSettings(false, ads::BannerPosition::TopRight);
    EXPECT_FALSE(banner.Active());
    // This is static state that would outlive the test, so it is emptied here. The checks above
    // are all EXPECTs, which do not leave the test on failure, so this line is reached even when
    // one of them fails.
    framework::SceneLoader::ads = {};
}

// Takes the strip through everything that can cover it, checking in turn that it leaves and when
// it returns.
TEST_F(ServicesSessionTest, TheBannerGivesWayToPanelsFullscreenAdsAndSceneFades) {
    WriteOwn(AppServices::kAdsSettings, R"({"banner_fill": true})");
    for (const char* scene : {"Garage", "Map"}) engine::Scenes::Register(scene, [](engine::Scene&) {});
    engine::Scenes::Load("Garage");
    AppServices::Start();
    ads::BannerView& banner = AppServices::LocalAds()->Banner();
    // Asserted because each check below that the strip is gone would pass without meaning if it
    // had never shown.
    ASSERT_TRUE(banner.Active());

    engine::Object& panel = engine::NewObject("panel");
    panel.Add<framework::OrderedGameObject>();
    EXPECT_FALSE(banner.Active()) << "a panel ranks above the banner";
    panel.SetActive(false);
    EXPECT_TRUE(banner.Active()) << "and the banner comes back when it leaves";

    // Both callbacks are null, as only the covering of the screen matters here.
    AdsManager::ShowRewardedAd(nullptr, nullptr);
    EXPECT_FALSE(banner.Active()) << "a fullscreen ad covers every ordered view";
    Seconds(5);
    ASSERT_FALSE(framework::AdsInterop::isFullscreenAdVisible());
    EXPECT_TRUE(banner.Active());

    // Without a curtain the fade service tells its receivers at once.
    framework::ServiceFade::FadeScreenFillAmount(1, 0, nullptr, false);
    EXPECT_FALSE(banner.Active()) << "hidden while a transition darkens the screen";
    // The hide comes while the screen is dark and is followed by a load of Map. Elsewhere a load
    // ends a forced hide, but this one has to last through Map and ends only when Garage is loaded
    // afterwards.
    BannerLifecycle::Hide();
    engine::Scenes::Load("Map");
    EXPECT_FALSE(banner.Active()) << "nothing shows before the fade has ended";
    framework::ServiceFade::FadeScreenFillAmount(0, 0, nullptr, false);
    EXPECT_FALSE(banner.Active()) << "a hide asked for under the fade holds for the scene it uncovers";
    engine::Scenes::Load("Garage");
    EXPECT_TRUE(banner.Active());

    // The set leaves out banners, so the strip must go without waiting for a scene load. Putting
    // Everything back shows it again and also restores the shared flags for what follows.
    framework::AdsInterop::enabledAds(framework::AdTypeFlags::Interstitial | framework::AdTypeFlags::Rewarded);
    EXPECT_FALSE(banner.Active()) << "switching banners off takes the strip away at once";
    framework::AdsInterop::enabledAds(framework::AdTypeFlags::Everything);
    EXPECT_TRUE(banner.Active());

    // A game that ends takes the banner's place among the views with it: the next game's first view finds no
    // leftover.
    engine::Loop::Reset();
    engine::NewObject("next panel").Add<framework::OrderedGameObject>();
    // A view left over from the ended game would show up as a warning naming "Ordered Views", so
    // the check is that no warning line contains that text.
    for (const std::string& line : testing_support::WarningLines())
        EXPECT_EQ(line.find("Ordered Views"), std::string::npos) << line;
}

TEST_F(ServicesSessionTest, ThePhoneStoreLinksToTheKeptListingOfThisGame) {
    using framework::RuntimePlatform;
    namespace Settings = framework::ConstSettings;
    const std::string game = framework::EditorBridge::GetApplicationBundle(RuntimePlatform::IPhonePlayer);
    // The file has to be there before the services start. Its bundleId is this game's own
    // identifier, and its trackId is the value the phone store's alias must then return.
    WriteOwn("cache/AppStoreInfo.json", R"({"bundleId": ")" + game + R"(", "trackId": "12345"})");
    EXPECT_EQ(Settings::GetApplicationAlias(RuntimePlatform::IPhonePlayer), "") << "no listing before the services";
    AppServices::Start();
    EXPECT_EQ(Settings::GetApplicationAlias(RuntimePlatform::IPhonePlayer), "12345");
    EXPECT_EQ(Settings::GetApplicationAlias(RuntimePlatform::Android), game) << "the other store goes by identifier";
    // The alias is available only while the services run, and it is empty again once they stop.
    AppServices::Stop();
    EXPECT_EQ(Settings::GetApplicationAlias(RuntimePlatform::IPhonePlayer), "");
}

// Sound has three reasons to change here: a card on screen, the short wait after it, and the app
// being in the background.
TEST_F(ServicesSessionTest, TheGameStaysSilentInTheBackgroundAndForAMomentAfterAnInterstitial) {
    FillInterstitialsEvery("respawn_click", 1);
    AppServices::Start();
    ads::LocalMediationManager& cards = *AppServices::LocalAds();
    // A reference and not a copy, so each check reads the flag as it is at that moment, also after
    // the services have been restarted.
    const bool& muted = engine::AudioBus::Master().muted;
    constexpr double kFrame = 0.05;  // seconds

    Policy().ShowInterstitial(InterstitialSource::respawn_click);
    ASSERT_TRUE(cards.Showing());
    EXPECT_TRUE(muted);
    // Steps until the very frame on which the card goes, within 100 frames or 5 s, so that the
    // wait for the sound can be measured from there.
    ASSERT_TRUE(FramesUntil([&] { return !cards.Showing(); }, kFrame, 100));
    EXPECT_TRUE(muted) << "the card has gone, the sound waits";
    // Eight frames make 0.4 s, still inside the half second of silence. Three more make 0.55 s,
    // just past it.
    Frames(8, kFrame);
    EXPECT_TRUE(muted);
    Frames(3, kFrame);
    EXPECT_FALSE(muted) << "half a second of game time after the card";

    engine::Loop::SendAppPause(true);
    EXPECT_TRUE(muted) << "silent in the background";
    engine::Loop::SendAppPause(false);
    EXPECT_FALSE(muted);

    // Only the fill setting is replaced, and the rule that shows at every call stays in its own
    // file. The restart makes the services read the new setting, so the request below passes the
    // rule but finds no ad to show.
    WriteOwn(AppServices::kAdsSettings, R"({"interstitial_fill": false})");
    AppServices::Stop();
    AppServices::Start();
    Policy().ShowInterstitial(InterstitialSource::respawn_click);
    Frames(2, kFrame);
    EXPECT_FALSE(muted) << "an interstitial that never showed leaves the sound alone";
}

TEST_F(ServicesSessionTest, ARewardedAnswerForAScreenThatIsGoneIsDropped) {
    AppServices::Start();
    engine::Object& popup = engine::NewObject("popup");
    int answered = 0;
    // Both answers raise the same counter, so the test fails whichever of them reaches the
    // destroyed popup.
    Policy().ShowRewarded(
        &popup, [&] { ++answered; }, [&] { ++answered; });
    engine::Destroy(popup);
    Seconds(5);
    EXPECT_EQ(answered, 0);
    // The answer must not only go unheard but also leave the queue, or it would stay pending for
    // good.
    EXPECT_EQ(AdsManager::PendingRewardedCallbacks(), 0);
}

TEST_F(ServicesSessionTest, APlaySessionLeavesItsEventsAndReportsInCappedFiles) {
    // The small cap forces the analytics file to turn over within one short test.
    WriteOwn(AppServices::kBackendSettings, R"({"file_cap_bytes": 4096})");
    AppServices::Start();
    GameAnalytics::SendOpenGarageEvent();  // before the back end's check has finished
    Frames(1, 0.05);
    int rewarded = 0;
    // With no owner object the answer is tied to no screen, so it must be delivered, unlike one
    // whose popup has been destroyed.
    Policy().ShowRewarded(
        nullptr, [&] { ++rewarded; }, nullptr);
    EXPECT_TRUE(engine::AudioBus::Master().muted);
    Seconds(5);
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(engine::AudioBus::Master().muted);
    GameAnalytics::SendLevelCompletedEvent(3, "utah");
    // Each of these lines takes well over 41 bytes, so 200 of them exceed the two files of 4096
    // bytes together and push the oldest events out.
    for (int i = 0; i < 200; ++i) GameAnalytics::SendFunctionEvent("engine", i % 2 ? "on" : "off");
    // Announces the one error logged on the next line, so the fixture does not count it as an
    // unexpected failure.
    testing_support::ExpectErrors(1);
    engine::Log::Exception("wheel routine", std::runtime_error("hub torn"));

    const std::vector<json> first = Lines(AppServices::Backend()->AnalyticsFile().RotatedPath());
    ASSERT_FALSE(first.empty());
    std::vector<json> events = Lines(AppServices::Backend()->AnalyticsFile().Path());
    // The rotated file holds the older lines, so they go in front to keep the events in the order
    // they were sent.
    events.insert(events.begin(), first.begin(), first.end());
    // The oldest lines went when the files turned over; what remains ends with the whole session's last events.
    EXPECT_EQ(events.back()["event"], "Function");
    EXPECT_EQ(events.back()["parameters"][0]["name"], "Type");
    EXPECT_EQ(events.back()["parameters"][1]["name"], "Mode");
    // file_size throws for a missing file, so this loop also requires that all three files exist.
    for (const std::string& path :
         {AppServices::Backend()->AnalyticsFile().Path(), AppServices::Backend()->AnalyticsFile().RotatedPath(),
          AppServices::Backend()->CrashReportsFile().Path()})
        EXPECT_LE(std::filesystem::file_size(path), 4096u) << path;
    // The exception was logged after the last event, yet it appears only here: crash reports have
    // their own file. The message joins the context and the exception's text with a colon.
    std::vector<json> reports = Lines(AppServices::Backend()->CrashReportsFile().Path());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["message"], "wheel routine: hub torn");
}

TEST_F(ServicesSessionTest, EventsQueuedBeforeTheBackEndWasReadyComeFirstWithTheirFields) {
    AppServices::Start();
    GameAnalytics::SendOpenGarageEvent();
    GameAnalytics::SetCurrentCar(nullptr);
    GameAnalytics::SendLevelCompletedEvent(3, "utah");
    // Nothing is written until the back end's check finishes on the first frame. Until then the
    // events wait in a queue.
    EXPECT_TRUE(EventNames().empty());
    Frames(1, 0.05);
    GameAnalytics::SendOpenCarEvent("Sedan", "showAD");
    // The same event sent twice in a row appears once in the list below, and the trigger event
    // with no source does not appear at all.
    GameAnalytics::SendOpenCarEvent("Sedan", "showAD");
    GameAnalytics::SendInterstitialTriggerEvent(true, InterstitialSource::none);
    // The device is described as soon as the check has finished.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"StartApplication", "OpenGarage", "level_completed", "DeviceInfo", "OpenCar"}));
    // Index 2 is level_completed, the third name in the list just checked.
    const json level = Lines(AppServices::Backend()->AnalyticsFile().Path())[2]["parameters"];
    EXPECT_EQ(level[0]["name"], "level_number");
    EXPECT_EQ(level[0]["integer"], 3);
    // The first letter is the Cyrillic capital that looks like a Latin C. It is written as an
    // escape because a Latin letter would look the same here and fail the comparison.
    EXPECT_EQ(level[1]["name"], "\u0421ar_Name");
    // No car was set, so the field carries the text "null" and is not left out.
    EXPECT_EQ(level[1]["text"], "null");
    EXPECT_EQ(level[2]["text"], "utah");
    // Attribution connects after the waiting events have gone out and reports its start and success.
    Frames(1, 0.05);
    const std::vector<std::string> names = EventNames();
    // Skips the five names already checked, so only what the extra frame added is compared.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 5, names.end()),
              (std::vector<std::string>{"Attribution_sdk_init", "Attribution_sdk_init"}));
}

// The services' own files and the save disagree on purpose, 300 s against 3 and 7 s, and a rule
// for every call against none, so each result shows which of them was used.
TEST_F(ServicesSessionTest, InTheGameTheCountdownAndTheRulesAreTheSaveGamesNotTheServicesOwnFiles) {
    FillInterstitialsEvery("respawn_click", 1);  // the services' own file, which the game's save overrides
    WriteOwn(AppServices::kTimerConfig, R"({"FirstTimer": 300, "NextTimer": 300})");
    engine::Object& shell = engine::NewObject(GameContext::kObjectName);
    GameContext& context = shell.Add<GameContext>();
    context.PlayerProgressService = &shell.Add<PlayerProgressService>();
    constexpr int kCatalogueSize = 82;
    context.PlayerProgressService->Initialize(kCatalogueSize);
    // Set before the services start, because the first countdown is taken from it at once.
    context.PlayerProgress().InterstitialTimerData = {.FirstTimer = 3, .NextTimer = 7};
    AppServices::Start();
    EXPECT_EQ(Policy().ShowTimer(), 3);
    int shown = 0;
    AdsManager::OnInterstitialShown.Add(static_cast<engine::Tracked*>(nullptr), &shown, [&] { ++shown; });
    Policy().ShowInterstitial(InterstitialSource::respawn_click);
    EXPECT_EQ(shown, 0) << "the save's rule for the source is the countdown's, which still runs";
    // 4 s is more than the save's 3 s and far less than the file's 300 s, so the card shown next
    // can come only from the save's timer.
    Seconds(4);
    Policy().ShowInterstitial(InterstitialSource::respawn_click);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Policy().ShowTimer(), 7) << "the next countdown is the save's too";
    // A rule that arrives in the save later holds from the next request.
    context.PlayerProgress().InterstitialTriggersData.Triggers = {
        {.Source = "respawn_click", .CooldownEnabled = false, .Frequency = 2}};
    // Closes the card while the 7 s countdown still has about 3 s to go, so the request that shows
    // next does so by the new rule and not by the countdown.
    Seconds(4);
    Policy().ShowInterstitial(InterstitialSource::respawn_click);
    EXPECT_EQ(shown, 1) << "the run's third call is no multiple of 2";
    Policy().ShowInterstitial(InterstitialSource::respawn_click);
    EXPECT_EQ(shown, 2) << "its fourth is";
    // All four requests count, including the two that showed nothing, and the total is kept in the
    // context under the source's name.
    EXPECT_EQ(context.SessionData.InterstitialTriggerCallCounts.at("respawn_click"), 4) << "counted for the run";
    engine::Destroy(shell);
    Frames(1, 0.05);
}

TEST_F(ServicesSessionTest, ARespawnAsksForItsInterstitialOnTheNextFrameEvenWhenItsSceneIsGoneByThen) {
    engine::Object& shell = engine::NewObject(GameContext::kObjectName);
    GameContext& context = shell.Add<GameContext>();
    context.PlayerProgressService = &shell.Add<PlayerProgressService>();
    constexpr int kCatalogueSize = 82;
    context.PlayerProgressService->Initialize(kCatalogueSize);
    AppServices::Start();
    resetButton& hub = engine::NewObject("respawn").Add<resetButton>();
    // The request is put off to a later frame, so the count is still zero right after the call.
    hub.reset(resetButton::InterstitialSource::respawn_click, false);
    EXPECT_EQ(Policy().CallCount(InterstitialSource::respawn_click), 0) << "not in the respawn's own frame";
    // The button is destroyed while its request is pending. The wait must therefore not depend on
    // the button's own life, or the interstitial would be lost each time a respawn changes scene.
    engine::Destroy(hub.Owner());  // the respawn led into another scene
    Frames(2, 0.05);
    // No fill is configured, so nothing is shown. The call count alone proves that the request
    // arrived, and that it arrived once.
    EXPECT_EQ(Policy().CallCount(InterstitialSource::respawn_click), 1);
    engine::Destroy(shell);
    Frames(1, 0.05);
}

}  // namespace
