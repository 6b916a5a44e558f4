// The full-screen curtain: alpha and fill fades, their interruption, the loading widgets and the receivers.

#include <stdexcept>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/rect_transform.h"
#include "framework/framework_test.h"
#include "framework/ui/service_fade.h"
#include "framework/ui/service_fade_cover.h"

using namespace framework;
using testing_support::ExpectErrors;

namespace {

// Seconds per simulated frame: a fade of 0.5 seconds spans 25 of them. The expected frame counts
// below are worked out from this value.
constexpr double kFrame = 0.02;

/// Counts what the curtain told it; throws on darkening when asked to.
class CountingReceiver : public IFadeCallbackReceiver {
public:
    int dark = 0;
    int visible = 0;
    bool throwOnDark = false;
    void OnScreenBeganToGetDark() override {
        // Counted before the throw, so a receiver that fails still shows that it was called.
        ++dark;
        if (throwOnDark) throw std::runtime_error("receiver broke");
    }
    void OnScreenBecameFullyVisible() override { ++visible; }
};

/// The curtain as content builds it: a group and background on the root, the fill image on the first child and a
/// loading widget after it.
void BuildCurtain(engine::Object& root) {
    // Both the group's alpha and the image's fill start at 0, so the curtain begins clear for
    // either kind of fade. Alpha fades move fade_group and fill fades move imageFillAmount, so a
    // test must look at the one its fade uses.
    root.Add<engine::RectTransform>();
    engine::CanvasGroup& group = root.Add<engine::CanvasGroup>();
    group.alpha = 0;
    engine::Image& background = root.Add<engine::Image>();
    background.color = {0.1f, 0.1f, 0.1f, 1};
    engine::Object& fill = engine::NewObject("Fill", &root);
    fill.Add<engine::RectTransform>();
    engine::Image& image = fill.Add<engine::Image>();
    image.type = engine::Image::Type::Filled;
    image.fillAmount = 0;
    // Stands in for the loading widgets; the tests find it by this name.
    engine::NewObject("Spinner", &root).Add<engine::RectTransform>();
    root.Add<ServiceFade>([&](ServiceFade& made) {
        made.fade_group = group;
        made.background = background;
        made.imageFillAmount = image;
    });
}

}  // namespace

// Every test gets a curtain template and one counting receiver. The receiver list is static, so it
// is emptied before a test as well as after it; a receiver left over would be notified too and
// could be found in place of this one.
class ServiceFadeTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The curtain is built from the template at this path, so it has to be registered before a
        // test asks for the first fade.
        engine::Resources::RegisterTemplate(std::string(ServiceFade::kTemplatePath), BuildCurtain);
        ServiceFade::ClearReceivers();
        receiver = std::make_shared<CountingReceiver>();
        ServiceFade::AddReceiver(receiver);
    }
    void TearDown() override {
        ServiceFade::ClearReceivers();
        FrameworkTest::TearDown();
    }
    // Dereferences the instance unchecked. The tests call it only after requesting a fade, which
    // makes the curtain.
    static ServiceFade& Curtain() { return *ServiceFade::Instance(); }
    static engine::Object& Spinner() { return *Curtain().Owner().Find("Spinner"); }
    std::shared_ptr<CountingReceiver> receiver;
};

TEST_F(ServiceFadeTest, AnInstantFillFadeLandsOnItsTargetAndAClearOneTakesTheCurtainDown) {
    int called = 0;
    // False means that nothing is left running. With a duration of 0 the value, the notice to the
    // receivers and the callback are all done before the call returns, so no frame has to pass.
    EXPECT_FALSE(ServiceFade::FadeScreenFillAmount(
        1, 0, [&] { ++called; }, false));
    EXPECT_TRUE(Curtain().Owner().ActiveSelf());
    EXPECT_EQ(Curtain().imageFillAmount->fillAmount, 1);
    EXPECT_EQ(receiver->dark, 1);

    EXPECT_FALSE(ServiceFade::FadeScreenFillAmount(
        0, 0, [&] { ++called; }, false));
    EXPECT_EQ(Curtain().imageFillAmount->fillAmount, 0);
    // Reaching 0 switches the curtain's object off and tells the receivers that the screen is
    // visible.
    EXPECT_FALSE(Curtain().Owner().ActiveSelf());
    EXPECT_EQ(receiver->visible, 1);
    EXPECT_EQ(called, 2);
    ExpectErrors(0);
}

