// The scene's respawn points: a respawn takes the nearest, level parts add theirs while active, and points whose
// objects go leave the list.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/damage/owner/deformation_test.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/level/spawn/spawn_points_holder.h"
#include "game/level/spawn/spawn_points_holder_so.h"
#include "game/level/spawn/spawn_points_initializer.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr int kTestCar = 24;
constexpr double kFrame = 1.0 / 60;

/// A floating stand-in car, the map's chosen slot and, when asked for, a holder of respawn points.
class SpawnPointsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The number here and the one in the template's name have to agree: 24 goes with
        // "gameplay/car24".
        config::curcar = kTestCar;
        Resources::RegisterTemplate("gameplay/car" + std::to_string(kTestCar), [](Object& root) {
            // Without gravity the car stays exactly where it was put, so positions can be compared
            // for equality after a frame has run.
            root.Add<RigidBody>().SetUseGravity(false);
            root.Add<deformationTest>();  // the owner whose repair places the car
        });
    }

    // Fills the manager's fields inside the Add callback, so that the slot and the holder are in
    // place before the frame below runs. After that frame loadedcar is set and the tests may use
    // it. A null `holder` is allowed and stands for a level without respawn points.
    gameplayManager& Driver(SpawnPointsHolder* holder) {
        Object& slot = NewObject("chosen slot");
        slot.SetPosition(kSlot);
        gameplayManager& driver = NewObject("level driver").Add<gameplayManager>([&](gameplayManager& made) {
            made.spawnPoint = slot;
            made._spawnPointsHolder = holder;
        });
        Loop::Frame(kFrame);
        return driver;
    }
    // Hands the object back as its Transform base. Names() casts it down again, so an entry in a
    // holder's list has to be a whole Object.
    static Transform& Point(const std::string& name, Vec3 at, Object* parent = nullptr) {
        Object& point = NewObject(name, parent);
        point.SetPosition(at);
        return point;
    }
    // Keeps the holder's order and writes "-" for an empty reference, so a dead entry still in the
    // list fails a comparison instead of passing unseen.
    static std::vector<std::string> Names(const SpawnPointsHolder& holder) {
        std::vector<std::string> names;
        for (const Ref<Transform>& point : holder.SpawnPoints())
            names.push_back(point ? static_cast<Object&>(*point).name : "-");
        return names;
    }

    // No respawn point in these tests stands here, so a car found at kSlot was put there by the
    // slot and not by a holder.
    static constexpr Vec3 kSlot{0, 0, -50};
};

}  // namespace

TEST_F(SpawnPointsTest, ARespawnTakesThePointNearestTheCarAndTheFirstOfTwoAsNear) {
    SpawnPointsHolder& holder = NewObject("respawn points").Add<SpawnPointsHolder>();
    holder.SetSpawnPoints({Point("west", {-10, 0, 0}), Point("east", {10, 0, 0}), Point("north", {0, 0, 30})});
    gameplayManager& driver = Driver(&holder);
    EXPECT_EQ(driver.loadedcar->Position(), kSlot + Vec3(0, 0.1f, 0)) << "the first spawn is on the chosen slot";

    struct Case {
        Vec3 car;
        Vec3 respawn;
    };
    // Traced by distance: from (-8, 0, 1) west is about 2.2 away and east about 18; from (0, 0,
    // 25) north is 5 away and the other two about 27. At the origin west and east are both 10
    // away, and west wins because it is listed first.
    const Case cases[] = {{{-8, 0, 1}, {-10, 0, 0}}, {{0, 0, 25}, {0, 0, 30}}, {{0, 0, 0}, {-10, 0, 0}}};
    for (const Case& c : cases) {
        driver.loadedcar->SetPosition(c.car);
        // A respawn puts the car on the point itself, without the 0.1 lift that the first spawn
        // adds.
        resetButton::Repair(nullptr);
        EXPECT_EQ(driver.loadedcar->Position(), c.respawn) << c.car.x << ", " << c.car.z;
    }

    // The last case left the car at west, so finding it on the slot afterwards shows a real move.
    holder.SetSpawnPoints({});
    resetButton::Repair(nullptr);
    EXPECT_EQ(driver.loadedcar->Position(), kSlot) << "a holder without points leaves the chosen slot";
}

