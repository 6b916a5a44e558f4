// The game's asynchronous scene switch: its pass through the transition scene and the progress it reports.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "framework/framework_test.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/shell/boot/scene_loader_service.h"

namespace {

// Starts each test on Menu with a running service, then steps frames while recording what the
// service reports. The lists progress and scenes grow together, so equal indexes mean the same
// frame. The transition scene is deliberately absent from SetUp: tests that want it register it
// themselves, and the last one depends on its absence.
class SceneLoaderServiceTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        for (const char* name : {"Menu", "Map", "Overlay"}) engine::Scenes::Register(name, [](engine::Scene&) {});
        engine::Scenes::Load("Menu");
        engine::Object& host = engine::NewObject("context");
        // A single load replaces the active scene. The host has to outlive that, or the service
        // pointer would dangle halfway through the load.
        engine::KeepAcrossScenes(host);
        service = &host.Add<SceneLoaderService>();
    }
    void TearDown() override {
        // The switch is static, so a test that turns it off would change the ones after it.
        // TearDown puts it back even when an ASSERT ended the test early.
        SceneLoaderService::UseTransitionScene = true;
        FrameworkTest::TearDown();
    }
    /// Runs frames until the load ends, noting the progress and the active scene at each.
    void RunLoad() {
        // The cap of sixty frames keeps a load that never ends from hanging the run; the checks
        // that follow then fail instead. Samples are taken after each frame, so the state before
        // the first frame is not in the lists.
        for (int frame = 0; frame < 60 && service->IsLoading(); ++frame) {
            Frames(1, 1.0 / 60);
            progress.push_back(service->Progress());
            scenes.push_back(engine::Scenes::Active().Name());
        }
    }
    bool Visited(const std::string& scene) const {
        for (const std::string& seen : scenes)
            if (seen == scene) return true;
        return false;
    }
    SceneLoaderService* service = nullptr;
    std::vector<float> progress;
    std::vector<std::string> scenes;
};

TEST(SceneLoaderServiceProgress, TheTargetCoversWhatTheTransitionLeavesOfTheBar) {
    EXPECT_FLOAT_EQ(SceneLoaderService::TargetProgress(0.2f, 0.45f), 0.6f);
    EXPECT_FLOAT_EQ(SceneLoaderService::TargetProgress(0, 0.45f), 0.5f);
    EXPECT_FLOAT_EQ(SceneLoaderService::TargetProgress(0.2f, 0.9f), 1);
    EXPECT_FLOAT_EQ(SceneLoaderService::TargetProgress(0.2f, 0), 0.2f);
}

TEST_F(SceneLoaderServiceTest, ASingleLoadPassesThroughTheTransitionSceneAndCallsBackOnTheActiveTarget) {
    engine::Scenes::Register(SceneLoaderService::TRANSITION_SCENE_NAME, [](engine::Scene&) {});
    std::string activeAtCallback;
    // The name is read inside the callback, so a call made too early would record Menu or the
    // transition scene.
    service->LoadSceneAsync("Map", [&] { activeAtCallback = engine::Scenes::Active().Name(); });
    EXPECT_TRUE(service->IsLoading());
    EXPECT_EQ(service->Progress(), 0);
    RunLoad();
    EXPECT_FALSE(service->IsLoading());
    EXPECT_EQ(service->Progress(), 1);
    EXPECT_EQ(activeAtCallback, "Map") << "called back once the target is active";
    EXPECT_TRUE(Visited(SceneLoaderService::TRANSITION_SCENE_NAME));
    // The load has two legs, and the bar must not fall back where the target's leg takes over from
    // the transition's.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "frame " << i;
    bool heldAtTheTransitionsShare = false;
    // Exact equality is meant: the bar has to rest on the share itself in at least one sampled
    // frame, not just pass it.
    for (float value : progress) heldAtTheTransitionsShare |= value == SceneLoaderService::TRANSITION_PROGRESS_SHARE;
    EXPECT_TRUE(heldAtTheTransitionsShare);
}

