// The rating prompt: who may see it, what a tap on a star or OK records, and the store's review after a high one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/os/browser.h"
#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/pause/pause_manager.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/rate/rate_us_eligibility_policy.h"
#include "game/shell/rate/rate_us_service.h"
#include "game/shell/rate/rate_us_view.h"
#include "game/shell/rate/review_manager.h"
#include "game/shell/save/meta_records.h"
#include "support/engine_test.h"
#include "support/pause_menu_screen.h"

using namespace engine;
using testing_support::ErrorLines;
using testing_support::ExpectErrors;

namespace {
/// A store whose review request fails, and which counts what was asked of it.
class FailingReviews : public IReviewManager {
public:
    // Launches should stay at 0 in these tests, because a review may be launched only after a
    // request that succeeded.
    int requests = 0, launches = 0;
    void RequestReviewFlow(std::function<void(ReviewResult)> done) override {
        ++requests;
        // The answer comes before the call returns, so a caller must be ready for its callback to
        // run inside the request.
        done({true, false, 3, "no store account"});
    }
    void LaunchReviewFlow(std::function<void(ReviewResult)> done) override {
        ++launches;
        done({true, true, 0, ""});
    }
};
}  // namespace

// Checks the policy alone, without a view or a service: the two triggers, the limits per run and
// for good, and the lowest rating that asks for a review.
TEST(RateUsEligibility, ThePromptWaitsForFiveNewCarsOrLevelStartsAndStopsForGood) {
    struct Case {
        const char* what;
        RateUsProgressData progress;
        int shownThisRun;
        bool eligible;
        // The count of new cars left after asking: 0 where the prompt was granted, and unchanged
        // where it was refused.
        int carsAfter;
    };
    // The progress values are showings ever, whether rated, level starts and new cars. Four of
    // each is still refused, so the triggers are not added together; one of them has to reach five
    // by itself.
    const Case cases[] = {
        {"nothing yet", {0, false, 4, 4}, 0, false, 4},
        {"five level starts", {0, false, 5, 0}, 0, true, 0},
        {"five new cars, which it uses up", {1, false, 0, 5}, 0, true, 0},
        {"already shown this run", {1, false, 9, 9}, 1, false, 9},
        {"shown three times ever", {3, false, 9, 9}, 0, false, 9},
        {"rated", {0, true, 9, 9}, 0, false, 9},
    };
    for (const Case& c : cases) {
        RateUsProgressData progress = c.progress;
        RateUsData session{c.shownThisRun};
        // Asked first because it must leave the counts alone. Had it used up the five new cars,
        // CanShowInGame on the next line would refuse.
        EXPECT_EQ(RateUsEligibilityPolicy::WouldShowInGame(progress, session), c.eligible) << c.what;
        EXPECT_EQ(RateUsEligibilityPolicy::CanShowInGame(progress, session), c.eligible) << c.what;
        EXPECT_EQ(progress.CarUnlockedTriggerCount, c.carsAfter) << c.what;
    }
    EXPECT_FALSE(RateUsEligibilityPolicy::CanRequestNativeReview(3));
    EXPECT_TRUE(RateUsEligibilityPolicy::CanRequestNativeReview(4));
}

// Builds a prompt with stars, OK and a close button, and a service that drives it. The service
// works on the fixture's own progress and session, so tests read its results there and start a new
// run by assigning to them.
class RateUsTest : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Object& root = NewObject("RateUs");
        root.Add<RectTransform>();
        std::vector<Ref<engine::Button>> stars;
        std::vector<Ref<engine::Text>> icons;
        // Each star is one object holding both the button to tap and the text whose color shows it
        // lit, so the two lists share their indices.
        for (int star = 0; star < RateUsView::kStars; ++star) {
            Object& button = NewObject("Star", &root);
            button.Add<RectTransform>();
            icons.emplace_back(&button.Add<engine::Text>());
            stars.emplace_back(&button.Add<engine::Button>());
        }
        Object& ok = NewObject("Ok", &root);
        ok.Add<RectTransform>();
        Object& close = NewObject("Close", &root);
        close.Add<RectTransform>();
        view = &root.Add<RateUsView>([&](RateUsView& made) {
            made._root = root;
            made._stars = stars;
            made._starIcons = icons;
            made._okButton = ok.Add<engine::Button>();
            made._closeButtons = {close.Add<engine::Button>()};
        });
        // The prompt starts hidden, so Shown() turns true only when the service opens it.
        root.SetActive(false);
        service = &NewObject("---[GameContext]---").Add<RateUsService>();
        service->Initialize(progress, session);
        service->UseView(view);
        reviews = std::make_shared<FailingReviews>();
    }
    void TearDown() override {
        // The review manager and the browser opener are global. The opener may hold a reference to
        // a test's local list, so it is dropped before another test can call it.
        ReviewManagers::Set(nullptr);
        engine::Browser::SetOpener({});
        DataFolderTest::TearDown();
    }
    void Tap(const Ref<engine::Button>& button) { button->onClick(); }

    // Five level starts make the prompt due from the outset, so a test can show it without first
    // raising triggers.
    RateUsProgressData progress{0, false, 5, 0};
    RateUsData session;
    RateUsView* view = nullptr;
    RateUsService* service = nullptr;
    std::shared_ptr<FailingReviews> reviews;
};

