/*
 * Runs whole scene switches frame by frame and checks what happens along the way: offers are asked
 * first, queued work items are run, the target scene loads, and progress is reported until it ends
 * at 1. An offer may redirect the switch to its own scene, and the suspended target is reached
 * once the offer completes. The loader's queues, offers and current transition are static state
 * shared by all these steps, so the tests wait for a switch to end before they start the next.
 * Other tests cover the failures, such as missing scenes, breaking items and second requests, and
 * the widgets that show progress.
 */
#include <memory>
#include <stdexcept>

#include "content/screens/framework/framework_panels.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "framework/core/screen_sleep.h"
#include "framework/framework_test.h"
#include "framework/scenes/loadable_async_operation.h"
#include "framework/scenes/loadable_object.h"
#include "framework/scenes/loader_progress.h"
#include "framework/scenes/loading_indicators.h"
#include "framework/scenes/scene_loader_base.h"
#include "framework/scenes/scene_offer_base.h"
#include "framework/scenes/sleepless_scene_base_offer.h"
#include "framework/scenes/transition_handler.h"
#include "framework/ui/panels/service_message.h"
#include "framework/ui/panels/warning_panel.h"

using namespace framework;
using testing_support::ErrorLines;
using testing_support::ExpectErrors;

namespace {
/// Work of a few frames whose progress climbs by equal steps.
class SteppedItem : public LoadableObject {
public:
    // The number of steps has to be above 0, since progress divides by it.
    SteppedItem(std::string name, int steps) : LoadableObject(std::move(name)), steps_(steps) {}
    float progress() const override { return static_cast<float>(done_) / static_cast<float>(steps_); }
    std::string Name() const override { return "SteppedItem"; }
    int done_ = 0;

private:
    engine::Routine GetInstruction() override { return Steps(this); }
    // The routine keeps a bare pointer to the item, so the item has to live until the routine
    // ends. Each step is counted before the wait, so done_ reaches steps_ one frame before the
    // routine itself finishes.
    static engine::Routine Steps(SteppedItem* self) {
        while (self->done_ < self->steps_) {
            ++self->done_;
            co_await engine::NextFrame();
        }
    }
    int steps_;
};

/// Counts what it was asked and, when given a scene, redirects the first switch there.
class CountingOffer : public SceneOfferBase {
public:
    // Receives the current scene's name each time OnShow is called, whether or not the offer then
    // redirects.
    std::vector<std::string> asked;
    std::string redirectTo;
    int priority() override { return 10; }
    // Ties the offer to switches that leave SwitchFrom; a switch from another scene does not ask
    // it.
    std::vector<std::string> ScenesList() override { return {"SwitchFrom"}; }
    // Names a scene even when the offer is going to skip, so the reply of OnShow alone decides
    // whether the switch is redirected.
    std::optional<std::string> OfferScene() override { return redirectTo.empty() ? "SwitchOffer" : redirectTo; }
    std::string Name() const override { return "CountingOffer"; }
    OfferReply OnShow(const std::string& current) override {
        asked.push_back(current);
        return redirectTo.empty() ? OfferReply::Skipped : OfferReply::ShownNoAds;
    }
};

constexpr double kFrame = 0.02;
}  // namespace

class SceneSwitchTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // InitScene is registered first and so takes build index 0, which the loader treats as no
        // scene. The builders are empty because most tests need only the names.
        for (const char* name : {"InitScene", "SwitchFrom", "SwitchTo", "SwitchOffer"})
            engine::Scenes::Register(name, [](engine::Scene&) {});
        engine::Scenes::Load("SwitchFrom");
        // Added after the first scene has loaded, so reported holds only the progress of the
        // test's own switches.
        SceneLoaderBase::OnLoadProgressChange.Add(this, &progressKey, [this](float p) { reported.push_back(p); });
    }
    void TearDown() override {
        // The listener captures the fixture, so it has to go before the fixture does.
        SceneLoaderBase::OnLoadProgressChange.Remove(this, &progressKey);
        FrameworkTest::TearDown();
    }
    bool SwitchDone() {
        // False means the frame limit ran out with the switch still open, which one test expects.
        return FramesUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, kFrame);
    }
    std::vector<float> reported;
    // Only the addresses are used, as keys: two listeners of the same owner can then be removed
    // one at a time.
    static inline char progressKey = 0, workKey = 0;
};

