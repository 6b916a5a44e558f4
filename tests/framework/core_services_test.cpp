/*
 * Checks the framework's shared services: events, calls put off to a later frame or time,
 * coroutines, the container their agents live on, and the advertising switches. Tests queue work
 * or raise events, step time with Frames in steps of a chosen length, and then check counts, order
 * and logged errors. A test that provokes errors announces their number with ExpectErrors and can
 * then read their text from ErrorLines. Agents and the container are reached through static
 * functions, so tests compare addresses to show that there is just one of each.
 */
#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/agent_object.h"
#include "framework/core/application_event_agent.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/safe_event.h"
#include "framework/core/service_container.h"
#include "framework/framework_test.h"
#include "framework/scenes/ads_interop.h"

using namespace framework;
using testing_support::ErrorLines;
using testing_support::ExpectErrors;

class CoreServicesTest : public testing_support::FrameworkTest {};

namespace {
// Several listeners write to one borrowed list, which shows the order of calls across them. The
// list must outlive them.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    bool fails = false;
    void Heard(int value) {
        // Recorded before the throw, so that a failing call leaves its trace too.
        calls->push_back(name + std::to_string(value));
        if (fails) throw std::runtime_error("listener broke");
    }
};
}  // namespace

TEST_F(CoreServicesTest, ASafeEventHoldsEachHandlerOnceAndDropsOneThatThrows) {
    std::vector<std::string> calls;
    Listener first{&calls, "a"}, broken{&calls, "b", true}, third{&calls, "c"};
    SafeEvent<int> event;
    event.Add(&first, &Listener::Heard);
    // The same object and method again: the pair is already held, so this adds nothing and the
    // count below is 3, not 4.
    event.Add(&first, &Listener::Heard);
    event.Add(&broken, &Listener::Heard);
    event.Add(&third, &Listener::Heard);
    EXPECT_EQ(event.Count(), 3);

    ExpectErrors(1);
    event.Invoke(1);
    event.Invoke(2);
    // In the first round "b" throws, yet "c" after it is still called. The second round has no
    // "b2", because the throw cost that handler its place.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_EQ(ErrorLines().at(0), "SafeEvent runtime_error - listener broke");

    event.Remove(&first, &Listener::Heard);
    // Removing what is no longer there does nothing: "a" and "c" were left, and only "c" remains.
    event.Remove(&first, &Listener::Heard);
    EXPECT_EQ(event.Count(), 1);
}

TEST_F(CoreServicesTest, InvokeAndClearKeepsOnlyHandlersAddedDuringIt) {
    SafeEvent<> event;
    int early = 0, late = 0;
    int lateKey = 0, earlyKey = 0;
    // With a null owner the handler is tied to no object's life, and the address of a local
    // integer is its key. The one added inside needs a different key to count as a handler of its
    // own.
    event.Add(static_cast<engine::Tracked*>(nullptr), &earlyKey, [&] {
        ++early;
        event.Add(static_cast<engine::Tracked*>(nullptr), &lateKey, [&] { ++late; });
    });
    event.InvokeAndClear();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    // The handler added during the round neither ran in it nor was swept away with the rest. It
    // waits for the next Invoke.
    EXPECT_EQ(event.Count(), 1);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST_F(CoreServicesTest, AHandlerDiesWithItsOwnerObject) {
    struct Hearing : engine::Component {
        int heard = 0;
        void Hear() { ++heard; }
    };
    SafeEvent<> event;
    engine::Object& object = engine::NewObject("ear");
    Hearing& ear = object.Add<Hearing>();
    event.Add(&ear, &Hearing::Hear);
    event.Invoke();
    EXPECT_EQ(ear.heard, 1);
    engine::Destroy(object);
    // The frame lets the destruction take place. After it "ear" refers to a component that is
    // gone, so only the event's count is checked.
    Frames(1, 0.016);
    event.Invoke();
    EXPECT_EQ(event.Count(), 0);
}

TEST_F(CoreServicesTest, NextFrameCallsRunNextFrameInOrderAndOneTimeCallsOnce) {
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) NextFrameCall::Add([&] { ran.push_back(1); });
    // Three adds under one name while the first still waits make a single call, whereas the
    // unnamed calls above are all kept.
    for (int i = 0; i < 3; ++i) NextFrameCall::AddOneTimeCall("two", [&] { ran.push_back(2); });
    EXPECT_TRUE(NextFrameCall::Contains("two"));
    NextFrameCall::Add([&] {
        ran.push_back(3);
        // Added while the queue is being run, so it belongs to the following frame and 4 is
        // missing from the first result.
        NextFrameCall::Add([&] { ran.push_back(4); });
    });
    EXPECT_TRUE(ran.empty());
    Frames(1, 0.016);
    EXPECT_EQ(ran, (std::vector<int>{1, 1, 1, 2, 3}));
    EXPECT_FALSE(NextFrameCall::Contains("two"));
    Frames(1, 0.016);
    EXPECT_EQ(ran.back(), 4);
}

