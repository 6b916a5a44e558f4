#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_description.h"
#include "content/cars/car_template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/net/simulate_cloth.h"
#include "packages/drive/car_controller.h"
#include "support/car_crush.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kSpawnZ = -20;  ///< metres: the map's spawn slot, well back from the wall

/// A flat ground, a wall ahead of the spawn slot, and the parts of the driving rig a car change touches.
class CarChangeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        config::curcar = 24;
        Scenes::Register("change", [](Scene&) {
            Object& ground = NewObject("ground");
            ground.SetPosition({0, -0.5f, 0});
            ground.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({400, 1, 400}); });
            Object& slot = NewObject("spawn point 0");
            slot.SetPosition({0, 0, kSpawnZ});
            NewObject("collision manager").Add<CollisionManager>();
            NewObject("level driver").Add<gameplayManager>([&](gameplayManager& level) { level.spawnPoint = slot; });
            NewObject("respawn").Add<resetButton>();
        });
        content::RegisterCarCatalogue();
        content::RegisterCarTemplates();
        Scenes::Start("change");
        Time::SetScale(1);
        gameplayManager::OnCarLoaded.Add(this, [this](drive::CarController&) { events.push_back("loaded"); });
        gameplayManager::OnChangeCar.Add(this, [this](drive::CarController&) { events.push_back("changed"); });
    }
    void TearDown() override {
        gameplayManager::OnCarLoaded.RemoveAll(this);
        gameplayManager::OnChangeCar.RemoveAll(this);
        EngineTest::TearDown();
    }

    static gameplayManager& Driver() { return *gameplayManager::instance; }
    static void Run(double seconds) { Frames(static_cast<int>(seconds * 60), 1.0 / 60); }

    /// Drives the current car into a wall 4 m ahead of its nose at 60 km/h.
    static void Crash() {
        Object& car = *Driver().loadedcar;
        Object& wall = NewObject("wall");
        wall.SetPosition(car.Position() + Vec3(0, 1.5f, content::CarDescription{}.Nose() + 4 + 2));
        wall.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({20, 3, 4}); });
        car.Get<RigidBody>()->SetVelocity(car.Forward() * (60 / 3.6f));
        car.Get<drive::CarController>()->MatchWheelsToBody();
        Run(2.5);
    }

    std::vector<std::string> events;
};

}  // namespace

TEST_F(CarChangeTest, AChangeReplacesAWreckWithANewCarThatCrashesLikeTheFirst) {
    Run(1);
    size_t parts = CollisionManager::instance->Parts().size();
    size_t singles = CollisionManager::instance->Singles().size();
    Crash();
    float firstCrush = testing_support::Crush(*Driver().loadedcar);
    ASSERT_GT(firstCrush, 0.2f);
    Object* wreck = Driver().loadedcar.Get();

    Driver().loadNewCar(24);
    EXPECT_TRUE(gameplayManager::IsChangingCar());
    EXPECT_TRUE(events.empty());
    Run(0.2);
    EXPECT_FALSE(gameplayManager::IsChangingCar());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "changed"}));
    ASSERT_TRUE(gameplayManager::HasPlayerCar());
    EXPECT_NE(Driver().loadedcar.Get(), wreck);
    EXPECT_EQ(CollisionManager::instance->Parts().size(), parts);
    EXPECT_EQ(CollisionManager::instance->Singles().size(), singles);

    // The repair after the change puts the new car back on the map's slot, whole.
    Run(1);
    EXPECT_NEAR(Driver().loadedcar->Position().z, kSpawnZ, 0.05f);
    EXPECT_LT(testing_support::Crush(*Driver().loadedcar), 0.01f);
    Crash();
    // Its soft body ticks as the first car's did, though it was made between two physics steps: the same crash.
    EXPECT_NEAR(testing_support::Crush(*Driver().loadedcar), firstCrush, 0.01f);
}

