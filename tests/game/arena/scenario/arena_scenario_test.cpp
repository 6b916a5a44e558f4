// An arena level of the scenario run: the pyramids of parked bots, the spawner that tops the arena up to its live
// count and brings bots back, the count of destroyed cars that completes the level once, and the HUD bar.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/framework_test.h"
#include "game/arena/scenario/arena_scenario_entry_point.h"
#include "game/arena/scenario/arena_scenario_views.h"
#include "game/arena/scenario/car_spawner.h"
#include "game/arena/scenario/cars_pyramid.h"
#include "game/arena/spawn/spawn_point.h"
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/death/bot_manager.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/save/player_progress_service.h"
#include "packages/drive/car_controller.h"

namespace {

using engine::Object;
using engine::Vec3;

// The floor has a layer of its own so the spawner can ignore it when it tests whether a place is
// free; the places lie only 5 cm above it.
constexpr int kFloorLayer = 3;

/// A bot as the spawner sees it: a hub on a small body.
void BuildBot(Object& root) {
    // Spawned() recognises the spawner's cars by this name, and the pyramid's cars are called
    // differently so that they are not counted.
    root.name = "bot";
    root.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1.8f, 1.2f, 4}); });
    // Without gravity a bot stays at the height it was put, which keeps the position checks
    // simple.
    root.Add<engine::RigidBody>().SetUseGravity(false);
    root.Add<BotManager>();
}

const engine::Template& Bot() {
    static const engine::Template bot{"tests/arena level bot", BuildBot};
    return bot;
}

/// Three parked bots in a stack, their drivers off, inside a trigger.
void BuildPyramid(Object& root) {
    root.name = "pyramid";
    auto& trigger = root.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({10, 6, 10});
        box.SetTrigger(true);
    });
    std::vector<engine::Ref<BotManager>> cars;
    for (int i = 0; i < 3; ++i) {
        Object& car = engine::NewObject("parked " + std::to_string(i), &root);
        // The cars stand at x -2.2, 0 and 2.2, the outer two at height 0.6 and the middle one
        // lifted to 1.9.
        car.SetLocalPosition({static_cast<float>(i) * 2.2f - 2.2f, 0.6f + (i == 1 ? 1.3f : 0), 0});
        cars.emplace_back(&car.Add<BotManager>());
        // A parked car's driver starts disabled; being enabled later is the visible sign that its
        // pyramid has woken.
        car.Add<AICarController>().SetEnabled(false);
    }
    root.Add<CarsPyramid>([&](CarsPyramid& pyramid) {
        pyramid._collider = trigger;
        pyramid._cars = cars;
    });
}

const engine::Template& Pyramid() {
    static const engine::Template pyramid{"tests/arena level pyramid", BuildPyramid};
    return pyramid;
}

