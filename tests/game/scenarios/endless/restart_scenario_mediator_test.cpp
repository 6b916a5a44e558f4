// The straight road's restart hub: a reset, a car change or a wipe-out's respawn puts the whole level back to its
// start, a won level is left alone, and what a level lacks is skipped.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../../traffic/test_traffic_car.h"
#include "endless_level_rig.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "game/level/gameplay_manager.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/lead_timers.h"
#include "game/scenarios/endless/restart_scenario_mediator.h"
#include "game/scenarios/endless/reverse_movement_detector.h"
#include "game/scenarios/endless/time_bonus.h"
#include "game/scenarios/endless/time_bonus_spawner.h"
#include "game/scenarios/wipe_out_scenario.h"
#include "game/shell/boot/game_context.h"
#include "game/traffic/traffic_pool.h"
#include "game/traffic/traffic_system.h"

using engine::Object;
using engine::Vec3;

namespace {

/// The race's lead timers as the hub sees them: it counts the resets.
class CountingLeadTimers : public LeadTimers {
public:
    // Counts `ResetTimer` calls on this object, unlike the rig's member of the same name, which
    // counts `resetButton::OnResetCar`.
    int resets = 0;
    // The base method is not called, so the count is all that a restart changes here.
    void ResetTimer() override { ++resets; }
};

// The slab is centred 25 ahead and 0.25 down, so it reaches from the root's own z to 50 ahead of
// it, with its top level with the root.
void BuildSegment(Object& root) {
    root.Add<engine::BoxCollider>([](engine::BoxCollider& slab) {
        slab.SetSize({9, 0.5f, 50});
        slab.SetCentre({0, -0.25f, 25});
    });
}

void BuildBonus(Object& root) {
    root.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetTrigger(true); });
    root.Add<TimeBonus>();
}

class RestartScenarioMediatorTest : public testing_support::EndlessLevelTest {
protected:
    // The parts exist before the hub that points to them, and the final wait of 0.6 s outlasts the
    // grace of 0.5 s, so each test begins with the watcher active.
    void SetUp() override {
        EndlessLevelTest::SetUp();
        Object& canvas = engine::NewObject("main canvas", hud);
        GameplayUiHolder::Instance->MainCanvas = &canvas.Add<engine::Canvas>();
        ObjectPool& pieces = engine::NewObject("pool").Add<ObjectPool>([&](ObjectPool& p) {
            // Road and bonuses draw on one pool under separate tags; `roadTags` below has to name
            // the same "Segment".
            p._pools = {{"Segment", &segment, 4}, {"TimeBonus", &bonus, 4}};
        });
        Object& start = engine::NewObject("road start");
        road = &engine::NewObject("road").Add<EndlesRoad::EndlesRoadSpawn>([&](EndlesRoad::EndlesRoadSpawn& s) {
            s._pool = pieces;
            s.roadTags = {"Segment"};
            s.startPoint = &start;
            // One opening segment and the two that `PlayALittle` lays make three, which stays
            // under this limit.
            s.maxRoadCount = 4;
        });
        TrafficPool& cars = engine::NewObject("traffic pool").Add<TrafficPool>([](TrafficPool& p) {
            p._prefabs = {&traffic_test::CarTemplate(false)};
        });
        traffic = &engine::NewObject("traffic").Add<TrafficSystem>([&](TrafficSystem& t) { t._pool = cars; });
        Object& finish = engine::NewObject("bonus end");
        // Bonuses lie 100 apart by default, so a stretch of 350 holds three, at 100, 200 and 300;
        // the tests need at least the first.
        finish.SetPosition({0, 0, 350});
        bonuses = &engine::NewObject("bonuses").Add<TimeBonusSpawner>([&](TimeBonusSpawner& s) {
            s._pool = pieces;
            s._startPoint = &start;
            s._finishPoint = &finish;
        });
        TimerPlaytime& countdown = Clock(2);
        TimerPlaytime& grace = Clock(0.5f);
        wrongWay = &engine::NewObject("wrong way").Add<ReverseMovementDetector>([&](ReverseMovementDetector& w) {
            w._start = &start;
            w._timerPlaytime = countdown;
            w._timerInitCouldown = grace;
        });
        lead = &engine::NewObject("lead").Add<CountingLeadTimers>();
        hub = &engine::NewObject("restart").Add<RestartScenarioMediator>([&](RestartScenarioMediator& m) {
            m._trafficSystem = traffic;
            m._timeBonusSpawner = bonuses;
            m._reverseMovementDetector = wrongWay;
            m._leadTracker = lead;
        });
        hub->Initialize(*road);
        road->StartSpawn();
        traffic->Initialize();
        // Taken before any time passes, so the snapshot holds the rows as `Initialize` placed
        // them.
        openingTraffic = TrafficPlaces();
        bonuses->Initialize();
        Wait(0.6);
    }
    // Gives x and z of the active cars in the pool's order. `ExpectOpeningTraffic` compares two
    // such lists index by index, so a restart has to bring the same places back in the same order.
    std::vector<std::pair<float, float>> TrafficPlaces() const {
        std::vector<std::pair<float, float>> places;
        for (const auto& car : traffic->_pool->Cars())
            if (car->IsActive()) places.emplace_back(car->Owner().Position().x, car->Owner().Position().z);
        return places;
    }
    /// The level as a player leaves it before a restart: road laid ahead, traffic moved on, a bonus taken, the
    /// watcher out of its grace and the HUD off.
    void PlayALittle() {
        road->SpawnRoad();
        road->SpawnRoad();
        for (const auto& car : traffic->_pool->Cars())
            if (car->IsActive()) car->Owner().Translate({0, 0, 7});
        bonuses->TimeBonuses()[0]->Owner().SetActive(false);
        GameplayUiHolder::Instance->MainCanvas->SetEnabled(false);
        // A fatal assertion in a helper returns from the helper alone; the calling test still goes
        // on.
        ASSERT_TRUE(wrongWay->Active());
    }
    /// The opening rows again, around wherever the car stands now (within a few centimetres of where it began).
    void ExpectOpeningTraffic(const char* how) const {
        std::vector<std::pair<float, float>> now = TrafficPlaces();
        ASSERT_EQ(now.size(), openingTraffic.size()) << how;
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].first, openingTraffic[i].first) << how << ", car " << i;
            EXPECT_NEAR(now[i].second, openingTraffic[i].second, 0.05f) << how << ", car " << i;
        }
    }
    // Runs straight after the restart with no frame between, so the hub has to finish its work
    // inside the call or event; a late check would also find the watcher's half-second grace over.
    void ExpectBackAtTheStart(const char* how) {
        ASSERT_EQ(road->activeRoads.size(), 1u) << how;
        EXPECT_EQ(road->activeRoads.front()->Position().z, 0) << how;
        ExpectOpeningTraffic(how);
        EXPECT_TRUE(bonuses->TimeBonuses()[0]->Owner().ActiveSelf()) << how;
        EXPECT_FALSE(wrongWay->Active()) << how << ": the watcher is in its grace again";
        EXPECT_TRUE(GameplayUiHolder::Instance->MainCanvas->Enabled()) << how;
    }

    // The pool is given the addresses of these templates; as members they outlive `TearDown`,
    // since a fixture is destroyed after it.
    engine::Template segment{"test/segment", BuildSegment};
    engine::Template bonus{"test/time bonus", BuildBonus};
    EndlesRoad::EndlesRoadSpawn* road = nullptr;
    TrafficSystem* traffic = nullptr;
    TimeBonusSpawner* bonuses = nullptr;
    ReverseMovementDetector* wrongWay = nullptr;
    CountingLeadTimers* lead = nullptr;
    RestartScenarioMediator* hub = nullptr;
    std::vector<std::pair<float, float>> openingTraffic;
};

}  // namespace