TEST_F(ServiceFadeTest, AnAlphaFadeRunsOnRealTimeAndUncoversAtItsEnd) {
    int called = 0;
    EXPECT_TRUE(ServiceFade::FadeScreen(1, 0.5f, [&] { ++called; }));
    EXPECT_TRUE(Curtain().Owner().ActiveSelf());
    engine::Time::SetScale(0);  // a paused game still fades
    Frames(10, kFrame);
    // Ten frames are 0.2 of 0.5 seconds, so alpha is 0.4. With the time scale at 0, scaled time
    // would have left it at 0.
    EXPECT_NEAR(Curtain().fade_group->alpha, 0.4f, 1e-4f);
    EXPECT_EQ(called, 0);
    // 26 frames in all make 0.52 seconds, just past the end. Alpha is compared exactly because the
    // last step must land on the target and not overshoot it.
    Frames(16, kFrame);
    EXPECT_EQ(Curtain().fade_group->alpha, 1);
    EXPECT_EQ(called, 1);

    EXPECT_TRUE(ServiceFade::FadeScreen(0, 0.2f, nullptr));
    // 11 frames are 0.22 seconds, one frame beyond the fade's 0.2. The null callback is accepted.
    Frames(11, kFrame);
    EXPECT_FALSE(Curtain().Owner().ActiveSelf());
    EXPECT_FALSE(ServiceFade::Fading());
    // Still 1: fading out does not report darkening again.
    EXPECT_EQ(receiver->dark, 1);
    EXPECT_EQ(receiver->visible, 1);
    // The scale is engine-wide, so it is put back for whatever runs next.
    engine::Time::SetScale(1);
    ExpectErrors(0);
}

TEST_F(ServiceFadeTest, ANewFadeFinishesTheRunningOneAndRunsItsCallbackAtOnce) {
    int called = 0;
    ServiceFade::FadeScreen(1, 0.5f, [&] { ++called; });
    Frames(5, kFrame);
    float reached = Curtain().fade_group->alpha;
    EXPECT_TRUE(ServiceFade::FadeScreen(0, 0.5f, nullptr));
    // The first fade stopped at about a fifth of the way, yet its callback has already run inside
    // the second call. Code waiting on a fade is therefore released even if the screen never went
    // fully dark.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Curtain().fade_group->alpha, reached);  // it fades out from where the first one stopped
    Frames(1, kFrame);
    EXPECT_LT(Curtain().fade_group->alpha, reached);
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(testing_support::WarningLines().empty());
    EXPECT_EQ(testing_support::WarningLines().back(),
              "Tarvo SceneLoader \u25ba ServieFade \u25ba The current dimming operation is interrupted to start a new "
              "one.");  // spelled as the log has always read, so that searches of old logs still find it
    ExpectErrors(0);
}

TEST_F(ServiceFadeTest, APartialFadeFromHiddenNeitherDarkensNorShowsTheCurtainYetStillEnds) {
    int called = 0;
    ServiceFade::FadeScreen(0, 0, nullptr);  // makes the curtain; it starts hidden
    EXPECT_TRUE(ServiceFade::FadeScreen(0.5f, 1, [&] { ++called; }));
    // Only the object's visibility and the notices are held back. The fade itself still advances
    // on the inactive curtain: 60 frames are 1.2 seconds, enough for its one second.
    EXPECT_EQ(receiver->dark, 0);
    EXPECT_FALSE(Curtain().Owner().ActiveSelf());
    Frames(60, kFrame);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(Curtain().fade_group->alpha, 0.5f);
    // A fade to where the curtain already is ends in its first step.
    EXPECT_FALSE(ServiceFade::FadeScreen(0.5f, 1, [&] { ++called; }));
    EXPECT_EQ(called, 2);
    ExpectErrors(0);
}

TEST_F(ServiceFadeTest, ACoveringFillShowsTheLoadingWidgetsWhenFullAndHoldsHalfItsDuration) {
    int called = 0;
    ServiceFade::FadeScreen(0, 0, nullptr);
    // Hides the spinner first, so that its appearance later can only come from the fill. The fade
    // above is needed because it makes the curtain.
    ServiceFade::HideLoadingUI();
    EXPECT_TRUE(ServiceFade::FadeScreenFillAmount(
        1, 1, [&] { ++called; }, true));
    // At most 0.02 a frame: 50 frames to fill, whatever the duration asks.
    Frames(49, kFrame);
    EXPECT_LT(Curtain().imageFillAmount->fillAmount, 1);
    EXPECT_FALSE(Spinner().ActiveSelf());
    Frames(2, kFrame);  // the last step lands exactly on full, however the steps added up
    EXPECT_EQ(Curtain().imageFillAmount->fillAmount, 1);
    EXPECT_TRUE(Spinner().ActiveSelf());
    // The hold is half of one second, 25 frames from the moment the fill is full at frame 50 or
    // 51. This is frame 70, too early; the six after it reach frame 76, by which the callback is
    // due in either case.
    Frames(19, kFrame);
    EXPECT_EQ(called, 0);
    Frames(6, kFrame);
    EXPECT_EQ(called, 1);
    ExpectErrors(0);
}

