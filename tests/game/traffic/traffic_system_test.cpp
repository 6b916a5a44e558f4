// Lane traffic around the player: the opening rows, rows ahead of the furthest car, a row behind when none is near,
// the window outside which cars are recycled, places refused near other cars, and the per-scene settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/physics/physics_fixture.h"
#include "engine/scene/scene.h"
#include "game/traffic/traffic_pool.h"
#include "game/traffic/traffic_system.h"
#include "support/save_game.h"
#include "test_traffic_car.h"

namespace {

using engine::Object;
using engine::Vec3;

// SetUp only wires the player, pool and traffic system together. A test then calls
// traffic->Initialize() for the opening rows, or pool->Initialize() alone to have cars to place
// without them.
class TrafficSystemTest : public physics_test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        player = &engine::NewObject("player");
        pool = &engine::NewObject("traffic pool").Add<TrafficPool>([](TrafficPool& cars) {
            cars._prefabs = {&traffic_test::CarTemplate(false)};
        });
        // The callback copies `pool` and `player` out of the fixture, so both have to be made
        // before this line.
        traffic = &engine::NewObject("traffic").Add<TrafficSystem>([&](TrafficSystem& system) {
            system._pool = pool;
            system._player = player;
        });
    }

    // The pool's list holds the resting cars as well, so each test that looks at the road goes
    // through this filter. The pointers stay owned by the pool's objects.
    std::vector<TrafficCar*> Active() const {
        std::vector<TrafficCar*> active;
        for (const auto& car : pool->Cars())
            if (car->IsActive()) active.push_back(car.Get());
        return active;
    }
    /// The active cars' places, in pool order.
    std::vector<std::pair<float, float>> Places() const {
        std::vector<std::pair<float, float>> places;
        for (TrafficCar* car : Active()) places.emplace_back(car->Owner().Position().x, car->Owner().Position().z);
        return places;
    }
    /// The lanes' X of the active cars by their Z.
    std::map<float, std::vector<float>> Rows() const {
        // The key is the exact float Z, which groups a row only while its cars have not driven
        // yet. The lanes have different speeds, so after some frames one row falls apart into
        // several keys.
        std::map<float, std::vector<float>> rows;
        for (auto [x, z] : Places()) rows[z].push_back(x);
        return rows;
    }
    // Matches X exactly and gives 3 for an X on none of the lanes, so a caller must check the
    // result before using it as an index.
    static size_t LaneOf(float x) {
        const float lanes[] = {-3, 0, 3};
        return static_cast<size_t>(std::find(std::begin(lanes), std::end(lanes), x) - std::begin(lanes));
    }

    Object* player = nullptr;
    TrafficPool* pool = nullptr;
    TrafficSystem* traffic = nullptr;
};

TEST_F(TrafficSystemTest, TheOpeningRowsStandEveryFifteenMetresFromTenAheadTheSameOnEveryStart) {
    // Away from the origin, so that rows counted from the world's zero instead of from the player
    // would fail.
    player->SetPosition({0, 0, 40});
    traffic->Initialize();
    ASSERT_EQ(pool->Cars().size(), 24u);
    std::map<float, std::vector<float>> rows = Rows();
    // Rows at 10, 25, ... 100 m ahead, and perhaps the first car of one more beyond the window.
    for (float ahead = 10; ahead <= 100; ahead += 15) EXPECT_EQ(rows.count(40 + ahead), 1u) << ahead;
    for (const auto& [z, lanes] : rows) {
        float ahead = z - 40;
        // Spacing is counted from the first row: a row 40 m ahead gives 40 - 10 = 30, and 30 mod
        // 15 is 0. These small whole numbers are exact in a float, so the comparison needs no
        // tolerance.
        EXPECT_EQ(std::fmod(ahead - 10, 15.0f), 0) << z;
        // The window ends at 100 m and one more row may begin 15 m further, hence 115.
        EXPECT_LE(ahead, 115);
        EXPECT_LE(lanes.size(), 2u) << "at most two cars a row";
        EXPECT_EQ(std::set<float>(lanes.begin(), lanes.end()).size(), lanes.size()) << "one car a lane in a row";
    }
    for (TrafficCar* car : Active()) {
        size_t lane = LaneOf(car->Owner().Position().x);
        ASSERT_LT(lane, 3u);
        // Speed goes by lane: x = -3 drives at 10, x = 0 at 12 and x = 3 at 15.
        EXPECT_EQ(car->_speed, (std::vector<float>{10, 12, 15})[lane]);
        EXPECT_EQ(car->Owner().Position().y, 0);
        EXPECT_EQ(car->Owner().Forward(), Vec3(0, 0, 1));
    }
    // Kept in pool order, so the comparison after Reset also requires the cars to take their
    // places in the same order.
    const auto opening = Places();
    // Another seed for the shared random source: the opening rows must come out the same whatever
    // state it is in.
    engine::Random::Seed(99);
    Frames(30, physics_test::kStep);  // the cars move and the random draws go on
    traffic->Reset();
    EXPECT_EQ(Places(), opening) << "the same opening traffic on a restart";
    Frames(1, physics_test::kStep);
    // 140 is the player's 40 plus the 100 m window. The extra metre covers what a car drives
    // within the frame, 0.3 m at 15 m/s.
    for (auto [x, z] : Places()) EXPECT_LE(z, 140 + 1) << "nothing left beyond the window";
}