TEST_F(SceneLoaderServiceTest, AMapBuiltInStagesFillsTheLoadingBarStageByStage) {
    engine::Scenes::Register(SceneLoaderService::TRANSITION_SCENE_NAME, [](engine::Scene&) {});
    engine::Scenes::RegisterStaged("Big map", [](engine::Scene&) -> engine::Routine {
        co_await engine::Scenes::Stage(0.25f);
        co_await engine::Scenes::Stage(0.5f);
        co_await engine::Scenes::Stage(0.75f);
    });
    std::vector<float> bar;  // what the loading screen's indicators are told
    // With a null owner, the address of bar is what Remove uses to find this handler. The event is
    // static and the lambda holds bar by reference, so the handler has to go before bar does.
    // Removing it ahead of the first ASSERT means an early return cannot leave it behind.
    framework::SceneLoaderBase::OnLoadProgressChange.Add(static_cast<engine::Tracked*>(nullptr), &bar,
                                                         [&](float shown) { bar.push_back(shown); });
    service->LoadSceneAsync("Big map", {});
    RunLoad();
    framework::SceneLoaderBase::OnLoadProgressChange.Remove(static_cast<engine::Tracked*>(nullptr), &bar);
    EXPECT_EQ(engine::Scenes::Active().Name(), "Big map");
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), 0) << "the bar starts empty";
    EXPECT_EQ(bar.back(), 1);
    for (size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]) << "report " << i;
    // After the transition's fifth, each stage's share of the rest: 0.2 + 0.8 x 0.25, 0.5, 0.75.
    for (float stage : {0.4f, 0.6f, 0.8f}) {
        bool seen = false;
        // A float sum such as 0.2 + 0.8 x 0.25 need not equal 0.4f exactly, hence the tolerance.
        for (float shown : bar) seen |= std::abs(shown - stage) < 1e-5f;
        EXPECT_TRUE(seen) << "the bar stands at " << stage << " for a frame";
    }
}

TEST_F(SceneLoaderServiceTest, AdditiveLoadsTheTransitionSceneItselfAndTheSwitchOffGoStraightToTheTarget) {
    engine::Scenes::Register(SceneLoaderService::TRANSITION_SCENE_NAME, [](engine::Scene&) {});
    // The transition scene is registered, so its absence cannot be what answers false. Load mode,
    // target and switch are each tried with the other two in favour of the transition.
    EXPECT_FALSE(SceneLoaderService::ShouldUseTransition("Overlay", engine::LoadMode::Additive));
    EXPECT_FALSE(
        SceneLoaderService::ShouldUseTransition(SceneLoaderService::TRANSITION_SCENE_NAME, engine::LoadMode::Single));
    EXPECT_TRUE(SceneLoaderService::ShouldUseTransition("Map", engine::LoadMode::Single));
    SceneLoaderService::UseTransitionScene = false;
    EXPECT_FALSE(SceneLoaderService::ShouldUseTransition("Map", engine::LoadMode::Single));
    service->LoadSceneAsync("Map", {});
    RunLoad();
    EXPECT_FALSE(Visited(SceneLoaderService::TRANSITION_SCENE_NAME));
    EXPECT_EQ(engine::Scenes::Active().Name(), "Map");
    ASSERT_FALSE(progress.empty());
    // Had the transition's share been counted as filled, the first sample could not lie below it.
    EXPECT_LT(progress.front(), SceneLoaderService::TRANSITION_PROGRESS_SHARE) << "the target starts the bar at 0";
}

TEST_F(SceneLoaderServiceTest, WithoutTheTransitionSceneItWarnsAndLoadsDirectly) {
    // The decision itself logs the warning, and one call gives exactly one line. The count is an
    // ASSERT because the next check indexes the list.
    EXPECT_FALSE(SceneLoaderService::ShouldUseTransition("Map", engine::LoadMode::Single));
    ASSERT_EQ(testing_support::WarningLines().size(), 1u);
    EXPECT_NE(testing_support::WarningLines()[0].find("Transition scene 'Empty' is not in build settings, loading"),
              std::string::npos);
}

}  // namespace