TEST_F(SceneSwitchTest, ASwitchAsksOffersWorksThroughItsItemsAndRefusesASecondRequest) {
    auto offer = std::make_shared<CountingOffer>();
    SceneLoaderBase::AddOffer(offer);
    std::vector<std::shared_ptr<SteppedItem>> items = {std::make_shared<SteppedItem>("first", 4),
                                                       std::make_shared<SteppedItem>("second", 6),
                                                       std::make_shared<SteppedItem>("third", 3)};
    // Queued before the switch is requested, so the coming switch has all three items to work
    // through.
    for (auto& item : items) item->LoadForNextScene();

    std::vector<float> whileWorking;  // reports before the last item is done
    SceneLoaderBase::OnLoadProgressChange.Add(this, &workKey, [&](float p) {
        // The last item in the queue finishes last, so this keeps the reports made while items are
        // still working and drops those of the scene load.
        if (!items.back()->isDone()) whileWorking.push_back(p);
    });
    std::shared_ptr<TransitionHandler> handler = SceneLoaderBase::SwitchToScene("SwitchTo", 0.1f);
    ASSERT_TRUE(handler);
    ExpectErrors(1);
    // The second request starts nothing: it logs one error and returns the handler of the running
    // switch, so SwitchTo is still where it ends.
    EXPECT_EQ(SceneLoaderBase::SwitchToScene("SwitchFrom", 0.1f), handler);
    EXPECT_EQ(ErrorLines().at(0), "There is still a transition to the scene, so the next transition is impossible!");

    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchTo");
    EXPECT_EQ(offer->asked, (std::vector<std::string>{"SwitchFrom"}));
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "SwitchFrom");
    for (auto& item : items) EXPECT_TRUE(item->isDone()) << item->identifier();
    EXPECT_TRUE(SceneLoaderBase::Loadables().empty());

    SceneLoaderBase::OnLoadProgressChange.Remove(this, &workKey);

    // 0.01 as loading begins, then one report for each of the items' 13 stretches, rising by at most a frame's
    // worth each time; then the scene load's own progress plus 0.05, and 1 at the end.
    ASSERT_EQ(whileWorking.size(), 1u + 13u);
    EXPECT_FLOAT_EQ(whileWorking.front(), TransitionHandler::kFirstProgress);
    // Starts at 0 and not at the opening 0.01, because the progress of the work climbs from
    // nothing: its first report is at most one frame's 0.02.
    float previous = 0;
    for (size_t i = 1; i < whileWorking.size(); ++i) {
        EXPECT_GT(whileWorking[i], previous) << "report " << i;
        EXPECT_LE(whileWorking[i] - previous, static_cast<float>(kFrame) + 1e-5f) << "report " << i;
        previous = whileWorking[i];
    }
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
    // The load's last progress, 0.9, plus the lead of 0.05.
    EXPECT_FLOAT_EQ(reported[reported.size() - 2], 0.95f);
}