TEST_F(ServiceFadeTest, AThrowingReceiverIsLoggedAndTheOthersAndTheFadeGoOn) {
    auto first = std::make_shared<CountingReceiver>();
    first->throwOnDark = true;
    ServiceFade::ClearReceivers();
    // The throwing receiver is added first, so the count on the second proves that the loop
    // carried on after the exception.
    ServiceFade::AddReceiver(first);
    ServiceFade::AddReceiver(receiver);
    ServiceFade::AddReceiver(receiver);  // once is enough
    int called = 0;
    ServiceFade::FadeScreen(1, 0, [&] { ++called; });
    EXPECT_EQ(first->dark, 1);
    EXPECT_EQ(receiver->dark, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Curtain().fade_group->alpha, 1);
    // A removed receiver hears nothing more: its visible count stays at 0 while the other one's
    // goes up.
    ServiceFade::RemoveReceiver(receiver);
    ServiceFade::FadeScreen(0, 0, nullptr);
    EXPECT_EQ(receiver->visible, 0);
    EXPECT_EQ(first->visible, 1);
    ExpectErrors(1);
}

TEST_F(ServiceFadeTest, ReceiversAreFoundAndRemovedByType) {
    struct OtherReceiver : IFadeCallbackReceiver {
        void OnScreenBeganToGetDark() override {}
        void OnScreenBecameFullyVisible() override {}
    };
    auto other = std::make_shared<OtherReceiver>();
    auto second = std::make_shared<CountingReceiver>();
    ServiceFade::AddReceiver(other);
    ServiceFade::AddReceiver(second);
    EXPECT_EQ(ServiceFade::FindReceiver<CountingReceiver>(), receiver) << "the first of its type";
    EXPECT_EQ(ServiceFade::FindReceiver<OtherReceiver>(), other);
    // Removing by type takes out every receiver of that type, here both the fixture's and the
    // second one, and leaves the others in place.
    ServiceFade::RemoveReceiver<CountingReceiver>();
    EXPECT_EQ(ServiceFade::FindReceiver<CountingReceiver>(), nullptr);
    EXPECT_EQ(ServiceFade::Receivers(), (std::vector<std::shared_ptr<IFadeCallbackReceiver>>{other}));
}

namespace {
/// The cover a fill fade must not reach.
class CountingCover : public IFadeScreen {
public:
    int fadeIns = 0, fadeOuts = 0;
    // Covers at once and calls back within the call, so a fade passed to this cover needs no
    // frames.
    void FadeIn(float, FadeType, engine::Vec4, bool, std::function<void()> whenCovered) override {
        ++fadeIns;
        if (whenCovered) whenCovered();
    }
    void FadeOut(float, FadeType) override { ++fadeOuts; }
    void SetCovered(bool) override {}
    void ShowLoading(bool) override {}
    bool Covered() const override { return fadeIns > fadeOuts; }
};
}  // namespace

TEST_F(ServiceFadeTest, ASwitchCoverSendsFillFadesToTheCurtainAndTheRestToTheScreenItWraps) {
    auto screen = std::make_shared<CountingCover>();
    auto cover = std::make_shared<ServiceFadeCover>(screen);
    int covered = 0;
    cover->FadeIn(0.5f, FadeType::Standard, engine::Vec4(0), false, [&] { ++covered; });
    EXPECT_EQ(screen->fadeIns, 1);
    cover->FadeOut(0.5f, FadeType::Standard);
    EXPECT_EQ(screen->fadeOuts, 1);

    // The wrapped screen's count must stay at 1 here, which shows that it was bypassed. It has
    // faded in and out once each, so from now on only the curtain can make the cover report
    // covered.
    cover->FadeIn(1, FadeType::FillAmount, engine::Vec4(0), true, [&] { ++covered; });
    EXPECT_EQ(screen->fadeIns, 1);
    EXPECT_TRUE(Curtain().Owner().ActiveSelf());
    EXPECT_FALSE(cover->Covered());
    // About 51 frames to fill and 25 to hold come to 76, so 80 are enough. The second call of the
    // callback falls within them.
    Frames(80, kFrame);
    EXPECT_EQ(covered, 2);
    EXPECT_TRUE(cover->Covered());
    EXPECT_TRUE(Spinner().ActiveSelf());
    // The loading widgets go at once, before the curtain starts to move. At 0.02 a frame the fill
    // needs about 50 frames to empty, and 60 are given.
    cover->FadeOut(1, FadeType::FillAmount);
    EXPECT_FALSE(Spinner().ActiveSelf());
    Frames(60, kFrame);
    EXPECT_FALSE(Curtain().Owner().ActiveSelf());
    EXPECT_FALSE(cover->Covered());
    EXPECT_EQ(receiver->visible, 1);
    ExpectErrors(0);
}