TEST_F(TrafficSystemTest, ARowNeverHoldsMoreCarsThanTheLimitNorTwoInOneLane) {
    for (int limit : {1, 2, 3}) {
        // Each limit starts from an empty pool. The cars' objects are destroyed, the list is
        // cleared by hand, and a frame passes before Initialize runs again.
        pool->DeactivateAll();
        for (const auto& car : pool->Cars()) engine::Destroy(car->Owner());
        pool->_cars.clear();
        Frames(1, physics_test::kStep);
        traffic->_maxCarsInOneLine = limit;
        traffic->Initialize();
        std::set<size_t> sizes;
        for (const auto& [z, lanes] : Rows()) {
            sizes.insert(lanes.size());
            EXPECT_LE(lanes.size(), static_cast<size_t>(limit)) << "limit " << limit << " at " << z;
            EXPECT_EQ(std::set<float>(lanes.begin(), lanes.end()).size(), lanes.size()) << "limit " << limit;
        }
        // A row exists in the map only if it has a car, so with limit 1 this really checks that
        // some row was spawned at all.
        if (limit == 1) {
            EXPECT_EQ(sizes, std::set<size_t>{1});
        }
        // Rows of a single car would also satisfy the upper bound, so the largest size seen has to
        // show that the higher limit has an effect.
        if (limit == 3) {
            EXPECT_GT(*sizes.rbegin(), 1u) << "rows of more than one car do come";
        }
    }
}

TEST_F(TrafficSystemTest, OnAnEmptyRoadTheFirstForwardRowIsExactlyOneHundredMetresAhead) {
    player->SetPosition({0, 0, 40});
    // Only the pool is initialized, so no opening car stands on the road and the first forward row
    // cannot be measured from a furthest car.
    pool->Initialize();
    traffic->SpawnTraffic();
    std::map<float, std::vector<float>> rows = Rows();
    ASSERT_EQ(rows.count(140), 1u);
    // With the player at 40, the forward row is at 140, a possible next one at 155, and the rear
    // row 30 m back at 10.
    for (const auto& [z, lanes] : rows) EXPECT_TRUE(z == 140 || z == 155 || z == 10) << z;
}

TEST_F(TrafficSystemTest, ACarThirtyMetresBehindStaysAndOneFurtherBackOrBeyondAHundredAheadGoesInTheSameFrame) {
    pool->Initialize();
    struct Case {
        float z;
        bool stays;
    };
    // The player stands at the origin, so each Z is the distance itself. Both borders are
    // inclusive: exactly -30 and exactly 100 stay, and a centimetre more goes.
    const Case cases[] = {{-30, true}, {-30.01f, false}, {100, true}, {100.01f, false}, {0, true}};
    std::vector<TrafficCar*> cars;
    for (size_t i = 0; i < std::size(cases); ++i) {
        TrafficCar& car = *pool->Cars()[i];
        car.Activate(0);
        car.SetPositionAndRotation({0, 0, cases[i].z}, engine::Quat(1, 0, 0, 0));
        // The cars are remembered by pointer, because a list of active cars could not tell which
        // of the five had left.
        cars.push_back(&car);
    }
    Frames(1, physics_test::kStep);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cars[i]->IsActive(), cases[i].stays) << cases[i].z;
}