TEST_F(CoreServicesTest, AFailingNextFrameCallIsLoggedAndTheOthersRun) {
    // One error for the call that throws and one for the empty call.
    ExpectErrors(2);
    int ran = 0;
    NextFrameCall::Add([] { throw std::logic_error("bad call"); });
    NextFrameCall::Add([&] { ++ran; });
    NextFrameCall::Add(nullptr);
    Frames(1, 0.016);
    EXPECT_EQ(ran, 1);
    // The empty call was added last but is reported first, so its error does not wait for its turn
    // in the queue.
    EXPECT_EQ(ErrorLines().at(0), "NextFrameCall Please remove call to empty Action");
    EXPECT_EQ(ErrorLines().at(1), "NextFrameCall logic_error - bad call");
}

TEST_F(CoreServicesTest, NextFrameCallsArriveFromManyThreads) {
    // 6 x 300 makes 1800 unnamed calls that must all arrive. The frame limit ends the loop if one
    // gets lost, so the test fails instead of hanging.
    constexpr int kThreads = 6, kCallsEach = 300, kMostFrames = 10000;
    // Plain integers will do, since the queued calls run on the main thread and only "finished" is
    // written by the workers. The onMain count checks just that.
    int ran = 0, onMain = 0, oneTimeRuns = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kCallsEach; ++i) {
                NextFrameCall::Add([&] {
                    ++ran;
                    onMain += engine::MainThread::IsMainThread();
                });
                NextFrameCall::AddOneTimeCall("once", [&] { ++oneTimeRuns; });
            }
            ++finished;
        });
    // The main thread runs frames while the others are still queuing.
    for (int frame = 0; frame < kMostFrames && (finished < kThreads || ran < kThreads * kCallsEach); ++frame)
        Frames(1, 0.016);
    for (auto& thread : threads) thread.join();
    // By now all threads have ended, and one more frame runs whatever they queued last.
    Frames(1, 0.016);
    EXPECT_EQ(ran, kThreads * kCallsEach);
    EXPECT_EQ(onMain, ran);
    // A named call is queued at most once at a time, so it ran at least once and at most once a frame.
    EXPECT_GE(oneTimeRuns, 1);
    EXPECT_LE(oneTimeRuns, kThreads * kCallsEach);
}

TEST_F(CoreServicesTest, ASecondAgentRemovesItselfAndTheContainerCannotBeDestroyed) {
    NextFrameCall& agent = NextFrameCall::CheckAgent();
    engine::Object& elsewhere = engine::NewObject("elsewhere");
    elsewhere.Add<NextFrameCall>();
    // The surplus agent is gone after one frame, and the first stays the instance.
    Frames(1, 0.016);
    EXPECT_EQ(NextFrameCall::Instance(), &agent);
    EXPECT_EQ(elsewhere.Get<NextFrameCall>(), nullptr);

    ExpectErrors(1);
    // Refused with a logged error instead of an exception, and the agents on the container live
    // on.
    ServiceContainer::Destroy(ServiceContainer::gameObject());
    Frames(1, 0.016);
    EXPECT_EQ(NextFrameCall::Instance(), &agent);
    EXPECT_EQ(ErrorLines().at(0), "It is impossible to destroy a service container!");
}

