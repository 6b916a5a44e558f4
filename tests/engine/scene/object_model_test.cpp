/*
 * Checks the life of objects and components: the order of their steps, activation, delayed
 * destruction, lookups, templates and transforms. SetUp starts an empty scene, the tests build
 * small hierarchies in it and drive them with Loop::Frame or Frames. Recorder writes its steps to
 * a shared journal that is compared whole, so an extra or misplaced step fails as surely as a
 * missing one, while Counter only counts frames. Since creation steps may run as soon as a
 * component is added, settings they depend on are made in the function passed to Add.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Shared by all recorders, so it shows the order between components too. The tests clear it
// between phases to compare only the steps of the next one.
std::vector<std::string> journal;

/// Writes every step it receives into the journal, as "<name>.<step>".
class Recorder : public Component {
public:
    std::string label;
    bool disableSelfOnCreate = false;
    bool destroySelfOnEnable = false;

private:
    void Note(const char* step) { journal.push_back(label + "." + step); }
    void OnCreate() override {
        Note("create");
        // Noted before switching off, so that the journal has the creation ahead of whatever the
        // switch sets off.
        if (disableSelfOnCreate) Owner().SetActive(false);
    }
    void OnEnable() override {
        Note("enable");
        if (destroySelfOnEnable) Destroy(Owner());
    }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class Idle : public Component {};

// Its message has to turn up in the error log behind the component's type and the step's name.
class Thrower : public Component {
    void OnFrame() override { throw std::runtime_error("bad wheel"); }
};

class Counter : public Component {
public:
    int frames = 0;

private:
    void OnFrame() override { ++frames; }
};

class ObjectModelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
        // The scene is registered before it is started by name; its builder adds nothing, so the
        // objects come from the tests themselves.
        Scenes::Register("Test", [](Scene&) {});
        Scenes::Start("Test");
    }
};

}  // namespace

TEST_F(ObjectModelTest, StepsRunInHierarchyThenComponentOrder) {
    Resources::RegisterTemplate("test/rig", [](Object& root) {
        Object& child = NewObject("child", &root);
        child.Add<Recorder>([](Recorder& r) { r.label = "child"; });
        // Added to the root after its child was made: hierarchy order still puts the root first.
        root.Add<Recorder>([](Recorder& r) { r.label = "rootA"; });
        root.Add<Recorder>([](Recorder& r) { r.label = "rootB"; });
    });
    Instantiate("test/rig");
    // Creation waits for the whole builder; then hierarchy order, creation and enabling per component.
    EXPECT_EQ(journal, (std::vector<std::string>{"rootA.create", "rootA.enable", "rootB.create", "rootB.enable",
                                                 "child.create", "child.enable"}));
    journal.clear();
    // The frame goes through the components once per step, not through the steps once per
    // component: every start comes before the first frame step, and every frame step before the
    // first late one.
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"rootA.start", "rootB.start", "child.start", "rootA.frame", "rootB.frame",
                                        "child.frame", "rootA.late", "rootB.late", "child.late"}));
}

TEST_F(ObjectModelTest, InactiveObjectsWaitForTheirFirstActivation) {
    Object& parent = NewObject("parent");
    parent.SetActive(false);
    Object& child = NewObject("child", &parent);
    child.Add<Recorder>([](Recorder& r) { r.label = "c"; });
    EXPECT_TRUE(journal.empty());
    // The recorder sits on the child, yet it is the parent's activation that creates it. Later the
    // parent's switch disables it again while the child's own flag stays on, so ActiveSelf and
    // ActiveInHierarchy differ.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.disable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(ObjectModelTest, AnObjectMaySwitchItselfOffOrDestroyItselfWhileStarting) {
    Object& shy = NewObject("shy");
    shy.Add<Recorder>([](Recorder& r) {
        r.label = "shy";
        r.disableSelfOnCreate = true;
    });
    // Switched off during creation, it is never enabled, and so it gets no disable either.
    EXPECT_EQ(journal, (std::vector<std::string>{"shy.create"}));
    EXPECT_FALSE(shy.ActiveInHierarchy());

    journal.clear();
    Object& doomed = NewObject("doomed");
    Ref<Object> doomedRef = doomed;
    doomed.Add<Recorder>([](Recorder& r) {
        r.label = "doomed";
        r.destroySelfOnEnable = true;
    });
    // The frame ends the object's life: it was enabled, so a disable comes before the destroy, but
    // it gets no start or frame step though a frame runs.
    Loop::Frame(1.0 / 60);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"doomed.create", "doomed.enable", "doomed.disable", "doomed.destroy"}));
}

TEST_F(ObjectModelTest, RefGoesEmptyAtTheEndOfTheFrameAndFollowingItThrows) {
    Object& car = NewObject("car");
    Object& door = NewObject("door", &car);
    Counter& counter = door.Add<Counter>();
    Ref<Object> carRef = car;
    Ref<Object> doorRef = door;
    Ref<Counter> counterRef = counter;
    // An Object is a Transform too, so a reference may be taken to the base type; it has to go
    // empty together with the one it was made from.
    Ref<Transform> asTransform = doorRef;

    Destroy(car);
    EXPECT_TRUE(carRef) << "destruction waits for the end of the frame";
    Loop::Frame(1.0 / 60);
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(doorRef) << "children go along";
    EXPECT_FALSE(counterRef);
    EXPECT_FALSE(asTransform);
    // Get() gives null for an empty reference and can be tested, whereas the arrow throws
    // EmptyRef.
    EXPECT_EQ(counterRef.Get(), nullptr);
    EXPECT_THROW(counterRef->frames++, EmptyRef);

    // A new object in the freed slot does not revive an old reference.
    Object& replacement = NewObject("replacement");
    EXPECT_FALSE(carRef);
    EXPECT_TRUE(Ref<Object>(replacement));
}

TEST_F(ObjectModelTest, AChildTakenOutOfADyingParentBeforeTheFrameEndsLivesOn) {
    Object& car = NewObject("car");
    Object& camera = NewObject("camera", &car);
    Counter& running = camera.Add<Counter>();
    Object& seat = NewObject("seat", &camera);
    Object& wrecked = NewObject("wrecked", &camera);
    Ref<Object> carRef = car, cameraRef = camera, seatRef = seat, wreckedRef = wrecked;
    Destroy(car);
    Destroy(wrecked);  // destroyed in its own right: it goes whoever its parent is
    // Leaving the car before the frame ends takes the camera out of the car's destruction. The
    // seat below it is spared as well, but not the wrecked object, which was destroyed by a call
    // of its own.
    camera.SetParent(nullptr);
    EXPECT_FALSE(camera.Destroying());
    Loop::Frame(1.0 / 60);
    EXPECT_FALSE(carRef);
    ASSERT_TRUE(cameraRef);
    EXPECT_TRUE(seatRef) << "what it carries comes along";
    EXPECT_FALSE(wreckedRef);
    EXPECT_EQ(FindByName("camera"), &camera) << "a spared object is a live one";
    // The count so far is taken first, so the check is that exactly one more frame step arrives
    // after the rescue.
    int before = running.frames;
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(running.frames, before + 1);
}

TEST_F(ObjectModelTest, AThrowingComponentIsLoggedAndTheRestRuns) {
    // One error for each of the three frames: a component that throws is logged and called again
    // in the next frame, not switched off.
    testing_support::ExpectErrors(3);
    NewObject("bad").Add<Thrower>();
    Counter& good = NewObject("good").Add<Counter>();
    Frames(3, 1.0 / 60);
    EXPECT_EQ(good.frames, 3);
    ASSERT_EQ(testing_support::ErrorLines().size(), 3u);
    EXPECT_NE(testing_support::ErrorLines()[0].find("Thrower.OnFrame: bad wheel"), std::string::npos);
}

TEST_F(ObjectModelTest, ReparentingKeepsTheWorldPoseByDefault) {
    Object& a = NewObject("a");
    a.SetPosition({10, 0, 0});
    a.SetEulerAngles({0, 90, 0});
    Object& b = NewObject("b");
    b.SetPosition({10, 0, 5});
    b.SetParent(&a);
    // The world offset from a to b is (0, 0, 5). World +z is a's local -x, so the same place reads
    // as -5 on the local x axis.
    EXPECT_NEAR(b.Position().z, 5, 1e-5);
    EXPECT_NEAR(b.LocalPosition().x, -5, 1e-5) << "a turned 90 degrees right: its +x is world -z";
    // Passing false keeps the local numbers instead, so the local x of -5 now becomes the world x.
    b.SetParent(nullptr, false);
    EXPECT_NEAR(b.Position().x, -5, 1e-5);
    EXPECT_EQ(a.Find("b"), nullptr);
}

TEST_F(ObjectModelTest, ANewChildStartsAtItsParentsPose) {
    Object& car = NewObject("car");
    car.SetPosition({3, 0, 5});
    car.SetEulerAngles({0, 90, 0});
    Object& wheel = NewObject("wheel", &car);
    Object& tyre = NewObject("tyre", &wheel);
    EXPECT_NEAR(glm::distance(tyre.Position(), Vec3(3, 0, 5)), 0, 1e-5);
    // Moving the wheel carries the tyre along: one unit along the car's forward turns (3, 0, 5)
    // into (4, 0, 5).
    wheel.SetLocalPosition({0, 0, 1});
    EXPECT_NEAR(glm::distance(tyre.Position(), Vec3(4, 0, 5)), 0, 1e-5) << "the car's forward is world +x";
}

TEST_F(ObjectModelTest, FindWalksAPathOfNames) {
    Object& car = NewObject("car");
    Object& wheels = NewObject("Wheel Colliders", &car);
    Object& front = NewObject("Wheel_FL", &wheels);
    EXPECT_EQ(car.Find("Wheel Colliders/Wheel_FL"), &front);
    // A bare name is looked for among the direct children only; a grandchild needs the whole path.
    EXPECT_EQ(car.Find("Wheel_FL"), nullptr);
    EXPECT_EQ(front.GetInParent<Counter>(), nullptr);
    car.Add<Counter>();
    EXPECT_NE(front.GetInParent<Counter>(), nullptr);
}

TEST_F(ObjectModelTest, ObjectsAreFoundByTagAndNameWhileActive) {
    Object& car = NewObject("car");
    car.tag = "Player";
    Object& door = NewObject("door_FL", &car);
    EXPECT_EQ(FindWithTag("Player"), &car);
    EXPECT_EQ(FindByName("door_FL"), &door);
    // The door's own flag is still on, but an inactive parent hides it from the lookup too.
    car.SetActive(false);
    EXPECT_EQ(FindWithTag("Player"), nullptr);
    EXPECT_EQ(FindByName("door_FL"), nullptr);
}

TEST_F(ObjectModelTest, AllActiveObjectsOfATagAreFoundInHierarchyOrder) {
    Object& first = NewObject("bot 1");
    Object& off = NewObject("bot 2");
    Object& holder = NewObject("holder");
    Object& nested = NewObject("bot 3", &holder);
    for (Object* each : {&first, &off, &nested}) each->tag = "Bot";
    off.SetActive(false);
    // The second bot is left out as inactive, and the third is found although it lies under a
    // holder without the tag.
    EXPECT_EQ(FindAllWithTag("Bot"), (std::vector<Object*>{&first, &nested}));
    EXPECT_TRUE(FindAllWithTag("Nobody").empty());
}

TEST_F(ObjectModelTest, ComponentsThatOverrideNoStepAreNotCalledPerFrame) {
    // A hundred components without steps come before the counter, which must still get exactly one
    // call per frame.
    for (int i = 0; i < 100; ++i) NewObject("idle").Add<Idle>();
    Counter& counter = NewObject("busy").Add<Counter>();
    Frames(2, 1.0 / 60);
    EXPECT_EQ(counter.frames, 2);
}

TEST_F(ObjectModelTest, TemplatesAreClonedFromWhatTheyWereMadeFrom) {
    Resources::RegisterTemplate("gameplay/box", [](Object& root) {
        root.SetLocalScale({2, 2, 2});
        NewObject("lid", &root);
    });
    Object* first = Instantiate("gameplay/box");
    ASSERT_NE(first, nullptr);
    first->SetLocalScale({5, 5, 5});
    // Cloning runs the template's builder again rather than copying the object's present state, so
    // the scale is 2 and not the 5 set just above. The name is the last part of the template's
    // path.
    Object* copy = Instantiate(*first);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "box");
    EXPECT_EQ(copy->LocalScale().x, 2) << "a copy is made from the template";
    EXPECT_NE(copy->Find("lid"), nullptr);

    // Each of the next two calls logs one error and returns null: the first names no registered
    // template, the second gives an object that was not made from one.
    testing_support::ExpectErrors(2);
    EXPECT_EQ(Instantiate("gameplay/missing"), nullptr);
    EXPECT_EQ(Instantiate(NewObject("plain")), nullptr);
}

TEST_F(ObjectModelTest, LayersOutsideTheRangeAreRefused) {
    testing_support::ExpectErrors(1);
    Object& object = NewObject("o");
    object.SetLayer(26);
    // Refused with an error, and the layer set before stays in place.
    object.SetLayer(32);
    EXPECT_EQ(object.Layer(), 26);
}

TEST_F(ObjectModelTest, ALookupFollowsComponentsAddedAndDestroyed) {
    Object& object = NewObject("o");
    EXPECT_EQ(object.Get<Counter>(), nullptr);
    Counter& first = object.Add<Counter>();
    EXPECT_EQ(object.Get<Counter>(), &first) << "an added component is found after a lookup that found none";
    EXPECT_EQ(object.Get<Component>(), &first) << "a base class finds it too";
    Counter& second = object.Add<Counter>();
    // Both counters are still on the object here, so the lookup has to step over the marked one to
    // reach the second. It is asked again after the frame, when the first is really gone.
    Destroy(first);
    EXPECT_EQ(object.Get<Counter>(), &second) << "a component marked for destruction is passed over at once";
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(object.Get<Counter>(), &second);
    Destroy(second);
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(object.Get<Counter>(), nullptr);
}

TEST_F(ObjectModelTest, ASwitchedOffComponentOrObjectMissesTheStepsUntilSwitchedOnAgain) {
    Object& parent = NewObject("parent");
    Counter& counter = NewObject("child", &parent).Add<Counter>();
    Frames(1, 1.0 / 60);
    parent.SetActive(false);
    Frames(2, 1.0 / 60);
    parent.SetActive(true);
    counter.SetEnabled(false);
    Frames(2, 1.0 / 60);
    counter.SetEnabled(true);
    Frames(3, 1.0 / 60);
    // One frame before the switching, none in the two with the parent off, none in the two with
    // the component off, then three: 1 + 0 + 0 + 3 = 4.
    EXPECT_EQ(counter.frames, 4);
}

TEST_F(ObjectModelTest, APositionAskedAloneIsTheOneTheWholePoseGivesToTheBit) {
    Object& root = NewObject("root");
    Object& middle = NewObject("middle", &root);
    Object& leaf = NewObject("leaf", &middle);
    // Uneven scale and turns at several levels make the order of the arithmetic matter, so a
    // shortcut that computes in another way would show in the last bits.
    middle.SetLocalScale({1.5f, 0.75f, 2});
    middle.SetLocalEulerAngles({10, 33, -7});
    leaf.SetLocalPosition({0.3f, -1.7f, 2.9f});
    leaf.SetLocalEulerAngles({-41, 5, 90});
    for (int move = 0; move < 20; ++move) {
        root.SetPose({move * 0.37f, -1.1f, 3.3f * static_cast<float>(move)},
                     FromEuler({move * 11.0f, move * -7.0f, move * 3.0f}));
        Vec3 alone = leaf.Position();
        // The fourth column of the matrix holds the translation.
        Vec3 whole = Vec3(leaf.LocalToWorld()[3]);
        // The bytes are compared, which is stricter than ==: even 0 and -0 would count as
        // different.
        EXPECT_EQ(std::memcmp(&alone, &whole, sizeof(Vec3)), 0) << "move " << move;
    }
}

TEST_F(ObjectModelTest, MovesReachWatchedPiecesUnderPiecesNobodyHasRead) {
    Object& car = NewObject("car");
    Object& body = NewObject("body", &car);  // drawn: nobody reads it between moves
    Object& door = NewObject("door", &body);
    Object& handle = NewObject("handle", &door);
    door.Watch();
    std::vector<Transform*> changed;
    // Takes away what building the hierarchy has left behind, so that the loop sees only its own
    // moves.
    Transform::TakeChangedWatched(changed);
    for (int move = 1; move <= 3; ++move) {
        uint64_t before = door.Stamp();
        car.SetPosition({static_cast<float>(move), 0, 0});
        Transform::TakeChangedWatched(changed);
        EXPECT_NE(door.Stamp(), before) << "move " << move;
        // Only the watched door is listed, not the car that moved nor the handle below. The vector
        // holds just the latest take; if takes piled up, the second move would already show the
        // door twice.
        EXPECT_EQ(changed, std::vector<Transform*>{&door}) << "move " << move;
    }
    EXPECT_NEAR(handle.Position().x, 3, 1e-6) << "the unread pieces follow the last move";

    // Taken to another car, the door is heard of there, and no longer here.
    Object& other = NewObject("other");
    door.SetParent(&other);
    // Changing the parent may itself count as a change, so it is taken away before the old car
    // moves.
    Transform::TakeChangedWatched(changed);
    car.SetPosition({9, 0, 0});
    Transform::TakeChangedWatched(changed);
    EXPECT_TRUE(changed.empty());
    other.SetPosition({0, 4, 0});
    Transform::TakeChangedWatched(changed);
    EXPECT_EQ(changed, std::vector<Transform*>{&door});
    door.Unwatch();
}

TEST_F(ObjectModelTest, APositionInAnAncestorsFrameIsTheWorldsOneWithoutItsRounding) {
    Object& car = NewObject("car");
    Object& part = NewObject("part", &car);
    Object& wrapper = NewObject("wrapper", &part);
    Object& node = NewObject("node", &wrapper);
    part.SetLocalPose({0.2f, 0.5f, -0.1f}, FromEuler({0, 12, 0}));
    wrapper.SetLocalPose({0.01f, -0.02f, 0.03f}, FromEuler({5, -20, 30}));
    wrapper.SetLocalScale({1, 2, 0.5f});
    node.SetLocalPosition({0.7f, 0.3f, 1.1f});
    const Vec3 inPart = node.PositionIn(part);
    EXPECT_LT(glm::distance(inPart, part.InverseTransformPoint(node.Position())), 1e-6f) << "near the origin";
    // For the direct parent the answer is the local position itself, so exact equality is asked
    // for.
    EXPECT_EQ(node.PositionIn(wrapper), node.LocalPosition());
    Object& elsewhere = NewObject("elsewhere");
    elsewhere.SetPose({3, 1, 2}, FromEuler({0, 90, 0}));
    EXPECT_LT(glm::distance(node.PositionIn(elsewhere), elsewhere.InverseTransformPoint(node.Position())), 1e-6f)
        << "an object that is not above it is reached through the world";
    node.SetPositionIn(elsewhere, {1, 1, 1});
    EXPECT_LT(glm::distance(elsewhere.InverseTransformPoint(node.Position()), Vec3(1, 1, 1)), 1e-5f);
    node.SetLocalPosition({0.7f, 0.3f, 1.1f});

    // A kilometre and a half out, a node put back where it is through the world ends up elsewhere; in the part's
    // frame it stays exactly where it was, whichever way the car is turned.
    int moved = 0;
    for (int pose = 0; pose < 50; ++pose) {
        // At x of about 1500 neighbouring floats lie about 0.00012 apart, far more than the
        // 0.000001 allowed below, so a trip through world coordinates cannot hold that bound
        // reliably.
        car.SetPose({1500 + pose * 3.7f, 0.3f, -1200 - pose * 1.3f}, FromEuler({0, pose * 7.3f, pose * 0.2f}));
        const Vec3 before = node.LocalPosition();
        node.SetPositionIn(part, node.PositionIn(part));
        EXPECT_LT(glm::distance(node.LocalPosition(), before), 1e-6f) << "pose " << pose;
        node.SetPosition(node.Position());
        moved += node.LocalPosition() != before;
        // Puts the exact value back, so that the rounding of one pose is not carried into the
        // next.
        node.SetLocalPosition(before);
    }
    // The world trip has to shift the node in more than half of the 50 poses; otherwise the
    // exactness checked in the loop would prove little.
    EXPECT_GT(moved, 25) << "the trip through the world rounds";
}