// Sets up the context, scenario and floor that a level needs, and builders for spawners and
// pyramids. Deaths travel through BotManager's static event, so Kill() reaches any spawner or
// tracker in the scene without the test wiring them together.
class ArenaScenarioTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        engine::Physics::SetGravity({0, -9.81f, 0});
        engine::Physics::ResetLayerCollisions();
        engine::Time::SetPhysicsStep(kStep);
        Object& shell = engine::NewObject(GameContext::kObjectName);
        context = &shell.Add<GameContext>();
        context->PlayerProgressService = shell.Add<PlayerProgressService>();
        context->PlayerProgressService->Initialize(static_cast<int>(CarCatalogue::Identifiers().size()));
        auto scenario = std::make_shared<ScenarioData>();
        scenario->ScenarioName = "Arena Siege";
        scenario->_scenes = {"arena level", "arena level"};
        context->SessionData.ScenarioArgs = ScenarioArgs::Builder().WithScenarioData(scenario).Build();
        // The event is static and outlives the fixture, while the handler holds `this`. TearDown
        // therefore has to remove it, or a later level end would call into a destroyed object.
        ScenarioUtils::OnCompleteLevel.Add(this, [this] { ++completed; });
        Object& floor = engine::NewObject("floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.SetLayer(kFloorLayer);
        floor.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({200, 1, 200}); });
    }
    void TearDown() override {
        ScenarioUtils::OnCompleteLevel.RemoveAll(this);
        FrameworkTest::TearDown();
    }
    static void Steps(int count) {
        // A frame lasts exactly one physics step, so a count of steps is also a count of frames:
        // 50 make a second.
        for (int i = 0; i < count; ++i) engine::Loop::Frame(kStep);
    }

    /// The level's spawn places (`count` of them, 12 m apart) and a spawner for level 0 that makes small bots.
    CarSpawner& Spawner(int count, float z = 30) {
        Object& places = engine::NewObject("level 0 places");
        SpawnParameters level;
        for (int i = 0; i < count; ++i) {
            Object& place = engine::NewObject("place " + std::to_string(i), &places);
            // Place 0 is at x = -30, place 1 at -18, place 2 at -6, and so on.
            place.SetPosition({static_cast<float>(i) * 12 - 30, 0.05f, z});
            level._allSpawnPoints.emplace_back(&place);
        }
        level._carPrefabs = {&Bot()};
        return engine::NewObject("spawner").Add<CarSpawner>([&](CarSpawner& made) {
            // Only one entry, for level 0, so asking this spawner for level 2 finds no places.
            made._spawnParameters = {level};
            made._spawnPointIgnoreLayer = 1u << kFloorLayer;
        });
    }
    static CarsPyramidSpawner& Pyramids(int count, float z = -20) {
        CarsPyramidSpawner::PyramidSpawnData level0;
        for (int i = 0; i < count; ++i) {
            Object& at = engine::NewObject("pyramid place " + std::to_string(i));
            at.SetPosition({static_cast<float>(i) * 20 - 10, 0, z});
            level0.CarPyramids.push_back({&at, &Pyramid()});
        }
        return engine::NewObject("pyramids").Add<CarsPyramidSpawner>([&](CarsPyramidSpawner& made) {
            // The entry for level 3 stands first and is empty, so pyramids must be found by their
            // Level and not by position in the list. Taking them by index would give level 0
            // nothing and level 1 two pyramids.
            made._pyramidSpawnData = {{.Level = 3, .CarPyramids = {}}, level0};
        });
    }
    static int Spawned() {
        int made = 0;
        // Looks at active objects only, so a dead bot waiting to return is not counted.
        for (Object* root : engine::FindAllWithTag("")) made += root->name == "bot" && root->ActiveInHierarchy();
        return made;
    }
    // The bot is switched off before the event goes out, so listeners find it already gone. The
    // empty killer shows that these deaths count whoever caused them.
    static void Kill(BotManager& bot) {
        bot.Owner().SetActive(false);
        BotManager::OnDeathStatic.Raise(bot, engine::Ref<engine::Transform>());
    }

    static constexpr float kStep = 0.02f;
    GameContext* context = nullptr;
    int completed = 0;
};

TEST_F(ArenaScenarioTest, OnePyramidOfThreeLeavesTwoCarsToSpawnAndTwoPyramidsLeaveNone) {
    // Five live cars are wanted and each pyramid brings three: 5 - 3 leaves 2, 5 - 6 is below zero
    // and spawns none, and no pyramid leaves all 5.
    const struct { int pyramids, expectSpawned; } cases[] = {{1, 2}, {2, 0}, {0, 5}};
    float z = 0;
    for (const auto& each : cases) {
        // Each case moves 40 m further out, because the cars of earlier cases stay in the arena
        // and would otherwise occupy its places.
        z += 40;
        CarSpawner& spawner = Spawner(8, z);
        std::vector<engine::Ref<CarsPyramid>> made = Pyramids(each.pyramids, -z).SpawnCarsPyramids(0);
        ASSERT_EQ(static_cast<int>(made.size()), each.pyramids);
        Steps(1);
        spawner.Initialize(0, 5, made);
        Steps(1);
        // Bots() also holds the pyramids' cars, so they are taken off to get the spawner's own.
        const int spawned = static_cast<int>(spawner.Bots().size()) - 3 * each.pyramids;
        EXPECT_EQ(spawned, each.expectSpawned) << each.pyramids << " pyramids";
        EXPECT_EQ(spawner.SpawnPoints().size(), 8u);
        EXPECT_EQ(spawner.SpawnPoints().front()->Owner().name, "SpawnPoint 0");
    }
    // The three cases together, 2 + 0 + 5.
    EXPECT_EQ(Spawned(), 7) << "the cars spawned stand in the arena";
    EXPECT_TRUE(Pyramids(2).SpawnCarsPyramids(1).empty()) << "a level without pyramids";
}

