/*
 * Runs road hazards and scripted props on a shared level rig and checks what they do to the
 * player's car or to the objects they sit on. Each test builds its hazard from bare objects, puts
 * the car or prop where it matters, lets game time run with Wait, and then reads the result. Timed
 * hazards are checked just before and just after their moment. The thorn tests share one respawn
 * counter fed by resetButton::OnResetCar, an event that outlives the fixture, so a test that
 * subscribes has to unsubscribe before it ends.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "game/level/reset_button.h"
#include "game/level/winch/mission_marker.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/hazards/disable_parenting.h"
#include "game/scenarios/hazards/saw_depth_sparks.h"
#include "game/scenarios/hazards/thorns_zone.h"
#include "game/scenarios/resets/position_resets.h"
#include "game/shell/boot/session_data_manager.h"
#include "game/world/movers/move_position.h"
#include "scenario_level_rig.h"

using namespace engine;

namespace {

class HazardsTest : public testing_support::ScenarioLevelTest {
protected:
    // The box is 6 m long, so a zone at z 40 reaches about 3 m either way and a car moved to z 200
    // is clear of it. It is a trigger, so the car can stand inside without being pushed out.
    ThornsZone& Thorns(Vec3 at) {
        Object& zone = NewObject("thorns");
        zone.SetPosition(at);
        zone.Add<BoxCollider>([](BoxCollider& box) {
            box.SetSize({6, 4, 6});
            box.SetTrigger(true);
        });
        return zone.Add<ThornsZone>();
    }
    int respawns = 0;
    // The handler captures the fixture and is filed under its address. The calling test must end
    // with OnResetCar.RemoveAll(this), or the event would later call into a destroyed fixture.
    void CountRespawns() {
        resetButton::OnResetCar.Add(this, [this] { ++respawns; });
    }
};

}  // namespace

TEST_F(HazardsTest, ThornsSendTheCarBackThreeSecondsAfterTheTouchUnlessThePlayerDidFirst) {
    Thorns({0, 0, 40});
    CountRespawns();
    int timersUp = 0;
    ThornsZone::OnCompleteTimer.Add(this, [&] { ++timersUp; });
    Car().SetPosition({0, 0, 40});
    Wait(0.1);
    Car().SetPosition({0, 0, 200});  // out again: the countdown runs on
    ASSERT_TRUE(ThornsZone::Counting());
    // Brings the time since the touch to about 2.9 s, just short of the countdown. The next 0.3 s
    // takes it to 3.2 s, past the end.
    Wait(2.8);
    EXPECT_EQ(respawns, 0);
    Wait(0.3);
    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(timersUp, 1);
    EXPECT_FALSE(ThornsZone::Counting());

    Car().SetPosition({0, 0, 40});
    Wait(0.1);
    Car().SetPosition({0, 0, 200});
    ASSERT_TRUE(ThornsZone::Counting());
    // This reset raises OnResetCar itself, which accounts for the second respawn. The 4 s that
    // follow outlast a whole countdown, so one still running would have made it three.
    resetButton::instance->reset(resetButton::InterstitialSource::respawn_click, false);
    EXPECT_FALSE(ThornsZone::Counting()) << "the player's own respawn cancels the countdown";
    Wait(4);
    EXPECT_EQ(respawns, 2) << "no second respawn follows";
    // The handler holds a reference to the local timersUp, so it must go before the test returns.
    ThornsZone::OnCompleteTimer.RemoveAll(this);
    resetButton::OnResetCar.RemoveAll(this);
}

TEST_F(HazardsTest, ACarChangeDuringTheThornCountdownCallsItOffForTheNewCar) {
    Thorns({0, 0, 40});
    CountRespawns();
    Car().SetPosition({0, 0, 40});
    Wait(0.1);
    Car().SetPosition({0, 0, 200});
    ASSERT_TRUE(ThornsZone::Counting());
    gameplayManager::instance->ChangeCar();
    Wait(0.2);
    // Car() is asked again after the change, because a reference taken earlier would mean the old
    // car. Standing clear of the zone matters: a new touch would start a countdown of its own and
    // spoil the next check.
    ASSERT_GT(Car().Position().z, 100) << "the new car stands where the old one left off, clear of the thorns";
    EXPECT_FALSE(ThornsZone::Counting());
    Wait(4);
    EXPECT_EQ(respawns, 0) << "the new car is not sent back for the old one's touch";
    resetButton::OnResetCar.RemoveAll(this);
}

TEST_F(HazardsTest, ASawSparksByHowDeepItsBladeReachesBelowIt) {
    Object& ground = NewObject("ground");
    // A slab 1 m thick centred at -0.5 has its top at height 0, so the heights in the cases are
    // heights above the ground.
    ground.SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({10, 1, 10}); });
    Object& saw = NewObject("saw");
    ParticleEmitter& left = NewObject("left sparks").Add<ParticleEmitter>();
    ParticleEmitter& right = NewObject("right sparks").Add<ParticleEmitter>();
    Object& origin = NewObject("ray origin");
    SawDepthSparks& sparks = saw.Add<SawDepthSparks>([&](SawDepthSparks& made) {
        made.rayOrigin = origin;
        made.sparksLeft = left;
        made.sparksRight = right;
    });
    struct Case {
        float lowestAboveGround, rayHeight, rate;
    };
    // The ray reaches a metre down: from 1.5 m it finds no ground.
    for (Case c : {Case{0.25f, 0.5f, 20}, Case{0.02f, 0.5f, 0}, Case{0.25f, 1.5f, 0}}) {
        // The saw's position is its centre, so adding the radius puts the lowest point of the
        // blade at the wanted height. At 0.25 m with the ray starting at 0.5 m both emitters run
        // at 20; at 0.02 m they stop.
        saw.SetPosition({0, c.lowestAboveGround + sparks.diskRadius, 0});
        origin.SetPosition({0, c.rayHeight, 0});
        Wait(0.04);
        EXPECT_NEAR(left.rate, c.rate, 1e-3) << c.lowestAboveGround << " " << c.rayHeight;
        EXPECT_NEAR(right.rate, c.rate, 1e-3) << c.lowestAboveGround << " " << c.rayHeight;
    }
    saw.SetPosition({0, 0.25f + sparks.diskRadius, 0});
    origin.SetPosition({0, 0.5f, 0});
    Wait(0.04);
    EXPECT_NEAR(glm::distance(left.Owner().Position(), right.Owner().Position()), sparks.diskThickness, 1e-4);
}

TEST_F(HazardsTest, APropFallsFreeOnceWhenATaggedColliderTouchesIt) {
    Object& cart = NewObject("cart");
    cart.SetPosition({0, 0, 60});
    // The crate has no offset of its own, so its world position is the cart's, z 60. Once it is
    // unparented, the same position shows that the world place was kept and not the local one,
    // which is zero.
    Object& crate = NewObject("crate", &cart);
    crate.Add<BoxCollider>();
    crate.Add<DisableParenting>([](DisableParenting& made) { made._triggerTags = {"Player"}; });
    Car().tag = "Player";
    Car().SetPosition({0, 0, 60});
    Wait(0.1);
    EXPECT_EQ(crate.Parent(), nullptr);
    EXPECT_EQ(crate.Position(), Vec3(0, 0, 60)) << "it keeps where it was";
}

TEST_F(HazardsTest, ScriptedCarsWaitForTheIntroAndGoBackWithThePlayer) {
    struct Case {
        bool cutsceneDue;
        bool movingAtStart;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        // Set before the truck is made, since it decides whether the mover is held back when it
        // starts. With a cutscene due, move goes from true to false until the path completes;
        // without one it stays true throughout.
        SessionDataManager::SetBool("ShowCutscene", c.cutsceneDue);
        Object& truck = NewObject("truck");
        truck.SetPosition({10, 0, 0});
        truck.Add<RigidBody>().SetUseGravity(false);
        movePosition& mover = truck.Add<movePosition>([](movePosition& made) { made.move = true; });
        truck.Add<MovePositionRespawn>();
        Wait(0.04);
        EXPECT_EQ(mover.move, c.movingAtStart);
        CutsceneCamera::OnCompletePathStatic.Raise();
        EXPECT_TRUE(mover.move);
        Destroy(truck);
        Wait(0.02);
    }

    Object& barrel = NewObject("barrel");
    barrel.SetPosition({-5, 0, 5});
    RigidBody& body = barrel.Add<RigidBody>();
    body.SetUseGravity(false);
    barrel.Add<ScenarioResetPosition>();
    // These frames let the barrel start at its original place before it is moved, so that there is
    // a pose to go back to.
    Wait(0.04);
    barrel.SetPosition({-20, 3, 30});
    body.SetVelocity({4, 0, 0});
    resetButton::instance->reset(resetButton::InterstitialSource::respawn_click, false);
    Wait(0.04);
    EXPECT_NEAR(glm::distance(barrel.Position(), Vec3(-5, 0, 5)), 0, 1e-3);
    EXPECT_NEAR(glm::length(body.Velocity()), 0, 1e-4);
}

TEST_F(HazardsTest, ACrashCarThatRollsOverBrakesForGoodUntilItsMoverIsReset) {
    Object& car = NewObject("crash car");
    movePosition& mover = car.Add<movePosition>([](movePosition& made) { made.move = true; });
    AccidentScenarioCar& accident = car.Add<AccidentScenarioCar>();
    Wait(0.04);
    // One degree past lying on its side, which is enough to count as flipped.
    car.SetEulerAngles({0, 0, 91});
    Wait(0.04);
    EXPECT_TRUE(accident.Flipped());
    EXPECT_FALSE(mover.move);
    car.SetEulerAngles({0, 0, 0});
    Wait(0.04);
    EXPECT_FALSE(mover.move) << "righting it does not restart it";
    mover.Reset();
    EXPECT_FALSE(accident.Flipped());
}

TEST_F(HazardsTest, TheMissionPanelListsTheMarkersByNumberAndDropsTheCarAboveTheChosenOne) {
    // Made in the order 3, 1, so a list reading 1, 3 must have been sorted by number. The x
    // position is ten times the number, which tells later which marker was used.
    for (int index : {3, 1}) {
        Object& marker = NewObject("mission " + std::to_string(index));
        marker.SetPosition({index * 10.0f, 0, 0});
        marker.Add<missionMarker>([index](missionMarker& made) { made._missionData.missionIndex = index; });
    }
    Object& panel = NewObject("missions panel");
    Dropdown& list = NewObject("list", &panel).Add<Dropdown>();
    Button& spawn = NewObject("spawn", &panel).Add<Button>();
    panel.Add<DebugMissionsController>([&](DebugMissionsController& made) {
        made._missionsDropdown = list;
        made._spawnButton = spawn;
    });
    EXPECT_FALSE(panel.ActiveSelf()) << "hidden until shown";
    EXPECT_EQ(list.options, (std::vector<std::string>{"1", "3"}));
    // The value is a position in the list, counted from zero, so 1 picks the entry "3" at x 30.
    // Setting it without notifying leaves the button as the only thing that can move the car,
    // which lands 2 m above the marker.
    list.SetValueWithoutNotify(1);
    spawn.onClick.Raise();
    EXPECT_EQ(Car().Position(), Vec3(30, 2, 0));
}