TEST_F(SceneSwitchTest, WhileAnItemTellsItsBytesTheLoadingLineShowsThemAtTheLowerCentre) {
    // The loading line and the warning box are made from registered panels, so this has to come
    // before the switch.
    content::RegisterFrameworkPanels();
    auto download = std::make_shared<SteppedItem>("download", 10);
    // A known length is what makes the line show bytes; 2048 of them read as 2 Kb.
    download->content_length = 2048;
    download->LoadForNextScene();
    std::vector<std::string> lines;
    ServiceMessage* line = nullptr;
    SceneLoaderBase::SwitchToScene("SwitchTo", 0);
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Sampled on every frame while waiting, because the line is switched off again before
            // the switch ends.
            line = ServiceMessage::Instance();
            if (line && line->Owner().ActiveSelf()) lines.push_back(line->message->text);
            return !SceneLoaderBase::IsLoadingLevel();
        },
        kFrame));
    ASSERT_FALSE(lines.empty());
    // The byte line, then the message, which begins with a blank.
    EXPECT_NE(lines.front().find("/2 Kb Please wait, the update is downloading."), std::string::npos) << lines.front();
    EXPECT_EQ(line->message->Box().pivot, engine::Vec2(0.5f, 0));
    EXPECT_EQ(line->message->horizontal, engine::Text::Align::End);
    EXPECT_FALSE(line->Owner().ActiveSelf()) << "the line goes once the work is done";
}