TEST_F(ArenaScenarioTest, APlaceWhoseLevelObjectIsOffIsNeverUsed) {
    CarSpawner& spawner = Spawner(3);
    // Switched off before Initialize, which leaves one usable place for three cars wanted.
    engine::FindByName("place 0")->SetActive(false);
    engine::FindByName("place 2")->SetActive(false);
    spawner.Initialize(0, 3, {});
    Steps(2);
    EXPECT_EQ(Spawned(), 1) << "one usable place, and no retry for the cars it could not take";
    for (Object* each : engine::FindAllWithTag("")) {
        if (each->name != "bot") continue;
        EXPECT_NEAR(each->Position().x, -18, 1e-3f) << "at place 1";
    }
}

TEST_F(ArenaScenarioTest, ADeadBotComesBackAtAFreePointAfterTheDelay) {
    CarSpawner& spawner = Spawner(4);
    spawner.Initialize(0, 2, {});
    Steps(2);
    ASSERT_EQ(spawner.Bots().size(), 2u);
    BotManager& dead = *spawner.Bots().front();
    // The dead bot is moved far below the floor, so the height check at the end can pass only if
    // its return really places it anew.
    dead.Owner().SetPosition({0, -30, 0});
    Kill(dead);
    Steps(145);  // 2.9 s
    EXPECT_FALSE(dead.Owner().ActiveSelf());
    // 3.1 s after the death, just past the delay. The point lies at 0.05 and the bot returns a
    // metre above it, at about 1.05.
    Steps(10);
    ASSERT_TRUE(dead.Owner().ActiveSelf()) << "back after 3 s";
    EXPECT_GT(dead.Owner().Position().y, 0.5f) << "a metre above a spawn point";
}

TEST_F(ArenaScenarioTest, WithoutSpawnPlacesForTheLevelNothingSpawnsAndTheDeadStayDead) {
    CarSpawner& spawner = Spawner(4);
    std::vector<engine::Ref<CarsPyramid>> made = Pyramids(1).SpawnCarsPyramids(0);
    spawner.Initialize(2, 5, made);
    Steps(1);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_TRUE(spawner.SpawnPoints().empty());
    // This car came with a pyramid, not from the spawner, but Initialize was given it too. With no
    // spawn points there is nowhere to bring it back to.
    BotManager& parked = *made.front()->Cars().front();
    Kill(parked);
    // Four seconds, beyond the 3 s after which a bot would otherwise return.
    Steps(200);
    EXPECT_FALSE(parked.Owner().ActiveSelf());
}

TEST_F(ArenaScenarioTest, APyramidWakesWhenThePlayerTouchesItOrWhenItsTimeIsUp) {
    std::vector<engine::Ref<CarsPyramid>> made = Pyramids(2).SpawnCarsPyramids(0);
    ASSERT_EQ(made.size(), 2u);
    CarsPyramid& touched = *made[0];
    CarsPyramid& waiting = *made[1];
    Object& car = engine::NewObject("player");
    // The car lines up with the first pyramid, at x = -10. The second is 20 m to the side and its
    // trigger reaches only to x = 5, so the car never touches it.
    car.SetPosition({-10, 1, -40});
    car.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1.8f, 1.2f, 4}); });
    car.Add<engine::RigidBody>().SetUseGravity(false);
    car.Add<drive::CarController>();
    car.Get<engine::RigidBody>()->SetVelocity({0, 0, 10});
    // The trigger's near face is at z = -25 and the car's front starts at -38, so contact comes
    // after about 1.3 s.
    Steps(150);  // 3 s
    ASSERT_TRUE(touched.Activated());
    EXPECT_FALSE(waiting.Activated());
    for (const auto& bot : touched.Cars()) EXPECT_TRUE(bot->Owner().Get<AICarController>()->Enabled());
    for (const auto& bot : waiting.Cars()) EXPECT_FALSE(bot->Owner().Get<AICarController>()->Enabled());
    // 510 steps in all, 10.2 s. The second pyramid has had no visitor, so only its timer can have
    // woken it.
    Steps(360);  // past 10 s
    EXPECT_TRUE(waiting.Activated());
    for (const auto& bot : waiting.Cars()) EXPECT_TRUE(bot->Owner().Get<AICarController>()->Enabled());
}