TEST_F(SpawnPointsTest, APruneDropsEveryPointThatWentAndKeepsTheOrder) {
    Object& parent = NewObject("respawn points");
    SpawnPointsHolder& holder = parent.Add<SpawnPointsHolder>();
    for (const char* name : {"a", "b", "c", "d", "e"}) Point(name, {0, 0, 0}, &parent);
    holder.CollectSpawnPoints();
    EXPECT_EQ(Names(holder), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // b and c are neighbours on purpose: a prune that erased b and then stepped on would pass over
    // c, which has just moved into b's place.
    Destroy(*parent.Find("b"));
    Destroy(*parent.Find("c"));
    // The prune is asked for before a frame has passed since the two Destroy calls, and the list
    // is read two frames later, so the result has to hold once the objects are really gone.
    holder.ClearEmptyPoints();
    Loop::Frame(kFrame);
    Loop::Frame(kFrame);
    EXPECT_EQ(Names(holder), (std::vector<std::string>{"a", "d", "e"}));
}

TEST_F(SpawnPointsTest, ALevelPartsPointsJoinWhileItIsActiveAndLeaveWithTheirObjects) {
    SpawnPointsHolder& holder = NewObject("respawn points").Add<SpawnPointsHolder>();
    holder.SetSpawnPoints({Point("1", {}), Point("2", {}), Point("3", {})});
    // The manager's return value is not needed. It is made so that the holder can be reached
    // through gameplayManager::instance when the part looks for one to join.
    Driver(&holder);

    Object& part = NewObject("level part");
    // The part is off while its list is filled. Were it active, adding the component would enable
    // it with an empty list and there would be nothing to join.
    part.SetActive(false);
    SpawnPointsInitializer& own = part.Add<SpawnPointsInitializer>();
    own._spawnPoints = {Point("4", {}, &part), Point("5", {}, &part), Ref<Transform>(), Point("6", {}, &part)};
    part.SetActive(true);
    EXPECT_EQ(Names(holder), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"})) << "the empty slot is left out";

    // The points are children of the part and go with it, so 4, 5 and 6 leave although nobody
    // takes them out of the holder by name.
    Destroy(part);
    Loop::Frame(kFrame);
    Loop::Frame(kFrame);
    EXPECT_EQ(Names(holder), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(SpawnPointsTest, ALevelPartWithNoHolderToJoinChangesNothing) {
    Driver(nullptr);
    Object& part = NewObject("level part");
    part.Add<SpawnPointsInitializer>()._spawnPoints = {Point("4", {}, &part)};
    // Takes the part through its leaving as well as its joining, both without a holder.
    Destroy(part);
    Loop::Frame(kFrame);
    EXPECT_FALSE(gameplayManager::instance->_spawnPointsHolder);
}

namespace {

/// A table with two maps: the proving ground's slots 0 and 2, and the city's slot 0.
SpawnPointsHolderSO TwoMaps() {
    SpawnPointsHolderSO table;
    // A row is slot, position and Euler angles in degrees. SpawnPoint3 has no row, so that asking
    // for it shows the fallback.
    table.SetScene(framework::Scenes::Gridmap, {{SpawnPoint::SpawnPoint0, {1, 0, 2}, {0, 10, 0}},
                                                {SpawnPoint::SpawnPoint2, {30, 1, -40}, {0, 90, 0}}});
    table.SetScene(framework::Scenes::NewYork, {{SpawnPoint::SpawnPoint0, {-200, 0, 5}, {0, 180, 0}}});
    return table;
}

}  // namespace

TEST_F(SpawnPointsTest, TheSpawnTableAnswersByMapAndSlotThenByThisMapsFirstSlotThenTheOrigin) {
    struct Case {
        const char* activeScene;
        framework::Scenes chosen;
        SpawnPoint slot;
        Vec3 position, rotation;
    };
    const Case cases[] = {
        {"one gridmap", framework::Scenes::Gridmap, SpawnPoint::SpawnPoint2, {30, 1, -40}, {0, 90, 0}},
        {"one gridmap", framework::Scenes::Gridmap, SpawnPoint::SpawnPoint3, {1, 0, 2}, {0, 10, 0}},  // no such slot
        {"one city", framework::Scenes::None, SpawnPoint::None, {-200, 0, 5}, {0, 180, 0}},           // no menu choice
        {"one city", framework::Scenes::Gridmap, SpawnPoint::SpawnPoint0, {1, 0, 2}, {0, 10, 0}},     // the choice wins
        {"a test ground", framework::Scenes::Utah, SpawnPoint::SpawnPoint0, {0, 0, 0}, {0, 0, 0}},  // neither is known
    };
    // The five cases follow the lookup down. A chosen map with a matching slot answers first, even
    // from another scene; a missing slot or no choice gives the first slot of the map being
    // played; a map and scene that are both unknown give zeros.
    const SpawnPointsHolderSO table = TwoMaps();
    for (const Case& c : cases) {
        // The fallback depends on the scene being played, so an empty one of that name has to be
        // started before the table is asked.
        Scenes::Register(c.activeScene, [](Scene&) {});
        ASSERT_TRUE(Scenes::Start(c.activeScene));
        EXPECT_EQ(table.GetSpawnPosition(c.chosen, c.slot), c.position) << c.activeScene;
        EXPECT_EQ(table.GetSpawnRotation(c.chosen, c.slot), c.rotation) << c.activeScene;
    }
    // These two scene names do not contain the name of the map they stand for, so they check the
    // mapping itself; a menu scene is no map at all.
    EXPECT_EQ(SpawnPointsHolderSO::SceneOfName("one deformers scenario"), framework::Scenes::Wipeout);
    EXPECT_EQ(SpawnPointsHolderSO::SceneOfName("one stones"), framework::Scenes::Rockfall);
    EXPECT_EQ(SpawnPointsHolderSO::SceneOfName("MainMenu"), framework::Scenes::None);
}

TEST_F(SpawnPointsTest, TheFirstSpawnTakesTheTablesPoseForTheChosenMapAndSlotAndARespawnGoesBackThere) {
    // The table has to be registered before Driver() runs, because the first spawn in that frame
    // already reads it.
    Resources::Register<SpawnPointsHolderSO>(std::string(SpawnPointsHolderSO::kPath),
                                             [] { return std::make_shared<SpawnPointsHolderSO>(TwoMaps()); });
    Scenes::Register("one gridmap", [](Scene&) {});
    ASSERT_TRUE(Scenes::Start("one gridmap"));
    config::selectedScene = framework::Scenes::Gridmap;
    config::spawnPoint = 2;
    // With no holder, a car standing at kSlot would mean that the table had been passed over.
    gameplayManager& driver = Driver(nullptr);
    Object& car = *driver.loadedcar;
    EXPECT_NEAR(car.Position().x, 30, 1e-4f);
    EXPECT_NEAR(car.Position().y, 1.1f, 1e-4f) << "the first spawn is lifted a little";
    EXPECT_NEAR(car.Position().z, -40, 1e-4f);
    EXPECT_NEAR(car.EulerAngles().y, 90, 1e-3f);
    auto [position, euler] = driver.GetPlayerSpawnPoint();
    EXPECT_EQ(position, Vec3(30, 1, -40)) << "a respawn stands it on the pose itself, not the chosen scene's point";
    EXPECT_EQ(euler, Vec3(0, 90, 0));
    // Left as they are, these globals would carry this map and slot over into later tests that
    // expect the chosen slot.
    config::selectedScene = framework::Scenes::None;
    config::spawnPoint = 0;
    Resources::Unregister(SpawnPointsHolderSO::kPath);
}