TEST_F(SceneSwitchTest, QueueProgressHeadsForTheItemsShareAndMovesNoFasterThanTime) {
    // The target is the items done plus the current one's progress, over the count: (1 + 0.5) / 3
    // = 0.5, and (0 + 1) / 4 = 0.25.
    EXPECT_FLOAT_EQ(LoaderProgress::QueueTarget(1, 3, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(LoaderProgress::QueueTarget(0, 4, 1.0f), 0.25f);
    struct Case {
        float shown, target, frame, expected;
    };
    // The shown value moves towards the target by the frame's length at most. 0.2 becomes 0.216;
    // 0.49 would pass 0.5 and stops there; 0.6 comes down to 0.55; a frame of no length moves
    // nothing.
    for (Case c : {Case{0.2f, 0.5f, 0.016f, 0.216f}, Case{0.49f, 0.5f, 0.016f, 0.5f}, Case{0.6f, 0.5f, 0.05f, 0.55f},
                   Case{0, 1, 0, 0}})
        EXPECT_FLOAT_EQ(LoaderProgress::Smoothed(c.shown, c.target, c.frame), c.expected);
}

TEST_F(SceneSwitchTest, AHeldActivationKeepsTheSwitchOpenUntilAllowed) {
    std::shared_ptr<TransitionHandler> handler = SceneLoaderBase::SwitchToScene("SwitchTo", 0);
    // Called before any frame has run, so the load cannot have activated the scene yet.
    handler->AllowSceneActivation(false);
    Frames(30, kFrame);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchFrom");
    EXPECT_FLOAT_EQ(reported.back(), 0.95f);  // a held load's 0.9 plus the lead
    handler->AllowSceneActivation(true);
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchTo");
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);

    ExpectErrors(1);
    // A handler serves one switch only: handing in the finished one gives null and an error.
    EXPECT_EQ(SceneLoaderBase::ApplyTransition(handler), nullptr);
    EXPECT_EQ(ErrorLines().at(0),
              "Tarvo SceneLoader ► The current transition is considered completed and cannot be reused.");
}

TEST_F(SceneSwitchTest, AMissingSceneFallsBackToTheFirstSceneAndNoneIsRefused) {
    // The fallback scene is read from the settings, so it has to be set before the switch fails to
    // find its own.
    TarvoSettings::Settings().first_scene_name = "SwitchTo";
    SceneLoaderBase::SwitchToScene("NoSuchScene", 0);
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchTo");

    ExpectErrors(1);
    // "None" stands for no scene: the request is refused outright with null and no transition
    // begins, unlike an unknown name, which falls back.
    EXPECT_EQ(SceneLoaderBase::SwitchToScene("None", 0), nullptr);
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
}

TEST_F(SceneSwitchTest, WithTheFirstSceneMissingTooTheSwitchStaysOpenUnderTheNoConnectionBox) {
    content::RegisterFrameworkPanels();
    TarvoSettings::Settings().first_scene_name = "AlsoMissing";
    ExpectErrors(1);
    SceneLoaderBase::SwitchToScene("NoSuchScene", 0);
    // With nowhere to go the switch never ends, so the wait runs to its frame limit and gives up.
    EXPECT_FALSE(SwitchDone());
    EXPECT_EQ(ErrorLines().at(0), "First scene AlsoMissing are not found.");
    ASSERT_TRUE(WarningPanel::IsShown());
    EXPECT_FALSE(WarningPanel::Instance()->is_empty_prefab);
    EXPECT_TRUE(WarningPanel::Instance()->image->Owner().ActiveInHierarchy());
    EXPECT_EQ(WarningPanel::Instance()->Owner().Get<engine::Canvas>()->sortingOrder,
              WarningPanel::Instance()->orderAboveFade);  // over the curtain, which stays down
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchFrom");
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
}

TEST_F(SceneSwitchTest, LoadingWidgetsFollowTheReportedProgressWhileSwitchedOn) {
    engine::Object& bar = engine::NewObject("Bar");
    bar.Add<engine::RectTransform>();
    engine::Image& fill = bar.Add<engine::Image>();
    // The widgets begin with leftovers, 0.7, "old" and (0.8, 0.5), so the empty state checked
    // below must come from the indicators themselves.
    fill.fillAmount = 0.7f;
    bar.Add<LoadingIndicator>();
    engine::Object& caption = engine::NewObject("Caption");
    caption.Add<engine::RectTransform>();
    engine::Text& text = caption.Add<engine::Text>();
    text.text = "old";
    caption.Add<LoadingPercent>();
    engine::Object& strip = engine::NewObject("Strip");
    engine::RectTransform& box = strip.Add<engine::RectTransform>();
    box.anchorMax = {0.8f, 0.5f};
    strip.Add<LoadingProgressRect>();
    EXPECT_EQ(fill.fillAmount, 0.0f);  // each starts empty
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(box.anchorMax, engine::Vec2(0, 1));

    // Reports progress directly, without a switch, and the widgets take it over in the same call.
    SceneLoaderBase::ChangeLoadProgress(0.425f);
    EXPECT_EQ(fill.fillAmount, 0.425f);
    EXPECT_EQ(text.text, "42.5%");
    EXPECT_EQ(box.anchorMax, engine::Vec2(0.425f, 1));

    for (engine::Object* widget : {&bar, &caption, &strip}) widget->SetActive(false);
    SceneLoaderBase::ChangeLoadProgress(0.9f);
    EXPECT_EQ(fill.fillAmount, 0.425f);  // switched off, they no longer listen
    EXPECT_EQ(text.text, "42.5%");
    EXPECT_EQ(box.anchorMax, engine::Vec2(0.425f, 1));

    bar.SetActive(true);
    // The bar belongs to SwitchFrom and would be destroyed with it, which would leave fill
    // referring to a dead object.
    engine::KeepAcrossScenes(bar);
    SceneLoaderBase::SwitchToScene("SwitchTo", 0);
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(fill.fillAmount, 1.0f);  // a whole switch ends full
}

TEST_F(SceneSwitchTest, ASleeplessOfferKeepsTheScreenAwakeInItsScenesOnly) {
    struct Sleepless : SleeplessSceneBaseOffer {
        std::vector<std::string> scenes;
        std::vector<std::string> ScenesList() override { return scenes; }
    };
    ScreenSleep::SetTimeout(ScreenSleep::kSystemSetting);
    auto unnamed = std::make_shared<Sleepless>();
    // An offer that names no scenes could never apply, so it is not taken into the list and the
    // timeout stays untouched.
    SceneLoaderBase::AddOffer(unnamed);
    EXPECT_TRUE(SceneLoaderBase::OffersList().empty());  // no scenes: never listed
    EXPECT_EQ(ScreenSleep::Timeout(), ScreenSleep::kSystemSetting);

    auto awake = std::make_shared<Sleepless>();
    awake->scenes = {"SwitchTo"};
    SceneLoaderBase::AddOffer(awake);
    SceneLoaderBase::SwitchToScene("SwitchTo", 0);
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(ScreenSleep::Timeout(), ScreenSleep::kNeverSleep);
    SceneLoaderBase::SwitchToScene("SwitchFrom", 0);
    ASSERT_TRUE(SwitchDone());
    // Leaving the offer's scene sets a fixed number of seconds and does not bring back the system
    // setting from before.
    EXPECT_EQ(ScreenSleep::Timeout(), SleeplessSceneBaseOffer::kAwakeSeconds);

    awake->scenes.clear();  // an offer left without scenes goes, and gives the screen its normal timeout
    // Set by hand, so the timeout found after the next switch can only come from the offer being
    // removed.
    ScreenSleep::SetTimeout(ScreenSleep::kNeverSleep);
    SceneLoaderBase::SwitchToScene("SwitchTo", 0);
    ASSERT_TRUE(SwitchDone());
    EXPECT_TRUE(SceneLoaderBase::OffersList().empty());
    EXPECT_EQ(ScreenSleep::Timeout(), SleeplessSceneBaseOffer::kAwakeSeconds);
    ScreenSleep::SetTimeout(ScreenSleep::kSystemSetting);
}

TEST_F(SceneSwitchTest, AnOfferRedirectsAndItsCompletionResumesTheSuspendedSwitch) {
    auto offer = std::make_shared<CountingOffer>();
    offer->redirectTo = "SwitchOffer";
    SceneLoaderBase::AddOffer(offer);
    SceneLoaderBase::SwitchToScene("SwitchTo", 0);
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchOffer");
    // The original target is kept while the offer's scene is up; completing the offer continues to
    // it.
    EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "SwitchTo");

    offer->OnComplete();
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchTo");
    // The offer scene is never remembered as the scene left.
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "SwitchFrom");
    // The resumed switch does not ask the offer again, otherwise it could redirect for ever.
    EXPECT_EQ(offer->asked.size(), 1u);
}

