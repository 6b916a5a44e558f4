// The game's scene rules over the framework's loader: scene members, the scene-changed event, the switch buttons,
// the back key, the covered pause that may carry an interstitial and the game's offers.

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "framework/framework_test.h"
#include "framework/scenes/go_to_scene_button.h"
#include "framework/scenes/scene_loader.h"
#include "framework/scenes/switch_back_to_scene.h"

using namespace framework;

namespace {
// Simulated seconds per frame. With the default limit of 2000 frames, FramesUntil gives up after
// 40 simulated seconds.
constexpr double kFrame = 0.02;

struct NamedScene {
    const char* name;
    Scenes scene;
};
}  // namespace

// Each test starts in the loaded MainMenu. The registered scenes have empty builders, so only
// their names matter here.
class GameSceneRulesTest : public testing_support::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        for (const char* name : {"InitScene", "MainMenu", "one utah", "RateMeScene", "Elsewhere"})
            engine::Scenes::Register(name, [](engine::Scene&) {});
        engine::Scenes::Load("MainMenu");
    }
    void TearDown() override {
        // The event and the ads hooks are static and outlive the test, while their lambdas hold
        // references to locals of the test body. Both are emptied here so that nothing can call
        // into those dead locals later.
        SceneLoader::OnSceneLoaded.Clear();
        SceneLoader::ads = {};
        UiFrameworkTest::TearDown();
    }
    // Runs frames until the loader is idle, then compares the active scene's name. The switch must
    // already be under way at the call: with no load in progress the wait ends at once and the old
    // scene is compared.
    bool SwitchedTo(const char* scene) {
        FramesUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, kFrame);
        return engine::Scenes::Active().Name() == scene;
    }
    // Builds a canvas of its own for each call, so a test can make several elements without
    // sharing a parent.
    static engine::Object& Tappable(const char* name) {
        engine::Object& canvas = engine::NewObject("Canvas");
        canvas.Add<engine::RectTransform>();
        canvas.Add<engine::Canvas>();
        engine::Object& element = engine::NewObject(name, &canvas);
        element.Add<engine::RectTransform>().Pin({0, 0}, {200, 100}, {50, 60});
        element.Add<engine::Image>();
        return element;
    }
};

TEST_F(GameSceneRulesTest, SceneNamesBecomeMembersIgnoringCaseAndTheBootSceneIsNone) {
    // The scene name need not resemble the member: "ONE CITY" gives NewYork. None stands both for
    // the boot scene and for an unknown name, so it can't tell the two apart.
    const NamedScene cases[] = {
        {"InitScene", Scenes::None},          {"MainMenu", Scenes::MainMenu}, {"mainmenu", Scenes::MainMenu},
        {"one utah", Scenes::Utah},           {"ONE CITY", Scenes::NewYork},  {"one stones", Scenes::Rockfall},
        {"RateMeScene", Scenes::RateMeScene}, {"Arena", Scenes::Arena},       {"nowhere", Scenes::None},
    };
    for (const NamedScene& each : cases) EXPECT_EQ(SceneOfName(each.name), each.scene) << each.name;
    EXPECT_EQ(SceneName(Scenes::Gridmap), "one gridmap");
    EXPECT_EQ(SceneName(Scenes::None), "");
    EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::MainMenu);
    engine::Scenes::Load("InitScene");
    EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::None);
}

TEST_F(GameSceneRulesTest, TheSceneChangedEventFollowsTheEngineOnlyWhileSomebodyListens) {
    std::vector<std::pair<Scenes, Scenes>> first, second;
    // Only the addresses of a and b matter. Together with `this` they identify a subscription, so
    // one of two handlers with the same owner can be removed alone.
    int a = 0, b = 0;
    SceneLoader::OnSceneLoaded.Add(this, &a, [&](Scenes from, Scenes to) { first.emplace_back(from, to); });
    SceneLoader::OnSceneLoaded.Add(this, &b, [&](Scenes from, Scenes to) { second.emplace_back(from, to); });
    EXPECT_TRUE(SceneLoader::OnSceneLoaded.Following());
    SceneLoader::SwitchToScene(Scenes::Utah);
    ASSERT_TRUE(SwitchedTo("one utah"));
    // The second handler is still subscribed, so the event goes on following the engine. The
    // switch back to MainMenu therefore reaches `second` but not `first`.
    SceneLoader::OnSceneLoaded.Remove(this, &a);
    // An additive load is reported like a plain one: the change still runs from Utah to MainMenu,
    // and MainMenu becomes the active scene.
    SceneLoader::SwitchToScene(Scenes::MainMenu, -1, engine::LoadMode::Additive);
    ASSERT_TRUE(SwitchedTo("MainMenu"));
    using Change = std::pair<Scenes, Scenes>;
    EXPECT_EQ(first, (std::vector<Change>{{Scenes::MainMenu, Scenes::Utah}}));
    EXPECT_EQ(second, (std::vector<Change>{{Scenes::MainMenu, Scenes::Utah}, {Scenes::Utah, Scenes::MainMenu}}));
    SceneLoader::OnSceneLoaded.Remove(this, &b);
    EXPECT_FALSE(SceneLoader::OnSceneLoaded.Following());
}