TEST_F(ArenaScenarioTest, TheTenthDeathCompletesTheLevelOnceAndTheBarFollows) {
    Object& hud = engine::NewObject("bar");
    Object& label = engine::NewObject("label", &hud);
    engine::Text& text = label.Add<engine::Text>();
    Object& fill = engine::NewObject("fill", &hud);
    engine::Image& filler = fill.Add<engine::Image>();
    filler.fillAmount = 0;
    // The bar starts hidden, and its Initialize is what switches it on.
    hud.SetActive(false);
    ArenaScenarioProgressBar& bar = hud.Add<ArenaScenarioProgressBar>([&](ArenaScenarioProgressBar& made) {
        made._text = text;
        made._filler = filler;
    });
    ArenaProgressTracker& tracker = engine::NewObject("tracker").Add<ArenaProgressTracker>();
    // Tracker and bar share this one object: the tracker writes the count into it and the bar
    // shows what it holds, with no direct link between them.
    auto progress = std::make_shared<ArenaPlayerProgress>(ArenaPlayerProgressProvider::CreatePlayerProgress(4));
    tracker.Initialize(progress);
    bar.Initialize(progress);
    EXPECT_TRUE(hud.ActiveSelf());
    EXPECT_EQ(text.text, "0 / 10");
    Steps(1);
    // A bot that belongs to no spawner or pyramid, killed again and again: the tracker counts
    // death events, not distinct cars.
    BotManager& bot = engine::NewObject("any bot").Add<BotManager>();
    for (int i = 0; i < 3; ++i) Kill(bot);
    Steps(30);
    EXPECT_EQ(text.text, "3 / 10");
    EXPECT_NEAR(filler.fillAmount, 0.3f, 1e-4f) << "filled within half a second";
    // Nine deaths so far, one short of the target, so the level must not be complete yet.
    for (int i = 0; i < 6; ++i) Kill(bot);
    EXPECT_EQ(completed, 0);
    Kill(bot);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(progress->Finished.Value());
    Kill(bot);
    EXPECT_EQ(completed, 1) << "the eleventh does nothing";
    // The count stops at the target once the level is finished.
    EXPECT_EQ(progress->CurrentDestroyedCars.Value(), 10);
    // Written past the tracker to give the bar a value above its target: the text shows it as it
    // is, while the fill of 1.2 is held at 1.
    progress->CurrentDestroyedCars.Set(12);
    Steps(30);
    EXPECT_EQ(text.text, "12 / 10");
    EXPECT_FLOAT_EQ(filler.fillAmount, 1) << "full, not beyond";
}

TEST_F(ArenaScenarioTest, TheWinBannerPopsUpASecondLater) {
    Object& banner = engine::NewObject("banner");
    banner.SetActive(false);
    ArenaScenarioWinView& view = banner.Add<ArenaScenarioWinView>();
    view.Show();
    EXPECT_TRUE(banner.ActiveSelf());
    EXPECT_EQ(banner.LocalScale(), Vec3(0));
    // 0.9 s after Show(), just before the pause ends.
    Steps(45);
    EXPECT_EQ(banner.LocalScale(), Vec3(0)) << "still waiting";
    float widest = 0, tallest = 0;
    // The scale is sampled every step up to 2.1 s, because the overshoot is gone by the end and a
    // single look would miss it. Width swells to about 1.5 while height never passes 1, and both
    // settle at exactly 1.
    for (int step = 0; step < 60; ++step) {
        Steps(1);
        widest = std::max(widest, banner.LocalScale().x);
        tallest = std::max(tallest, banner.LocalScale().y);
    }
    EXPECT_NEAR(widest, 1.5f, 0.02f) << "it overshoots in width";
    EXPECT_NEAR(tallest, 1, 1e-4f);
    EXPECT_EQ(banner.LocalScale(), Vec3(1));
}

}  // namespace