TEST_F(TrafficSystemTest, CarsLeftBehindAreRecycledAheadWhileThePlayerDrivesOn) {
    traffic->Initialize();
    constexpr float kPlayerSpeed = 25;  ///< m/s, faster than every lane
    std::set<const TrafficCar*> recycled;
    std::map<const TrafficCar*, float> lastZ;
    for (int frame = 0; frame < 50 * 40; ++frame) {  // 40 s, 1 km
        // The player moves before the frame runs, so the border check of that frame already sees
        // the new place. The bounds below are taken from the same position.
        player->SetPosition(player->Position() + Vec3(0, 0, kPlayerSpeed * physics_test::kStep));
        Frames(1, physics_test::kStep);
        const float z = player->Position().z;
        for (TrafficCar* car : Active()) {
            float carZ = car->Owner().Position().z;
            ASSERT_GE(carZ, z - 30) << "frame " << frame;
            // The first car of a row past the window may stand there until the next frame's border check.
            ASSERT_LE(carZ, z + 100 + 15) << "frame " << frame;
            // A car drives at most 15 * 0.02 = 0.3 m in a frame, so a leap of over 50 m means it
            // was put ahead again. While a car rests in the pool its entry keeps the last active
            // place, so the leap is still seen when it returns.
            auto last = lastZ.find(car);
            if (last != lastZ.end() && carZ > last->second + 50) recycled.insert(car);
            lastZ[car] = carZ;
        }
    }
    // Rows from 10 to 100 m at 15 m spacing make seven, and each has at least one car.
    EXPECT_GE(Active().size(), 7u) << "the road ahead stays filled";
    // Twelve is half of the 24 cars in the pool.
    EXPECT_GE(recycled.size(), 12u) << "most of the pool was passed and put ahead again";
}

TEST_F(TrafficSystemTest, ARowComesUpFromBehindTheStandingPlayerAndDrivesPast) {
    traffic->Initialize();
    Frames(1, physics_test::kStep);
    std::vector<TrafficCar*> behind;
    // Exact equality finds only cars put on the rear line that have not driven yet. The opening
    // rows all stand ahead of the player.
    for (TrafficCar* car : Active())
        if (car->Owner().Position().z == -30) behind.push_back(car);
    ASSERT_FALSE(behind.empty()) << "a row on the rear line";
    Frames(50 * 4, physics_test::kStep);
    for (TrafficCar* car : behind) {
        EXPECT_TRUE(car->IsActive());
        // In 4 s a car at 10 m/s gets from -30 to 10, and one at 15 m/s to 30. One step of driving
        // is allowed as tolerance.
        EXPECT_NEAR(car->Owner().Position().z, -30 + car->_speed * 4, car->_speed * physics_test::kStep + 0.01f);
    }
}

TEST_F(TrafficSystemTest, PlacesCloserThanFiveMetresToAnEntityAreRefused) {
    Object& bot = engine::NewObject("bot");
    bot.SetPosition({0, 0, 100});
    EXPECT_TRUE(traffic->IsFreePlace({0, 0, 104.9f})) << "no entities: every place is free";
    traffic->_entities = {&bot};
    EXPECT_FALSE(traffic->IsFreePlace({0, 0, 104.9f}));
    // Exactly 5 m away is free; only a smaller distance refuses the place.
    EXPECT_TRUE(traffic->IsFreePlace({0, 0, 105}));
    // Distance is taken across both axes: 3 m aside and 3 m along is about 4.24 m, which is too
    // close.
    EXPECT_FALSE(traffic->IsFreePlace({3, 0, 103}));
    // `_entities` is left as it is, so the list still has an entry for the destroyed bot and the
    // check must cope with it.
    engine::Destroy(bot);
    Frames(1, physics_test::kStep);
    EXPECT_TRUE(traffic->IsFreePlace({0, 0, 100})) << "a bot gone refuses nothing";

    std::vector<engine::Ref<engine::Transform>> bots;
    // The player is at the origin, so the forward row would fall at Z 100, exactly where these
    // three bots stand.
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        Object& lane = engine::NewObject("bot");
        lane.SetPosition({x, 0, 100});
        bots.emplace_back(&lane);
    }
    traffic->_entities = bots;
    pool->Initialize();
    traffic->SpawnTraffic();
    std::map<float, std::vector<float>> rows = Rows();
    EXPECT_EQ(rows.count(100), 0u) << "a bot in every lane of the row's place";
    EXPECT_FALSE(rows.empty()) << "the row beyond is free";
}