TEST_F(SceneSwitchTest, AnItemNeededForChosenScenesWaitsForASwitchToOne) {
    auto item = std::make_shared<SteppedItem>("for-to", 2);
    // Keeps the item out of the common queue until a switch heads for one of the named scenes. The
    // switch to SwitchOffer below therefore leaves it undone.
    item->SetNecessaryFor({"SwitchTo"});
    EXPECT_TRUE(SceneLoaderBase::Loadables().empty());
    SceneLoaderBase::SwitchToScene("SwitchOffer", 0);
    ASSERT_TRUE(SwitchDone());
    EXPECT_FALSE(item->isDone());
    SceneLoaderBase::SwitchToScene("SwitchTo", 0);
    ASSERT_TRUE(SwitchDone());
    EXPECT_TRUE(item->isDone());
    SceneLoaderBase::SwitchToScene("SwitchFrom", 0);
    ASSERT_TRUE(SwitchDone());
    // Nothing of the item's waiting stays behind in the offers list after it has been loaded.
    EXPECT_TRUE(SceneLoaderBase::OffersList().empty());
}

TEST_F(SceneSwitchTest, ACoveredPauseRunsItsWorkAndWaitsForTheAd) {
    int changed = 0, adsShown = 0;
    // The first function is the work to do under the cover, the second shows the ad. The ad is
    // called first, and the work waits until the ad flag is cleared.
    SceneLoaderBase::SimulateTransition([&] { ++changed; },
                                        [&] {
                                            ++adsShown;
                                            AdsInterop::isFullscreenAdVisible(true);
                                        });
    ASSERT_TRUE(FramesUntil([&] { return adsShown == 1; }, kFrame, 100));
    // 0.4 s with the ad still showing: the transition stays open and its work has not run.
    Frames(20, kFrame);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(changed, 0);
    AdsInterop::isFullscreenAdVisible(false);
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchFrom");
}

