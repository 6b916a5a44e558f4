/*
 * Raises one shared event at listener components and checks who hears it when handlers are added,
 * removed, destroyed or throw while it is being raised. Each listener records what it heard and
 * can run a hook from inside the raise, which is how the tests change the handler list midway. The
 * event outlives the tests, so the fixture empties it before each one.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

Event<int> OnCrash;

class Listener : public Component {
public:
    std::vector<int> heard;
    // Runs inside Raise, after the value has been recorded, so a listener counts the raise that
    // triggered its own hook.
    std::function<void()> whenHeard;
    void Hear(int force) {
        heard.push_back(force);
        if (whenHeard) whenHeard();
    }
};

class EventTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OnCrash.Clear();
        Scenes::Register("Test", [](Scene&) {});
        Scenes::Start("Test");
    }
};

}  // namespace

TEST_F(EventTest, DuplicatesAreAllowedAndRemovalTakesOutOne) {
    Listener& a = NewObject("a").Add<Listener>();
    OnCrash.Add(&a, &Listener::Hear);
    OnCrash.Add(&a, &Listener::Hear);
    OnCrash.Raise(1);
    EXPECT_EQ(a.heard.size(), 2u);
    OnCrash.Remove(&a, &Listener::Hear);
    OnCrash.Raise(2);
    // Two calls from the first raise and one from the second: Remove took out a single entry of
    // the two equal ones.
    EXPECT_EQ(a.heard.size(), 3u);
    EXPECT_TRUE(OnCrash.Contains(&a, &Listener::Hear));
}

TEST_F(EventTest, AHandlerRemovedDuringARaiseIsNotCalledAndOneAddedWaits) {
    Listener& first = NewObject("first").Add<Listener>();
    Listener& second = NewObject("second").Add<Listener>();
    Listener& late = NewObject("late").Add<Listener>();
    first.whenHeard = [&] {
        OnCrash.Remove(&second, &Listener::Hear);
        OnCrash.Add(&late, &Listener::Hear);
    };
    OnCrash.Add(&first, &Listener::Hear);
    OnCrash.Add(&second, &Listener::Hear);
    OnCrash.Raise(7);
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_TRUE(second.heard.empty());
    EXPECT_TRUE(late.heard.empty());
    OnCrash.Raise(8);
    // The hook runs again during this raise and adds `late` a second time. That entry waits as
    // well, so 8 is heard once and not twice.
    EXPECT_EQ(late.heard, std::vector<int>{8});
}

TEST_F(EventTest, AHandlerDiesWithItsOwnerEvenIfDestroyedDuringARaise) {
    Listener& killer = NewObject("killer").Add<Listener>();
    Object& victimObject = NewObject("victim");
    Listener& victim = victimObject.Add<Listener>();
    // A Ref and not a plain reference, because the hook runs again on the second raise. By then
    // the victim is gone, the Ref tests false and Destroy is skipped.
    Ref<Object> victimRef = victimObject;
    killer.whenHeard = [victimRef] {
        if (victimRef) Destroy(*victimRef);
    };
    OnCrash.Add(&killer, &Listener::Hear);
    OnCrash.Add(&victim, &Listener::Hear);
    OnCrash.Raise(1);
    EXPECT_EQ(victim.heard.size(), 1u) << "destruction waits for the end of the frame";
    Loop::Frame(0.1);
    EXPECT_EQ(OnCrash.Count(), 1);
    OnCrash.Raise(2);  // must not touch the freed listener
    EXPECT_EQ(killer.heard.size(), 2u);
}

TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheOthersRun) {
    testing_support::ExpectErrors(1);
    Listener& after = NewObject("after").Add<Listener>();
    static bool thrown = false;
    // The plus sign turns the lambda into a plain function pointer, which is possible only without
    // captures; `thrown` is static so that the lambda can still reach it. This handler is added
    // without an owner.
    OnCrash.Add(+[](int) {
        thrown = true;
        throw std::runtime_error("boom");
    });
    OnCrash.Add(&after, &Listener::Hear);
    OnCrash.Raise(3);
    EXPECT_TRUE(thrown);
    EXPECT_EQ(after.heard, std::vector<int>{3});
}