TEST_F(GameSceneRulesTest, AGoToSceneButtonPrefersItsSafeTargetAndCanResetTheGameMode) {
    int resets = 0;
    SceneLoader::ads.resetGameMode = [&] { ++resets; };
    engine::Object& element = Tappable("Go");
    GoToSceneButton& button = element.Add<GoToSceneButton>();
    // Both targets are set, and the named safeTarget wins over the member. The reset hook stays
    // uncalled because resetGameMode was not switched on.
    button.target = Scenes::Utah;
    button.safeTarget = "Elsewhere";
    engine::Ui::Click(element);
    ASSERT_TRUE(SwitchedTo("Elsewhere"));
    EXPECT_EQ(resets, 0);

    engine::Object& plain = Tappable("Go plain");
    GoToSceneButton& member = plain.Add<GoToSceneButton>();
    // Without a safeTarget the button falls back to the member, and the hook runs once for the one
    // click.
    member.target = Scenes::Utah;
    member.resetGameMode = true;
    engine::Ui::Click(plain);
    ASSERT_TRUE(SwitchedTo("one utah"));
    EXPECT_EQ(resets, 1);
}

TEST_F(GameSceneRulesTest, TheBackKeyLeavesForTheNamedSceneOnlyWhileTheComponentIsOn) {
    engine::Object& holder = engine::NewObject("back");
    SwitchBackToScene& back =
        holder.Add<SwitchBackToScene>([](SwitchBackToScene& each) { each.target_scene = Scenes::Utah; });
    // Queues key down and key up together, then runs two frames so that the whole press is handled
    // before the caller checks anything.
    auto press = [] {
        engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = "Escape"});
        engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = "Escape"});
        Frames(2, kFrame);
    };
    // The disabled case goes first because a working press leaves the scene. The same press is
    // then repeated with only the enabled state changed.
    back.SetEnabled(false);
    press();
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    back.SetEnabled(true);
    press();
    EXPECT_TRUE(SwitchedTo("one utah"));
}

TEST_F(GameSceneRulesTest, ACoveredPauseCarriesAnInterstitialOnlyWhenOneIsReadyAtTheCall) {
    bool ready = false;
    int shown = 0, obscured = 0;
    SceneLoader::ads.interstitialReady = [&] { return ready; };
    SceneLoader::ads.showInterstitial = [&] {
        ++shown;
        AdsInterop::isFullscreenAdVisible(true);
    };
    SceneLoader::SimulateTransition([&] { ++obscured; }, true);
    ASSERT_TRUE(FramesUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, kFrame));
    EXPECT_EQ(shown, 0) << "no ad was ready when the pause was asked for";
    EXPECT_EQ(obscured, 1);

    ready = true;
    SceneLoader::SimulateTransition([&] { ++obscured; }, true);
    ASSERT_TRUE(FramesUntil([&] { return shown == 1; }, kFrame));
    // 30 frames of 0.02 s are 0.6 s with the ad up. The callback count stays at 1 meanwhile and
    // reaches 2 only after the ad has gone.
    Frames(30, kFrame);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel()) << "the pause lasts while the ad is on screen";
    EXPECT_EQ(obscured, 1);
    AdsInterop::isFullscreenAdVisible(false);
    ASSERT_TRUE(FramesUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, kFrame));
    EXPECT_EQ(obscured, 2);

    // `ready` is still true here, so the false argument alone keeps the ad away.
    SceneLoader::SimulateTransition([&] { ++obscured; }, false);
    ASSERT_TRUE(FramesUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, kFrame));
    EXPECT_EQ(shown, 1) << "a pause without ads never asks for one";
}

TEST_F(GameSceneRulesTest, BannerOverridesReachTheAdsAndTheEmptySleeplessOfferIsNeverRegistered) {
    std::vector<ads::BannerPosition> positions;
    std::vector<bool> forced;
    SceneLoader::ads.setBannerPosition = [&](ads::BannerPosition position) { positions.push_back(position); };
    SceneLoader::ads.forceSmallBanner = [&](bool visible) { forced.push_back(visible); };
    // An empty optional leaves the small-banner hook uncalled, while the position is passed on in
    // both calls. Two overrides thus record two positions but a single forced value, false.
    SceneLoader::OverrideBannerSettings(std::nullopt, ads::BannerPosition::TopCenter);
    SceneLoader::OverrideBannerSettings(false, ads::BannerPosition::BottomCenter);
    EXPECT_EQ(positions, (std::vector{ads::BannerPosition::TopCenter, ads::BannerPosition::BottomCenter}));
    EXPECT_EQ(forced, (std::vector{false}));

    // Registration runs without adding anything: the lookup gives null and the whole list stays
    // empty.
    SceneLoader::RegisterSceneOffers();
    EXPECT_EQ(SceneLoaderBase::FindOffer<SleeplessSceneOffer>(), nullptr);
    EXPECT_TRUE(SceneLoaderBase::OffersList().empty());
}