TEST_F(SceneSwitchTest, ByteCountsAndWorkStartedInTheBootScene) {
    struct Case {
        int64_t current, total;
        const char* text;
    };
    // The total picks the unit for both numbers: 1536 of 2048 reads as 1.5/2 Kb, 800 stays in
    // bytes, and 1 byte of 3 Gb rounds to 0. The LL suffix is needed because 3 * 1073741824 does
    // not fit in a 32-bit int.
    for (Case c : {Case{1536, 2048, "1.5/2 Kb"}, Case{500, 800, "500/800 b"}, Case{1048576, 3145728, "1/3 Mb"},
                   Case{0, 0, "0/0 b"}, Case{1, 3 * 1073741824LL, "0/3 Gb"}})
        EXPECT_EQ(LoadableObject::BytesToString(c.current, c.total), c.text);
    EXPECT_TRUE(LoadableObject::IsValidURL("https://tables.example/text/english"));
    // Only https with both slashes counts as valid.
    EXPECT_FALSE(LoadableObject::IsValidURL("http://tables.example/text/english"));
    EXPECT_FALSE(LoadableObject::IsValidURL("https:/broken"));

    engine::Scenes::Load("InitScene");
    EXPECT_TRUE(SceneLoaderBase::IsSceneActive("none"));  // the scene at build index 0 counts as no scene
    EXPECT_TRUE(SceneLoaderBase::IsSceneActive("initscene"));
    auto queuedOnly = std::make_shared<SteppedItem>("boot", 3);
    // In the scene at index 0 the item is queued but not started, so five frames leave its count
    // at 0.
    queuedOnly->LoadOnZeroScene();
    Frames(5, kFrame);
    EXPECT_EQ(queuedOnly->done_, 0);
    engine::Scenes::Load("SwitchFrom");
    auto startedNow = std::make_shared<SteppedItem>("now", 3);
    // In any other scene the same call starts the work at once, and three steps fit into five
    // frames.
    startedNow->LoadOnZeroScene();
    Frames(5, kFrame);
    EXPECT_TRUE(startedNow->isDone());
    // Finishing does not take an item off the list: no switch has run, so both are still there.
    EXPECT_EQ(SceneLoaderBase::Loadables().size(), 2u);
}

TEST_F(SceneSwitchTest, AnEngineOperationAndAPlainRoutineAreWorkItemsToo) {
    // An empty operation counts as finished, so a callback added to it is called at once.
    auto none = std::make_shared<LoadableAsyncOperation>(engine::Operation{});
    EXPECT_TRUE(none->isDone());
    int calledAtOnce = 0;
    none->OnComplete([&](engine::Operation) { ++calledAtOnce; });
    EXPECT_EQ(calledAtOnce, 1);

    // Loaded additively, so SwitchFrom stays until the switch below.
    engine::Operation additive = engine::Scenes::LoadAsync("SwitchOffer", engine::LoadMode::Additive);
    auto operation = std::make_shared<LoadableAsyncOperation>(additive);
    int completed = 0;
    // Adds 1 only if the operation really is done when the callback comes. Together with the
    // extension's callback below that makes 2.
    operation->OnComplete([&](engine::Operation done) { completed += engine::IsDone(done); });
    operation->LoadForNextScene();
    LoadableExtensions::OnComplete(additive, [&](engine::Operation done) { completed += engine::IsDone(done); });
    int routineSteps = 0;
    // A lambda's captures live in the lambda object and not in the coroutine's frame, so that
    // object has to last until the routine has ended.
    auto routine = std::make_shared<LoadableEnumerator>("routine", [&routineSteps]() -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            ++routineSteps;
            co_await engine::NextFrame();
        }
    });
    routine->LoadForNextScene();
    SceneLoaderBase::SwitchToScene("SwitchTo", 0);
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(routineSteps, 3);
    EXPECT_TRUE(routine->isDone());
}

