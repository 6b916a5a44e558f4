// Mission zones: a visit of the player's car is one enter and one exit, however many of its colliders cross.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/level/replay/replay_rig.h"
#include "game/level/winch/mission_marker.h"

using namespace engine;

namespace {
// Moves the player's car in and out of a trigger box and counts the visits that missionMarker
// announces. Zone() builds the marker and ties its static events to the counters here, so it has
// to be called before the car moves in, or the enter goes uncounted. Wait() gives physics the
// frames to notice a new position. The zone reaches from z = 45 to 55, so a car at 50 is inside
// and one at 200 is well clear.
class MissionMarkerTest : public replay_test::ReplayTest {
protected:
    /// A mission zone 10 m across at z = 50 that counts the visits it announces.
    missionMarker& Zone() {
        Object& zone = NewObject("mission zone");
        zone.SetPosition({0, 0, 50});
        zone.Add<BoxCollider>([](BoxCollider& box) {
            box.SetSize({10, 10, 10});
            box.SetTrigger(true);
        });
        missionMarker& marker = zone.Add<missionMarker>();
        missionMarker::OnEnterMission.Add(&marker, [this](const MissionData& data) {
            ++enters;
            index = data.missionIndex;
        });
        missionMarker::OnExitMission.Add(&marker, [this](const MissionData&) { ++exits; });
        return marker;
    }
    int enters = 0, exits = 0, index = -1;
};
}  // namespace

TEST_F(MissionMarkerTest, TwoCollidersOfTheCarMakeOneEnterAndTheFirstToLeaveMakesTheExit) {
    Object& second = NewObject("second collider", &Car());
    // Rides 3 m ahead of the car's own position: at 48 it is at 51, inside; at 53.5 it is at 56.5,
    // past the edge at 55.
    second.SetLocalPosition({0, 0, 3});
    second.Add<BoxCollider>();
    Zone()._missionData.missionIndex = 7;

    Car().SetPosition({0, 0, 48});  // both colliders inside
    Wait(0.1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(index, 7);
    Car().SetPosition({0, 0, 53.5f});  // the first collider still in, the second out
    Wait(0.1);
    EXPECT_EQ(exits, 1);
    // The last collider leaves only now, and the visit it belonged to is already closed, so no
    // second exit may follow.
    Car().SetPosition({0, 0, 200});
    Wait(0.1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 1);
}

TEST_F(MissionMarkerTest, ACarChangedInsideTheZoneEndsItsVisitAndTheNextCarOpensANewOne) {
    Zone();

    Car().SetPosition({0, 0, 50});
    Wait(0.1);
    ASSERT_EQ(enters, 1);
    ChangeCar();  // the old car and its colliders are destroyed inside the zone
    EXPECT_EQ(exits, 1) << "the changed car has left the mission";
    Car().SetPosition({0, 0, 50});
    Wait(0.1);
    EXPECT_EQ(enters, 2) << "the new car's arrival is a new visit";
    Car().SetPosition({0, 0, 200});
    Wait(0.1);
    EXPECT_EQ(exits, 2);
}

TEST_F(MissionMarkerTest, AZoneSwitchedOffWithTheCarInsideEndsTheVisit) {
    // Keeps the zone's object, which is switched off and on below while the marker stays on it.
    Object& zone = Zone().Owner();

    Car().SetPosition({0, 0, 50});
    Wait(0.1);
    ASSERT_EQ(enters, 1);
    zone.SetActive(false);
    // No frame has run since the switch, so the exit has to come from switching off and not from a
    // physics step.
    EXPECT_EQ(exits, 1);
    zone.SetActive(true);
    Wait(0.1);
    EXPECT_EQ(enters, 2) << "switched on again round the car, it opens a new visit";
    Car().SetPosition({0, 0, 200});
    Wait(0.1);
    EXPECT_EQ(exits, 2);
}

TEST_F(MissionMarkerTest, ACommandControlAnnouncesItsCommand) {
    MissionUIEvents& control = NewObject("start mission").Add<MissionUIEvents>([](MissionUIEvents& made) {
        made.missionUIEvent = MissionUIEvents::MissionUIEvent::StartMission;
    });
    // Starts as None so that StartMission can only have come from the click.
    MissionUIEvents::MissionUIEvent heard = MissionUIEvents::MissionUIEvent::None;
    MissionUIEvents::OnClick.Add(&control, [&](MissionUIEvents::MissionUIEvent event) { heard = event; });
    control.click();
    EXPECT_EQ(heard, MissionUIEvents::MissionUIEvent::StartMission);
}