TEST_F(TrafficSystemTest, LaneSpeedsShorterThanTheLanesAreToldAndTheLastSpeedServes) {
    std::vector<std::string> warnings;
    testing_support::AlsoListen([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    traffic->_lanesSpeed = {10, 12};
    traffic->Initialize();
    // An assertion, because the next line reads the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[TrafficSystem] 2 lane speeds for 3 lanes"), std::string::npos) << warnings[0];
    for (TrafficCar* car : Active()) {
        float x = car->Owner().Position().x;
        // Lanes -3 and 0 take their own speeds, 10 and 12. Lane 3 has none and takes the last one,
        // 12.
        EXPECT_EQ(car->_speed, x < 0 ? 10 : 12) << x;
    }
    traffic->_lanesSpeed.clear();
    // With no speeds left there is no last one to repeat, so index 0 and an index far past the
    // lanes both give the fallback.
    EXPECT_EQ(traffic->LaneSpeed(0), TrafficSystem::kFallbackLaneSpeed);
    EXPECT_EQ(traffic->LaneSpeed(7), TrafficSystem::kFallbackLaneSpeed);
    traffic->_lanes.clear();
    traffic->Reset();
    Frames(5, physics_test::kStep);  // no lanes: nothing more is spawned, and nothing breaks
}

class TrafficSettingsTest : public testing_support::DataFolderTest {};

TEST_F(TrafficSettingsTest, TheSavedEntryOfThisSceneSetsTheFiveTrafficFieldsAndNoOtherEntryDoes) {
    GameContext& context = testing_support::StartSaveGame();
    // A reference into the player's progress, so the entries pushed below are what Initialize
    // reads.
    auto& entries = context.PlayerProgress().StraightScenarioSettingsData.SettingsData;
    // The first pass saves an entry whose name merely begins with this scene's name, and the
    // defaults must hold. The second pass puts the matching entry in front while the other one
    // remains in the list.
    for (bool own : {false, true}) {
        StraightScenarioSettingsData::Settings entry;
        entry.Name = own ? engine::Scenes::Active().Name() : engine::Scenes::Active().Name() + " at night";
        entry.DistanceBetweenTraffic = 40;
        entry.MaxCarsInOneLine = 1;
        entry.LanesSpeed = {20, 21, 22};
        entry.MaxDistanceFromPlayer = 300;
        entry.BackwardMinDistance = 50;
        entries.push_front(entry);
        // A new system for each pass begins with its own defaults, so nothing carries over from
        // the pass before.
        TrafficSystem& traffic = engine::NewObject("traffic").Add<TrafficSystem>();
        traffic._player = &engine::NewObject("player");
        traffic.Initialize();
        EXPECT_EQ(traffic._distanceBetweenTraffic, own ? 40 : 15) << own;
        EXPECT_EQ(traffic._maxCarsInOneLine, own ? 1 : 2) << own;
        const std::vector<float> speeds = own ? std::vector<float>{20, 21, 22} : std::vector<float>{10, 12, 15};
        EXPECT_EQ(traffic._lanesSpeed, speeds) << own;
        EXPECT_EQ(traffic._maxDistanceFromPlayer, own ? 300 : 100) << own;
        EXPECT_EQ(traffic._backwardMinDistance, own ? 50 : 30) << own;
        EXPECT_EQ(traffic._spawnOffset, 10) << "not a saved field";
    }
}

}  // namespace