TEST_F(SceneSwitchTest, AnOfferWaitsItsIntervalCountedFromCompletion) {
    auto offer = std::make_shared<CountingOffer>();
    offer->redirectTo = "SwitchOffer";
    SceneLoaderBase::AddOffer(offer);
    // 500 frames of 0.02 s.
    Frames(500, kFrame);  // game time 10 s
    SceneLoaderBase::SwitchToScene("SwitchTo", 0);
    ASSERT_TRUE(SwitchDone());
    ASSERT_EQ(engine::Scenes::Active().Name(), "SwitchOffer");
    offer->OnComplete();  // at about 10 s
    double completedAt = engine::Time::Now();
    ASSERT_TRUE(SwitchDone());
    auto switchAway = [&](const char* from, const char* to) {
        // Loaded directly, without a transition, to stand in the one scene whose departure asks
        // the offer.
        engine::Scenes::Load(from);
        SceneLoaderBase::SwitchToScene(to, 0);
        return SwitchDone();
    };
    // Before 65 s have passed since completion the offer holds back; after, it redirects again.
    ASSERT_TRUE(FramesUntil([&] { return engine::Time::Now() > completedAt + 60; }, 0.05, 5000));
    ASSERT_TRUE(switchAway("SwitchFrom", "SwitchTo"));
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchTo");
    ASSERT_TRUE(FramesUntil([&] { return engine::Time::Now() > completedAt + 66; }, 0.05, 5000));
    ASSERT_TRUE(switchAway("SwitchFrom", "SwitchTo"));
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchOffer");
    // The switch held back at 60 s did not even ask the offer: one call before completion and one
    // after the interval.
    EXPECT_EQ(offer->asked.size(), 2u);
}

TEST_F(SceneSwitchTest, ACoveredPauseCanShowAnOfferSceneOverTheCurrentOne) {
    // Registers the offer scene with content in place of the fixture's empty one: two listeners,
    // to show how many of them get switched off.
    engine::Scenes::Register("SwitchOffer", [](engine::Scene&) {
        engine::NewObject("Offer camera").Add<engine::AudioListener>();
        engine::NewObject("Offer speaker").Add<engine::AudioListener>();
    });
    auto offer = std::make_shared<CountingOffer>();
    offer->redirectTo = "SwitchOffer";
    SceneLoaderBase::AddOffer(offer);
    int changed = 0;
    SceneLoaderBase::SimulateTransition(
        "SwitchFrom", [&] { ++changed; }, 0.1f);
    ASSERT_TRUE(FramesUntil([] { return engine::Scenes::Active().Name() == "SwitchOffer"; }, kFrame, 100));
    EXPECT_NE(engine::Scenes::Find("SwitchFrom"), nullptr);  // still there, under the offer
    // A reference into the offer scene, to be used only while that scene is loaded.
    const std::vector<engine::Object*>& offerRoots = engine::Scenes::Active().Roots();
    ASSERT_EQ(offerRoots.size(), 2u);
    EXPECT_FALSE(offerRoots[0]->Get<engine::AudioListener>()->Enabled());  // the game is still heard as it was
    EXPECT_TRUE(offerRoots[1]->Get<engine::AudioListener>()->Enabled());   // only the first is switched off
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    // The transition is still open, but the curtain is up so that the offer can be seen.
    EXPECT_FALSE(FadeScreen::Get().Covered());
    // The work stays undone for as long as the offer has not been completed.
    Frames(10, kFrame);
    EXPECT_EQ(changed, 0);

    offer->OnComplete();
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchFrom");
    // The offer scene is checked only after one more frame, since its unloading may end later than
    // the switch.
    Frames(1, kFrame);
    EXPECT_EQ(engine::Scenes::Find("SwitchOffer"), nullptr);
}

