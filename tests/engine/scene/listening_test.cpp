/*
 * Checks when handlers join and leave an event as their components are enabled, disabled and
 * destroyed, and when a Single names its instance. The components subscribe once, in OnCreate; the
 * tests then raise the events directly, switch the components or their objects, and read the
 * counters. Destroy takes effect at the end of a frame, so a frame is run before the result is
 * checked. The events and the list of ids are globals, which SetUp empties for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/scene/single.h"
#include "support/engine_test.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

Event<int> honked;
Event<> lit;
std::vector<int> heardBy;  ///< the ids of the ears in the order they heard

/// Hears the horn while switched on, counting what it hears.
class Ear : public Component {
public:
    int id = 0;
    int heard = 0, lights = 0;

private:
    void OnCreate() override {
        // Subscribing once here is enough: the handler leaves at a disable and rejoins at the next
        // enable without another call to Listen.
        Listen(honked, &Ear::Honk);
        Listen(lit, [this] { ++lights; });
    }
    void Honk(int times) {
        heard += times;
        heardBy.push_back(id);
    }
};

/// Hears the horn even while switched off.
class Watchman : public Component {
public:
    int heard = 0;

private:
    void OnCreate() override {
        // The watchman notes every honk, on duty or not.
        ListenForLife(honked, &Watchman::Honk);
    }
    void Honk(int) { ++heard; }
};

/// Something with an event of its own, which may be destroyed before its listeners.
class Bell : public Component {
public:
    Event<> rung;
};

class BellRinger : public Component {
public:
    Ref<Bell> bell;
    int rings = 0;

private:
    void OnCreate() override {
        // The bell is passed along with its event so that the subscription can tell when the
        // event's owner is gone. The reference has to be filled before creation, which is why the
        // test sets it in the function given to Add.
        Listen(*bell, bell->rung, [this] { ++rings; });
    }
};

class Horn : public Single<Horn> {
public:
    int createdSeeing = 0;

private:
    // Records 1 if the instance already pointed here when OnCreate ran, otherwise 0.
    void OnCreate() override { createdSeeing = instance == this; }
};

class ListeningTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A handler left from an earlier test would upset the expected Count() values.
        honked.Clear();
        lit.Clear();
        heardBy.clear();
    }
};

TEST_F(ListeningTest, AListenerHearsOnlyWhileEnabledAndNeverTwiceAfterASecondEnable) {
    Object& car = NewObject("car");
    Ear& ear = car.Add<Ear>();
    honked(1);
    lit();
    EXPECT_EQ(ear.heard, 1);
    EXPECT_EQ(ear.lights, 1);

    ear.SetEnabled(false);
    honked(2);
    lit();
    EXPECT_EQ(ear.heard, 1);
    EXPECT_EQ(ear.lights, 1);

    // Two enables follow each other here, the component's and then its object's. One handler gives
    // 1 + 4 = 5; a doubled one would give 9.
    ear.SetEnabled(true);
    car.SetActive(false);
    car.SetActive(true);
    honked(4);
    lit();
    EXPECT_EQ(ear.heard, 5) << "a handler added at each enable and never taken out would count the 4 twice";
    EXPECT_EQ(ear.lights, 2);
    EXPECT_EQ(honked.Count(), 1);
}

TEST_F(ListeningTest, AListenerOnAnInactiveObjectJoinsAtItsFirstActivationAndLeavesWithIt) {
    Object& car = NewObject("car");
    car.SetActive(false);
    Ear& ear = car.Add<Ear>();
    honked(1);
    EXPECT_EQ(ear.heard, 0);
    car.SetActive(true);
    honked(3);
    EXPECT_EQ(ear.heard, 3);
    Destroy(car);
    // The component is still there until the frame ends, and its handler goes with it.
    Frames(1, 0.02);
    EXPECT_EQ(honked.Count(), 0);
    honked(1);  // must not reach the destroyed component
}

TEST_F(ListeningTest, ListenersAreCalledInTheOrderOfTheirLatestEnable) {
    Object& first = NewObject("first");
    Ear& a = first.Add<Ear>([](Ear& e) { e.id = 1; });
    Object& second = NewObject("second");
    second.Add<Ear>([](Ear& e) { e.id = 2; });
    honked(1);
    // Switching off and on moves the first ear to the back: the first honk adds 1, 2 and the
    // second adds 2, 1.
    a.SetEnabled(false);
    a.SetEnabled(true);
    honked(1);
    EXPECT_EQ(heardBy, (std::vector<int>{1, 2, 2, 1}));
}

TEST_F(ListeningTest, ALifelongListenerHearsWhileDisabledAndDiesWithItsOwner) {
    Object& post = NewObject("post");
    Watchman& watchman = post.Add<Watchman>();
    watchman.SetEnabled(false);
    // The three honks find the watchman disabled, then on an inactive object as well, then fully
    // on; all three count.
    honked(1);
    post.SetActive(false);
    honked(1);
    post.SetActive(true);
    watchman.SetEnabled(true);
    honked(1);
    EXPECT_EQ(watchman.heard, 3);
    Destroy(post);
    Frames(1, 0.02);
    EXPECT_EQ(honked.Count(), 0);
}

TEST_F(ListeningTest, AListenerToAnotherObjectsEventOutlivesThatObjectSafely) {
    Object& tower = NewObject("tower");
    Bell& bell = tower.Add<Bell>();
    Object& village = NewObject("village");
    BellRinger& ringer = village.Add<BellRinger>([&](BellRinger& r) { r.bell = bell; });
    bell.rung();
    EXPECT_EQ(ringer.rings, 1);
    Destroy(tower);
    Frames(1, 0.02);
    ringer.SetEnabled(false);  // would take the handler out of a freed event
    ringer.SetEnabled(true);
    EXPECT_EQ(ringer.rings, 1);
}

TEST_F(ListeningTest, TheOneOfAKindIsNamedFromItsCreationToItsDestruction) {
    EXPECT_FALSE(Horn::instance);
    Object& first = NewObject("first");
    Horn& horn = first.Add<Horn>();
    EXPECT_EQ(Horn::instance.Get(), &horn);
    EXPECT_EQ(horn.createdSeeing, 1) << "named before its own OnCreate";

    Object& second = NewObject("second");
    Horn& other = second.Add<Horn>();
    EXPECT_EQ(Horn::instance.Get(), &other) << "a later one takes over";
    // The end of the first horn may empty the instance only if it still points to that horn, and
    // by now it points to the other.
    Destroy(first);
    Frames(1, 0.02);
    EXPECT_EQ(Horn::instance.Get(), &other) << "the earlier one's end leaves the later one named";
    Destroy(second);
    Frames(1, 0.02);
    EXPECT_FALSE(Horn::instance);
}

TEST_F(ListeningTest, TheOneOfAKindOnAnInactiveObjectIsNamedOnlyOnceCreated) {
    Object& shelf = NewObject("shelf");
    shelf.SetActive(false);
    shelf.Add<Horn>();
    EXPECT_FALSE(Horn::instance);
    shelf.SetActive(true);
    EXPECT_TRUE(Horn::instance);
    Loop::Reset();
    EXPECT_FALSE(Horn::instance) << "nothing of a scene outlives the reset";
}

}  // namespace