TEST_F(RestartScenarioMediatorTest, AResetACarChangeAndAWipeOutsRespawnEachPutTheLevelBackToItsStart) {
    // With no opening traffic the comparison of rows would pass without checking anything.
    ASSERT_FALSE(openingTraffic.empty());
    int restarts = 0;
    for (const char* how : {"reset", "car change", "wipe-out"}) {
        PlayALittle();
        // `how` is a plain C string, so one side is made a `std::string` to compare the text and
        // not the addresses.
        if (how == std::string("reset"))
            resetButton::instance->reset(resetButton::InterstitialSource::respawn_click, false);
        else if (how == std::string("car change"))
            gameplayManager::OnChangeCar.Raise(*gameplayManager::instance->car);
        else
            wipeOutScenario::OnAutoRspawn.Raise();
        ExpectBackAtTheStart(how);
        // Exactly one lead reset per event: 1, 2, then 3.
        EXPECT_EQ(lead->resets, ++restarts) << how;
        // Lets the new grace run out, or the next `PlayALittle` would find the watcher inactive.
        Wait(0.6);
    }
}

TEST_F(RestartScenarioMediatorTest, AWonLevelIsLeftAsItEnded) {
    PlayALittle();
    // The flag is set after playing, so the checks below look for the changed state that
    // `PlayALittle` left and not for a fresh level.
    GameContext::Instance->SessionData.IsScenarioLevelCompleted = true;
    hub->Restart();
    EXPECT_EQ(road->activeRoads.size(), 3u);
    EXPECT_FALSE(bonuses->TimeBonuses()[0]->Owner().ActiveSelf());
    EXPECT_TRUE(wrongWay->Active());
    EXPECT_EQ(lead->resets, 0);
    EXPECT_FALSE(GameplayUiHolder::Instance->MainCanvas->Enabled());
}

TEST_F(RestartScenarioMediatorTest, WhatTheLevelLacksIsSkippedAndTheRestStillRestarts) {
    PlayALittle();
    // Two kinds of absence: references that are null, and below them an object destroyed while the
    // hub was still set up with it.
    hub->_timeBonusSpawner = nullptr;
    hub->_leadTracker = nullptr;
    engine::Destroy(wrongWay->Owner());
    Wait(0.04);
    hub->Restart();
    ASSERT_EQ(road->activeRoads.size(), 1u);
    // `ExpectBackAtTheStart` cannot serve here: it reads `wrongWay`, whose object is gone, and
    // expects the bonus back.
    ExpectOpeningTraffic("without its bonuses, lead timers and watcher");
    EXPECT_FALSE(bonuses->TimeBonuses()[0]->Owner().ActiveSelf()) << "not the hub's to restart any more";
}

TEST_F(RestartScenarioMediatorTest, InitializeReplacesTheBotsAndKeepsTheRoad) {
    // Two null bots stand in for an earlier list; a second `Initialize` has to drop them and not
    // append to them.
    hub->_enemies = {nullptr, nullptr};
    hub->Initialize(*road);
    EXPECT_TRUE(hub->_enemies.empty());
    EXPECT_EQ(hub->_endlesRoadSpawn.Get(), road);
}