TEST_F(SceneSwitchTest, ASwitchThroughAnEmptySceneLetsTheOldSceneGoBeforeTheTargetLoads) {
    // The reference turns false once its object is destroyed, which lets the builders below tell
    // whether the old scene is still there.
    engine::Ref<engine::Object> scenery = &engine::NewObject("old scenery");
    std::vector<bool> sceneryAliveWhileBuilding;
    for (const char* name : {"Heavy", "Heavier"})
        engine::Scenes::Register(name, [&](engine::Scene&) {
            // Notes whether the previous scene's object is alive, and then points the reference at
            // this scene's own object for the next builder to check.
            sceneryAliveWhileBuilding.push_back(static_cast<bool>(scenery));
            scenery = &engine::NewObject("scenery");
        });
    auto offer = std::make_shared<CountingOffer>();
    SceneLoaderBase::AddOffer(offer);
    ASSERT_TRUE(SceneLoaderBase::SwitchViaEmpty("Heavy"));
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(engine::Scenes::Active().Name(), "Heavy");
    EXPECT_EQ(offer->asked, (std::vector<std::string>{"SwitchFrom"}));
    // The bar: 0.01, the unload's half, then the load from 0.6 on, and 1.
    EXPECT_FLOAT_EQ(reported.front(), TransitionHandler::kFirstProgress);
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
    EXPECT_NE(std::find(reported.begin(), reported.end(), TransitionViaEmpty::kLoadStart), reported.end());

    // The standard switch builds the next scene while the old one's objects still exist.
    SceneLoaderBase::SwitchToScene("Heavier", 0);
    ASSERT_TRUE(SwitchDone());
    // False for Heavy, built after the old scenery had gone; true for Heavier, built while Heavy's
    // scenery still existed.
    EXPECT_EQ(sceneryAliveWhileBuilding, (std::vector<bool>{false, true}));
}

namespace {
/// Work that breaks in its second stretch and so never becomes done.
class BreakingItem : public ILoadable {
public:
    std::string identifier() const override { return "broken"; }
    // Stays false for good, so the switch cannot wait for this item to become done and has to
    // notice that its routine has ended.
    bool isDone() const override { return false; }
    float progress() const override { return 0; }
    std::optional<engine::Routine> GetEnumerator() override { return Breaks(this); }
    void Dispose() override { ++disposed; }
    int stretches = 0, disposed = 0;

private:
    // The exception comes after the first wait, so it is thrown while the routine is being resumed
    // on a later frame and not while it is being started.
    static engine::Routine Breaks(BreakingItem* self) {
        ++self->stretches;
        co_await engine::NextFrame();
        ++self->stretches;
        throw std::runtime_error("the download broke");
    }
};
}  // namespace

TEST_F(SceneSwitchTest, AnItemWhoseWorkBreaksIsLoggedOnceAndDroppedAndTheSwitchGoesOn) {
    auto broken = std::make_shared<BreakingItem>();
    // Queued behind the broken item, so it can finish only if the queue moves on.
    auto after = std::make_shared<SteppedItem>("after", 2);
    SceneLoaderBase::AddLoadable(broken);
    after->LoadForNextScene();
    ASSERT_TRUE(SceneLoaderBase::SwitchToScene("SwitchTo", 0.1f));
    ASSERT_TRUE(SwitchDone());
    EXPECT_EQ(engine::Scenes::Active().Name(), "SwitchTo");
    // Both stretches ran once each: the broken work is not started again.
    EXPECT_EQ(broken->stretches, 2);
    EXPECT_EQ(broken->disposed, 1);
    EXPECT_TRUE(after->isDone());
    EXPECT_TRUE(SceneLoaderBase::Loadables().empty());
    ExpectErrors(1);
    EXPECT_NE(ErrorLines().at(0).find("the download broke"), std::string::npos) << ErrorLines().at(0);
}
