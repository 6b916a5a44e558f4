/*
 * Checks how scenes are started, loaded, built in stages, unloaded and forgotten, with the tests
 * themselves advancing the frames. Scene builds make objects that carry a marker, whose hooks
 * append to one shared list; staged builds write lines of their own into the same list. Tests
 * compare that list with an expected one, so the order of building, creating and destroying is
 * part of what they check. The fixture empties the list and registers three scenes before each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
std::vector<std::string> seen;

// The create line asks for the active scene while the hook runs, so it proves that the new scene
// was already active when its objects came on.
class Marker : public Component {
    void OnCreate() override { seen.push_back("create " + Owner().name + " in " + Scenes::Active().Name()); }
    void OnDestroy() override { seen.push_back("destroy " + Owner().name); }
};

class ScenesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        seen.clear();
        // The order of registration matters: indices count from 0, so "MainMenu" is at 1, which a
        // later test asks for.
        Scenes::Register("InitScene", [](Scene&) { NewObject("boot").Add<Marker>(); });
        Scenes::Register("MainMenu", [](Scene&) { NewObject("menu").Add<Marker>(); });
        Scenes::Register("Garage", [](Scene&) { NewObject("garage").Add<Marker>(); });
    }
};
}  // namespace

TEST_F(ScenesTest, HooksRunOnceBeforeTheFirstSceneWithItsNameActive) {
    std::string activeDuringHook;
    // A count cannot be -1, so a hook that never ran cannot pass for one that found no objects.
    int objectsDuringHook = -1;
    Hooks::BeforeFirstScene([&] {
        activeDuringHook = Scenes::Active().Name();
        objectsDuringHook = static_cast<int>(Scenes::Active().Roots().size());
    });
    ASSERT_TRUE(Scenes::Start("MainMenu"));
    EXPECT_EQ(activeDuringHook, "MainMenu");
    EXPECT_EQ(objectsDuringHook, 0);
    EXPECT_EQ(seen, std::vector<std::string>{"create menu in MainMenu"});
}

TEST_F(ScenesTest, ASingleLoadReplacesTheSceneAndKeepsPersistentObjects) {
    Scenes::Start("InitScene");
    Object& service = NewObject("ServiceContainer");
    KeepAcrossScenes(service);
    Ref<Object> kept = service;
    std::vector<std::string> changes;
    // The handler has no owner object; the address of `changes` is the key that `Remove` needs at
    // the end. The event outlives this test, and a handler left on it would write to a vector that
    // is gone.
    Scenes::OnActiveChanged.Add(static_cast<Tracked*>(nullptr), &changes,
                                [&](Scene* from, Scene* to) { changes.push_back(from->Name() + ">" + to->Name()); });
    ASSERT_TRUE(Scenes::Load("MainMenu"));
    EXPECT_EQ(Scenes::Active().Name(), "MainMenu");
    Loop::Frame(0.01);
    EXPECT_TRUE(kept);
    EXPECT_EQ(seen, (std::vector<std::string>{"create boot in InitScene", "create menu in MainMenu", "destroy boot"}));
    EXPECT_EQ(changes, std::vector<std::string>{"InitScene>MainMenu"});
    EXPECT_EQ(Scenes::Find("InitScene"), nullptr);
    Scenes::OnActiveChanged.Remove(static_cast<Tracked*>(nullptr), &changes);
}

TEST_F(ScenesTest, AdditiveAndAsynchronousLoads) {
    Scenes::Start("MainMenu");
    ASSERT_TRUE(Scenes::Load("Garage", LoadMode::Additive));
    EXPECT_EQ(Scenes::Active().Name(), "MainMenu");
    EXPECT_EQ(Scenes::Loaded().size(), 2u);

    Operation load = Scenes::LoadAsync("InitScene");
    EXPECT_FALSE(load->done);
    // The load moves on with the frames: the first brings it to 0.9, the second activates the
    // scene, and after the third the scenes it replaced are no longer listed as loaded.
    Loop::Frame(0.01);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    Loop::Frame(0.01);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(Scenes::Active().Name(), "InitScene");
    Loop::Frame(0.01);
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
}

namespace {
// Three stages, a marker made in each; the second stage's work is logged so that a test can see when it ran.
Routine BuildInStages(Scene&, bool failInTheMiddle) {
    NewObject("first").Add<Marker>();
    seen.push_back("built first");
    // The stated part is scaled to the 0.9 that a load reaches before activation: 0.25 is reported
    // as 0.225.
    co_await Scenes::Stage(0.25f);
    // Thrown after the first wait, so the first object exists by then and the second is never
    // made.
    if (failInTheMiddle) throw std::runtime_error("the ground would not generate");
    NewObject("second").Add<Marker>();
    seen.push_back("built second");
    co_await Scenes::Stage(0.75f);
    NewObject("third").Add<Marker>();
    seen.push_back("built third");
}
}  // namespace

TEST_F(ScenesTest, AStagedBuildRunsAStageAFrameWithItsProgressAndComesOnWhenAllowed) {
    Scenes::RegisterStaged("Map", [](Scene& scene) { return BuildInStages(scene, false); });
    Scenes::Start("MainMenu");
    Operation load = Scenes::LoadAsync("Map");
    load->allowActivation = false;
    std::vector<float> progress;
    // Three stages take three frames; the two further ones show that a held load neither moves on
    // nor runs a create hook.
    for (int frame = 0; frame < 5; ++frame) {
        Loop::Frame(0.01);
        progress.push_back(load->progress);
    }
    // Stage one (0.25 said), stage two (0.75 said), the last stage, then held, built and off.
    EXPECT_EQ(progress, (std::vector<float>{0.9f * 0.25f, 0.9f * 0.75f, 0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(seen, (std::vector<std::string>{"create menu in MainMenu", "built first", "destroy menu", "built second",
                                              "built third"}))
        << "the old scene goes when the build begins; nothing built comes on before the load is allowed";
    EXPECT_EQ(Scenes::Active().Name(), "Map");
    load->allowActivation = true;
    Loop::Frame(0.01);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(seen.back(), "create third in Map");
    // Five lines from before, and three create lines for the objects that were waiting.
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(ScenesTest, AStagedBuildLoadedAtOnceRunsWholeAndOneThatFailsComesOnWithWhatItBuilt) {
    Scenes::RegisterStaged("Map", [](Scene& scene) { return BuildInStages(scene, false); });
    Scenes::RegisterStaged("Broken map", [](Scene& scene) { return BuildInStages(scene, true); });
    Scenes::Start("Map");
    EXPECT_EQ(seen, (std::vector<std::string>{"built first", "built second", "built third", "create first in Map",
                                              "create second in Map", "create third in Map"}));
    seen.clear();
    testing_support::ExpectErrors(1);
    Operation load = Scenes::LoadAsync("Broken map");
    // The frame limit keeps a load that never finishes from hanging the test.
    for (int frame = 0; frame < 4 && !load->done; ++frame) Loop::Frame(0.01);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(Scenes::Active().Name(), "Broken map");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "create first in Broken map"), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "built second"), seen.end());
    EXPECT_NE(testing_support::ErrorLines().at(0).find("the ground would not generate"), std::string::npos);
}

TEST_F(ScenesTest, UnknownScenesAreRefused) {
    testing_support::ExpectErrors(3);
    EXPECT_FALSE(Scenes::Start("Nowhere"));
    EXPECT_FALSE(Scenes::Load("Nowhere"));
    // A refused load gives an operation that is already done, so whoever waits on it is not held
    // up.
    EXPECT_TRUE(IsDone(Scenes::LoadAsync("Nowhere")));
    EXPECT_EQ(Scenes::NameAt(1), "MainMenu");
    EXPECT_EQ(Scenes::NameAt(7), "");
}

TEST_F(ScenesTest, ClearingTheRegistryStartsBuildIndicesAfresh) {
    Scenes::ClearRegistry();
    EXPECT_EQ(Scenes::Count(), 0);
    EXPECT_FALSE(Scenes::Exists("MainMenu"));
    Scenes::Register("Garage", [](Scene&) {});
    EXPECT_EQ(Scenes::NameAt(0), "Garage");
}

TEST_F(ScenesTest, AnEmptySceneHoldsNewObjectsUntilTheNextLoad) {
    Scenes::Load("MainMenu");
    Scene& empty = Scenes::CreateEmpty("None");
    // The handle can still be asked after the scene is destroyed; `empty` itself may be used only
    // up to the frame that ends it.
    Ref<Scene> held = empty;
    EXPECT_TRUE(empty.Loaded());
    EXPECT_EQ(empty.BuildIndex(), -2);
    Scenes::SetActive(empty);
    Operation unload = Scenes::UnloadAsync(*Scenes::Find("MainMenu"));
    Frames(2, 0.02);
    EXPECT_TRUE(IsDone(unload));
    Object& standing = NewObject("standing");
    EXPECT_EQ(standing.OwnerScene(), &empty);
    Ref<Object> stood = standing;
    Scenes::Load("Garage");
    EXPECT_FALSE(empty.Loaded());
    Frames(1, 0.02);
    EXPECT_FALSE(stood);
    EXPECT_FALSE(held) << "the empty scene goes once its objects have";
    EXPECT_EQ(Scenes::Active().Name(), "Garage");
}

TEST_F(ScenesTest, ScenesThatWentAreForgottenSoThatSceneChangesPileNothingUp) {
    constexpr double kFrame = 0.1;       // s
    constexpr int kFramesToForget = 60;  // longer than a finished operation stays readable
    // As a switch through an empty scene does it: stand in the empty one while the old one goes, then load.
    auto change = [&](const char* target) {
        // Taken before the switch below, since `Active` then answers with the empty scene.
        Scene& left = Scenes::Active();
        Scenes::SetActive(Scenes::CreateEmpty("None"));
        Operation unload = Scenes::UnloadAsync(left);
        while (!IsDone(unload)) Loop::Frame(kFrame);
        Scenes::Load(target);
        for (int frame = 0; frame < kFramesToForget; ++frame) Loop::Frame(kFrame);
    };
    Scenes::Start("MainMenu");
    change("Garage");
    change("MainMenu");
    // Counted after one full round, so whatever the first changes set up for good is already in
    // it. One object left behind per change would show as ten more after the five rounds.
    const size_t settled = Tracked::LiveCount();
    Ref<Scene> first = Scenes::Active();
    for (int round = 0; round < 5; ++round) {
        change("Garage");
        change("MainMenu");
    }
    EXPECT_EQ(Tracked::LiveCount(), settled);
    EXPECT_FALSE(first) << "a scene that went reads as gone";
    EXPECT_EQ(Scenes::Active().Name(), "MainMenu");
}