TEST_F(CoreServicesTest, DelayedCallsBoundToASceneEndWithIt) {
    engine::Scenes::Register("DelayedA", [](engine::Scene&) {});
    engine::Scenes::Register("DelayedB", [](engine::Scene&) {});
    engine::Scenes::Load("DelayedA");
    int sceneBound = 0, undestroyable = 0, repeating = 0;
    DelayedCallHandler::DelayedCall([&] { ++sceneBound; }, 0.5f);
    // The last argument lets this call outlive a scene change. The one above has the same delay
    // but goes with "DelayedA".
    DelayedCallHandler::DelayedCall([&] { ++undestroyable; }, 0.5f, true);
    DelayedCallHandler::InvokeRepeating([&] { ++repeating; }, 1.0f, false, true);
    // 10 x 0.02 = 0.2 s, so both half-second calls are still waiting when the scene changes.
    Frames(10, 0.02);
    engine::Scenes::Load("DelayedB");
    Frames(39, 0.02);  // 0.98 s in all
    EXPECT_EQ(sceneBound, 0);
    EXPECT_EQ(undestroyable, 1);
    EXPECT_EQ(repeating, 0);
    // Two more frames make 1.02 s, just past the period of 1 s.
    Frames(2, 0.02);
    EXPECT_EQ(repeating, 1);  // the first call after one whole period

    int atOnce = 0;
    // Without a delay there is nothing to wait for or cancel: the returned handle is empty, and
    // the call has run by the next frame.
    EXPECT_FALSE(DelayedCallHandler::DelayedCall([&] { ++atOnce; }, 0));
    Frames(1, 0.02);
    EXPECT_EQ(atOnce, 1);
    // A period of zero and an empty call are thrown back at the caller at once, unlike
    // NextFrameCall, which logs an empty call.
    EXPECT_THROW(DelayedCallHandler::InvokeRepeating([] {}, 0, true, true), std::invalid_argument);
    EXPECT_THROW(DelayedCallHandler::DelayedCall(nullptr, 1), std::invalid_argument);
}

TEST_F(CoreServicesTest, AWaitForAnyInstructionCallsBackOnceOrAfterEachRoundAndSurvivesAThrowingCallback) {
    int rounds = 0, calls = 0;
    // Two frames a round, made afresh each time.
    CoroutineHandler::Instruction twoFrames = [&rounds]() -> engine::Routine {
        ++rounds;
        co_await engine::NextFrame();
        co_await engine::NextFrame();
    };
    // Only builds the routine. Its body does not begin until Start, hence no round yet.
    engine::Routine once = CoroutineHandler::InstructionCallback(
        twoFrames, [&] { ++calls; }, false);
    EXPECT_EQ(rounds, 0) << "not started";
    CoroutineHandler::Start(once);
    Frames(10, 0.02);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(calls, 1);

    rounds = calls = 0;
    testing_support::ExpectErrors(3);
    engine::RoutineHandle repeating = CoroutineHandler::Start(
        twoFrames,
        [&] {
            ++calls;
            throw std::runtime_error("callback broke");
        },
        false, true);
    // Six frames at two a round give three callbacks, each of which throws and is logged. The
    // fourth round has begun by then, so rounds is 4.
    Frames(6, 0.02);
    CoroutineHandler::Stop(repeating);
    // Six more frames would bring three more callbacks if Stop had not ended the repetition.
    Frames(6, 0.02);
    EXPECT_EQ(calls, 3) << "each round calls back, a throw or not";
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(testing_support::ErrorLines().at(0), "CoroutineHandler runtime_error - callback broke");

    // Real seconds run on while the game is paused.
    int real = 0;
    engine::Time::SetScale(0);
    CoroutineHandler::Start(
        CoroutineHandler::Delay(0.1, true), [&] { ++real; }, false, false);
    // 6 x 0.02 = 0.12 s, enough for a delay of 0.1 s in real time, though scaled time does not
    // move at all.
    Frames(6, 0.02);
    engine::Time::SetScale(1);
    EXPECT_EQ(real, 1);
}

TEST_F(CoreServicesTest, AnAgentComesFromItsTemplateWhenOneIsRegistered) {
    // No template is registered under this path, so no agent is made from it and the answer is
    // false.
    EXPECT_FALSE(ApplicationEventAgent::CheckAgent("Services/NoSuchAgent"));
    engine::Resources::RegisterTemplate("Services/EventAgent",
                                        [](engine::Object& root) { root.Add<ApplicationEventAgent>(); });
    EXPECT_TRUE(ApplicationEventAgent::CheckAgent("Services/EventAgent"));
    ASSERT_NE(ApplicationEventAgent::Instance(), nullptr);
    EXPECT_EQ(ApplicationEventAgent::Instance()->Owner().Parent(), &ServiceContainer::gameObject());
}