TEST_F(CarChangeTest, ARespawnedWreckCrashesLikeTheCarWasFirst) {
    Run(1);
    Crash();
    float firstCrush = testing_support::Crush(*Driver().loadedcar);
    ASSERT_GT(firstCrush, 0.2f);
    // Back on the slot, 8 m short of where it last touched the wall: the knock of its next launch is its own, with no
    // contact near it, as the first launch's was, and frees no door before the wall does.
    resetButton::Repair(nullptr);
    Run(1);
    EXPECT_LT(testing_support::Crush(*Driver().loadedcar), 0.01f);
    Crash();
    EXPECT_NEAR(testing_support::Crush(*Driver().loadedcar), firstCrush, 0.01f);
}

TEST_F(CarChangeTest, AChangeTakesThreeFramesAndLetsGoOfWhatOnlyTheOldCarHeld) {
    int made = 0;
    Resources::Register<int>("Test/held by nothing", [&] {
        ++made;
        return std::make_shared<int>(made);
    });
    Run(0.5);
    Resources::Load<int>("Test/held by nothing");  // the cache alone keeps it
    Driver().loadNewCar(24);
    int frames = 0;
    while (gameplayManager::IsChangingCar() && frames < 10) {
        EXPECT_TRUE(events.empty()) << "no new car before the change's last step";
        Frames(1, 1.0 / 60);
        ++frames;
    }
    // Asked between two frames, as the first of its three: the old car goes now, the release is the next frame's,
    // and the new car comes at the end of the one after.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "changed"}));
    Resources::Load<int>("Test/held by nothing");
    EXPECT_EQ(made, 2) << "released during the change, made afresh";
    Resources::Unregister("Test/held by nothing");
}

TEST_F(CarChangeTest, AChangeSpawnsTheNewCarExactlyWhereTheOldOneStoodBeforeItsRepair) {
    Run(1);
    Object& old = *Driver().loadedcar;
    old.SetPose({3.25f, 0.4f, 7.5f}, FromEuler({0, 37, 0}));  // somewhere off the slot, turned
    const Vec3 stood = old.Position();
    const Quat turned = old.Rotation();
    Driver().loadNewCar(24);
    for (int frame = 0; frame < 10 && events.empty(); ++frame) Frames(1, 1.0 / 60);
    ASSERT_EQ(events, (std::vector<std::string>{"loaded", "changed"}));
    EXPECT_EQ(Driver().loadedcar->Position(), stood) << "no lift: the old car's pose exactly";
    EXPECT_NEAR(std::abs(glm::dot(Driver().loadedcar->Rotation(), turned)), 1, 1e-6f);
}

TEST_F(CarChangeTest, ASecondRequestDuringAChangeSpawnsOneCarOnly) {
    Run(0.5);
    Driver().loadNewCar(24);
    Driver().loadNewCar(24);
    Run(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "changed"}));
    int cars = 0;
    for (Object* root : Scenes::Active().Roots())
        if (root->Get<drive::CarController>()) ++cars;
    EXPECT_EQ(cars, 1);
}

TEST_F(CarChangeTest, TheFirstCarAndAChangedCarTakeTheCarsOwnDamageFactor) {
    std::shared_ptr<CarData> saloon = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(24));
    CarData softer = *saloon;
    softer.deformationMultiplyer = 0.5f;
    CarCatalogue::Register(24, [softer] { return softer; });
    engine::Resources::Unload(CarCatalogue::RecordPath(24));
    Scenes::Load("change");
    Run(0.5);
    EXPECT_EQ(CollisionManager::instance->DeformationMultiplier(), 0.5f);
    Driver().loadNewCar(24);
    Run(0.5);
    EXPECT_EQ(CollisionManager::instance->DeformationMultiplier(), 0.5f);
}

TEST_F(CarChangeTest, ManyChangesLeaveNoObjectsBehind) {
    Run(0.5);
    auto change = [](int times) {
        for (int i = 0; i < times; ++i) {
            Driver().loadNewCar(24);
            Run(0.25);
        }
    };
    change(3);
    size_t settled = Tracked::LiveCount();
    change(30);
    EXPECT_EQ(Tracked::LiveCount(), settled);
}