TEST_F(RateUsTest, ShowingCountsOnceARunAndResetsTheTriggers) {
    // Leaves one new car on the count, so that the check for 0 below proves that showing clears
    // this trigger too and not just the level starts.
    service->TriggerNewCarUnlockedEvent();
    service->ShowInGameRateUs();
    EXPECT_TRUE(view->Shown());
    EXPECT_EQ(view->Selection(), 5);  // every star lit: OK alone rates five
    EXPECT_EQ(progress.ShowsCounter, 1);
    EXPECT_EQ(session.SessionShowCounter, 1);
    EXPECT_EQ(progress.LevelStartTriggerCount, 0);
    EXPECT_EQ(progress.CarUnlockedTriggerCount, 0);
    Tap(view->_closeButtons[0]);
    EXPECT_FALSE(view->Shown());
    EXPECT_FALSE(progress.IsRateSubmitted);  // closing submits nothing
    // Five more starts fill the trigger again, so the only thing left to refuse the prompt is the
    // showing already counted for this run.
    for (int start = 0; start < 5; ++start) service->TriggerLevelStartEvent();
    service->ShowInGameRateUs();
    EXPECT_FALSE(view->Shown()) << "once a run";
    ExpectErrors(0);
}

// The rating prompt opened over the pause menu, both on the screen at once.
TEST_F(RateUsTest, AtAPauseThePromptStandsAloneAndThePauseMenuOpensWhenItCloses) {
    // The pause finds the rating service through the context, so the link is made before the first
    // pause.
    GameContext& context = service->Owner().Add<GameContext>();
    context.RateUsService = service;
    Object& start = testing_support::PauseMenuScreen();
    Frames(1, 1.0 / 60);
    framework::PauseManager::SetPause(true);
    EXPECT_TRUE(view->Shown()) << "five level starts: the prompt greets the pause";
    EXPECT_FALSE(start.ActiveSelf()) << "the pause menu waits behind it";
    Tap(view->_closeButtons[0]);
    EXPECT_TRUE(start.ActiveSelf()) << "closed, the pause menu opens";
    // A second pause in the same run: the prompt has had its showing, so the pause menu has to
    // open directly instead of waiting.
    framework::PauseManager::SetPause(false);
    framework::PauseManager::SetPause(true);
    EXPECT_FALSE(view->Shown()) << "once a run";
    EXPECT_TRUE(start.ActiveSelf());
    // The pause is global state and is lifted so that it does not reach the next test.
    framework::PauseManager::SetPause(false);
    ExpectErrors(0);
}

TEST_F(RateUsTest, ALowRatingWaitsForOkAndAHighOneGoesStraightToTheReview) {
    ReviewManagers::Set(reviews);
    service->ShowInGameRateUs();
    // Indices start at 0 and ratings at 1: tapping index 2 selects three stars, which lights icons
    // 0 to 2 and leaves 3 and 4 off.
    Tap(view->_stars[2]);
    EXPECT_EQ(view->Selection(), 3);
    EXPECT_EQ(view->_starIcons[2]->color, view->onColor);
    EXPECT_EQ(view->_starIcons[3]->color, view->offColor);
    EXPECT_TRUE(view->Shown());
    EXPECT_FALSE(progress.IsRateSubmitted);
    Tap(view->_okButton);
    EXPECT_TRUE(progress.IsRateSubmitted);
    EXPECT_FALSE(view->Shown());
    // Frames are run before counting, so that a review asked for with a delay would show up as
    // well.
    Frames(2, 0.02);
    EXPECT_EQ(reviews->requests, 0) << "three stars ask for no review";

    // A later run: the fourth star submits at once and asks the store, whose failure opens its page instead.
    progress = {1, false, 5, 0};
    // Clearing the session is what makes this a new run; with the old one the showing already
    // counted would keep the prompt closed.
    session = {};
    service->ShowInGameRateUs();
    ASSERT_TRUE(view->Shown());
    // One error line is expected, from the failed request; it has to be announced before the tap
    // that causes it.
    ExpectErrors(1);
    Tap(view->_stars[3]);
    Frames(2, 0.02);
    EXPECT_FALSE(view->Shown());
    EXPECT_TRUE(progress.IsRateSubmitted);
    EXPECT_EQ(reviews->requests, 1);
    // The request failed, so nothing may be launched: the flow ends with one request and no
    // launch.
    EXPECT_EQ(reviews->launches, 0);
    EXPECT_NE(ErrorLines().at(0).find("RequestReviewFlow failed: no store account"), std::string::npos);
}

TEST_F(RateUsTest, AReviewTheStoreCannotGiveOpensTheStorePageWhereTheBuildNamesOne) {
    std::vector<std::string> opened;
    // Takes the browser's place and notes each address. Returning true reports the page as opened.
    engine::Browser::SetOpener([&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    ReviewManagers::Set(reviews);
    // Both cases fail their review request once, which makes two errors for the whole test,
    // whether or not a page opens afterwards.
    ExpectErrors(2);
    struct Case {
        const char* settings;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {R"({"store_page_url": "https://store.example/crumple"})", {"https://store.example/crumple"}},
        {"{}", {}},  // no page named: nothing opens
    };
    for (const Case& c : cases) {
        opened.clear();
        // The settings are written anew for each case and must be read again each time: a page
        // remembered from the first case would open in the second, where none is named.
        ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::DataFolder() + "/settings/hidden_menu.json", c.settings));
        // Each case needs a prompt that is due and not yet rated, because the previous case's tap
        // submitted a rating and used up the run's showing.
        progress = {0, false, 5, 0};
        session = {};
        service->ShowInGameRateUs();
        ASSERT_TRUE(view->Shown()) << c.settings;
        // The fifth star is a high rating, so it submits without OK and goes straight to the
        // review that fails.
        Tap(view->_stars[4]);
        Frames(2, 0.02);
        EXPECT_EQ(opened, c.opened) << c.settings;
    }
}