namespace {
// Has no code of its own: what it does below comes from AgentObject.
struct WindowAgent : AgentObject<WindowAgent> {};
}  // namespace

TEST_F(CoreServicesTest, AWindowAgentComesUpOnTheServicesOwnCanvasOverEveryScreen) {
    engine::Resources::RegisterTemplate("Services/Window", [](engine::Object& root) {
        // A position unlike the default, to show that the template's own placement survives being
        // hung on the canvas.
        root.Add<engine::RectTransform>().anchoredPosition = {12, -34};
    });
    engine::Resources::RegisterTemplate("Services/WindowAgent", [](engine::Object& root) {
        root.Add<engine::RectTransform>();
        root.Add<WindowAgent>();
    });
    engine::Object* window = ServiceContainer::InstantiateUI("Services/Window", false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Get<engine::RectTransform>()->anchoredPosition, engine::Vec2(12, -34));
    EXPECT_TRUE(WindowAgent::CheckUIAgent("Services/WindowAgent", true));
    ASSERT_NE(WindowAgent::Instance(), nullptr);

    engine::RectTransform& canvas = ServiceContainer::canvas();
    EXPECT_EQ(canvas.Owner().name, "ServiceCanvas");
    EXPECT_EQ(canvas.Owner().Parent(), &ServiceContainer::gameObject());
    EXPECT_EQ(canvas.Owner().Get<engine::Canvas>()->sortingOrder, 32766);
    EXPECT_EQ(window->Parent(), &canvas.Owner());
    // The agent was made after the window but still comes first among the children, which puts it
    // behind the window.
    EXPECT_EQ(canvas.Owner().Children().front(), &WindowAgent::Instance()->Owner());       // beneath the others
    EXPECT_EQ(&ServiceContainer::AddComponentUI<WindowAgent>().Owner(), &canvas.Owner());  // one canvas only
    Frames(1, 0.016);
    EXPECT_EQ(canvas.Owner().Get<WindowAgent>(), nullptr);  // and a second agent leaves at once
}

TEST_F(CoreServicesTest, AdSwitchesWidenLimitAndAnnounceTheirChanges) {
    std::vector<AdTypeFlags> enabled;
    int visibility = 0, key = 0;
    AdsInterop::OnEnabledAdsChanged.Add(this, &key, [&](AdTypeFlags flags) { enabled.push_back(flags); });
    AdsInterop::OnFullscreenAdVisibilityChanged.Add(this, &key, [&](bool) { ++visibility; });
    AdTypeFlags supported = AdTypeFlags::Small | AdTypeFlags::Interstitial | AdTypeFlags::Rewarded;
    EXPECT_EQ(AdsInterop::InitAndGetAd(supported, AdTypeFlags::None), supported);
    EXPECT_EQ(enabled, std::vector<AdTypeFlags>{supported});
    // With an argument these functions set, without one they read. Everything cut down to the
    // three supported kinds is the set already enabled, so no event is raised.
    AdsInterop::enabledAds(AdTypeFlags::Everything);  // limited to what is supported: no change
    EXPECT_EQ(enabled.size(), 1u);
    AdsInterop::InitAndGetAd(supported, AdTypeFlags::Rewarded);
    // None joined with the minimum gives Rewarded alone. Nothing beyond the minimum is then
    // enabled, and additional ads are not allowed until Small is added below.
    AdsInterop::enabledAds(AdTypeFlags::None);  // widened by the minimum
    EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Rewarded);
    EXPECT_FALSE(AdsInterop::AllowAdditionalAd());
    AdsInterop::enabledAds(AdTypeFlags::Small);
    EXPECT_TRUE(AdsInterop::AllowAdditionalAd());
    AdsInterop::isFullscreenAdVisible(false);
    // The same value twice is announced twice: unlike the enabled set, this switch does not check
    // for a change.
    AdsInterop::isFullscreenAdVisible(false);
    EXPECT_EQ(visibility, 2);
    // The two sets are plain to write; the next enabled set follows them.
    AdsInterop::supportedAds(AdTypeFlags::Everything);
    AdsInterop::minimumAds(AdTypeFlags::AppOpen);
    EXPECT_EQ(AdsInterop::minimumAds(), AdTypeFlags::AppOpen);
    // None is widened by the new minimum to AppOpen, a kind that the supported set did not contain
    // until it was set to Everything above.
    AdsInterop::enabledAds(AdTypeFlags::None);
    EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::AppOpen);
}
