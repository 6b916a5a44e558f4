// The respawn button asks for attention once the player's car has stood still for the timer's length, and stops
// asking, with the wait called off, at the first look that finds the car moving.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/death/idle_timer_respawn.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/respawn_button_animation.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "packages/drive/car_controller.h"
#include "support/engine_test.h"

using engine::Object;
using engine::Vec3;

namespace {

/// Frames of a quarter second: the car is looked at every sixth frame (1.5 s), first at the second frame.
constexpr double kFrame = 0.25;
constexpr int kFramesPerLook = 6;
constexpr float kStandStill = 4;  ///< seconds the car must stand

/// A driving scene with a floating stand-in car, the HUD's respawn button and the idle watch over its timer.
class IdleTimerRespawnTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        config::curcar = kCar;
        engine::Resources::RegisterTemplate("gameplay/car" + std::to_string(kCar), [](Object& root) {
            root.Add<engine::RigidBody>().SetUseGravity(false);
            root.Add<drive::CarController>();
        });
        GameplayUiHolder& hud = engine::NewObject("hud").Add<GameplayUiHolder>();
        button = &engine::NewObject("respawn").Add<RespawnButtonAnimation>();
        hud.RespawnButtonAnimation = button;
    }
    /// The level driver and then the watch (so the watch finds the car already there), or the other way round.
    void Build(bool watchFirst, float standStill = kStandStill) {
        Object& watchObject = engine::NewObject("idle watch");  // looks before the timer counts, each frame
        timer = &engine::NewObject("timer").Add<TimerPlaytime>([&](TimerPlaytime& t) { t._timeSec = standStill; });
        timer->OnTimerUp.Add(this, [this] { ++timerUps; });
        auto addWatch = [&] {
            watch = &watchObject.Add<IdleTimerRespawn>([&](IdleTimerRespawn& w) { w._timerToEnableRespawn = timer; });
        };
        if (watchFirst) addWatch();
        engine::NewObject("level driver").Add<gameplayManager>();
        if (!watchFirst) addWatch();
        car = gameplayManager::instance->loadedcar.Get();
        engine::Loop::Frame(kFrame);
        engine::Loop::Frame(kFrame);
    }
    bool Asking() const {
        const auto& callers = button->_animationCallers;
        return std::find(callers.begin(), callers.end(), watch) != callers.end();
    }
    /// Runs up to and including the next look at the car, moving it `metres` along x just before.
    void Look(float metres = 0) {
        UpToTheLook();
        LookNow(metres);
    }
    static void UpToTheLook() {
        for (int i = 1; i < kFramesPerLook; ++i) engine::Loop::Frame(kFrame);
    }
    void LookNow(float metres) {
        car->SetPosition(car->Position() + Vec3(metres, 0, 0));
        engine::Loop::Frame(kFrame);
    }
    static int WatchWarnings() {
        const auto& lines = testing_support::WarningLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("[IdleTimerRespawn]") != std::string::npos;
        }));
    }
    static constexpr int kCar = 24;

    RespawnButtonAnimation* button = nullptr;
    TimerPlaytime* timer = nullptr;
    IdleTimerRespawn* watch = nullptr;
    Object* car = nullptr;
    int timerUps = 0;
};

}  // namespace

TEST_F(IdleTimerRespawnTest, AStandingCarStartsTheTimerWhoseExpiryMakesTheButtonAskUntilTheCarMoves) {
    Build(false);
    EXPECT_TRUE(timer->Active()) << "the first look found the car where it was loaded";
    Look(1.5f);
    EXPECT_TRUE(timer->Active()) << "less than 2 m between two looks is standing";
    Look();
    EXPECT_FALSE(Asking());
    Look();
    EXPECT_EQ(timerUps, 1) << "4 s of standing";
    EXPECT_TRUE(Asking());
    EXPECT_TRUE(watch->_active);
    EXPECT_TRUE(timer->Active()) << "the look after the expiry found the car standing: the timer runs again";

    Look(5);
    EXPECT_FALSE(timer->Active());
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(watch->_active);
    EXPECT_EQ(timerUps, 1);
}

TEST_F(IdleTimerRespawnTest, ACarThatDrivesOffBeforeTheExpiryCallsTheWaitOff) {
    Build(false);
    ASSERT_TRUE(timer->Active());
    Look(5);
    EXPECT_FALSE(timer->Active());
    for (int i = 0; i < 4; ++i) Look(5);
    EXPECT_EQ(timerUps, 0);
    EXPECT_FALSE(Asking()) << "a driving car is never asked to respawn";
}

TEST_F(IdleTimerRespawnTest, ACarThatDrivesOffRightAfterTheExpiryIsNoLongerAskedToRespawn) {
    Build(false);
    Look();
    Look();
    UpToTheLook();
    ASSERT_TRUE(Asking());
    ASSERT_FALSE(timer->Active());
    LookNow(5);
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(watch->_active);
}

TEST_F(IdleTimerRespawnTest, MovingJustAsTheTimerPassesItsTargetIsNoExpiry) {
    Build(false, 1.4f);  // 1.5 s counted by the frame before the next look, which comes before the timer's own step
    Look(5);
    EXPECT_FALSE(timer->Active());
    EXPECT_EQ(timerUps, 0);
    EXPECT_FALSE(Asking());
}

TEST_F(IdleTimerRespawnTest, TheFirstLoadedCarIsWatchedAndAChangedCarFromWhereItStands) {
    Build(true);
    ASSERT_EQ(watch->_car.Get(), car) << "heard of at its loading";
    Object& other = engine::NewObject("other car");
    other.SetPosition({100, 0, 0});
    other.Add<engine::RigidBody>().SetUseGravity(false);
    drive::CarController& controller = other.Add<drive::CarController>();
    gameplayManager::OnCarLoaded.Raise(controller);
    EXPECT_EQ(watch->_car.Get(), car) << "a later load is not the car to watch";
    gameplayManager::OnChangeCar.Raise(controller);
    EXPECT_EQ(watch->_car.Get(), &other);
    Look();
    EXPECT_TRUE(timer->Active()) << "the changed car stood where it was changed, 100 m off";
}

TEST_F(IdleTimerRespawnTest, WithoutARespawnButtonTheTimerStillRunsAndWarns) {
    GameplayUiHolder::Instance->RespawnButtonAnimation = nullptr;
    Build(false);
    for (int i = 0; i < 3; ++i) Look();
    EXPECT_EQ(timerUps, 1);
    EXPECT_TRUE(watch->_active);
    Look(5);
    EXPECT_FALSE(watch->_active);
    EXPECT_EQ(WatchWarnings(), 2) << "once asking, once letting go";
}
