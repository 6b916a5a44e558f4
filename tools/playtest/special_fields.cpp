/*
 * Registers a report callback that takes the loaded car from the gameplay manager and looks on it
 * for the flying, tank and rocket components. Each one found adds its own block, built by a helper
 * that looks up further parts on the car or among its children. Optional parts are tested before
 * they are read, so a car without one lacks the matching fields.
 */
#include "playtest/special_fields.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"
#include "game/level/gameplay_manager.h"
#include "game/special/flying/flying_car.h"
#include "game/special/flying/wing.h"
#include "game/special/rocket/rocket_air_attitude_controller.h"
#include "game/special/rocket/rocket_downforce.h"
#include "game/special/rocket/rocket_gas_tank.h"
#include "game/special/rocket/rocket_jumper.h"
#include "game/special/tank/static_track_belt_builder.h"
#include "game/special/tank/tank_drive_control.h"
#include "game/special/tank/track_belt_parent.h"
#include "game/special/tank/turret_rotator.h"
#include "game/special/tank/turret_shot.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "playtest/script.h"

namespace playtest {

namespace {

// Wings or hinges that are gone are skipped, so the list can be shorter than `_wings` and a
// value's position doesn't tell which wing it belongs to.
Json FlightReport(const FlyingCar& flying) {
    Json wings = Json::array();
    for (const auto& wing : flying._wings)
        if (const Wing* w = wing.Get())
            if (const doorJoint* hinge = w->_joint.Get()) wings.push_back(hinge->openVal);
    return {{"enabled", flying.FlightEnabled()},
            {"flying", flying.IsFlying()},
            {"ceiling", flying.MaxFlightAltitude()},
            {"wingsFolded", wings}};
}

Json TankReport(engine::Object& car, const TankDriveControl& tank) {
    Json fields = {{"pivot", tank.Pivot_Turn_Flag},
                   {"parked", tank.Parking_Brake},
                   {"speedRate", tank.Speed_Rate},
                   {"tracks", {tank.LeftSpeedRate(), tank.RightSpeedRate()}}};
    // The turret and the belt builder are searched for among the car's children, but the gun on
    // the car object itself.
    if (const TurretRotator* turret = car.GetInChildren<TurretRotator>())
        fields["turretYaw"] = turret->CurrentLocalYaw();
    if (const TurretShot* gun = car.Get<TurretShot>()) {
        fields["cooling"] = gun->culdown();
        fields["shots"] = gun->shotsFired;
        // `hit` names the root of the object last hit, not the piece that was struck, and is
        // absent when there is no such object.
        if (engine::Object* hit = gun->lastHitObject.Get()) fields["hit"] = hit->Root().name;
    }
    // `beltPieces` needs only the root that the builder generated; `belt` also needs the parent
    // component on that root.
    if (const StaticTrackBeltBuilder* builder = car.GetInChildren<StaticTrackBeltBuilder>())
        if (const engine::Object* root = builder->GeneratedRoot()) {
            fields["beltPieces"] = root->ChildCount();
            if (const TrackBeltParent* belt = root->Get<TrackBeltParent>())
                fields["belt"] = {belt->Rate_L, belt->Rate_R};
        }
    return fields;
}

Json RocketReport(engine::Object& car, const RocketJumper& jumper) {
    // Without a car controller the count stays 0, which reads the same as a car with all its
    // wheels in the air.
    int onGround = 0;
    if (const drive::CarController* controller = car.Get<drive::CarController>())
        for (const auto& wheel : controller->wheels)
            if (const drive::CarWheel* w = wheel.Get(); w && w->Grounded()) ++onGround;
    Json fields = {{"hovering", jumper.IsHovering()},
                   {"jumpState", jumper.IsJumpState()},
                   {"flipping", jumper.IsKickflipActive()},
                   {"wheelsOnGround", onGround}};
    if (const RocketGasTank* tank = car.Get<RocketGasTank>()) fields["gas"] = tank->CurrentGas();
    if (const RocketDownforce* wall = car.Get<RocketDownforce>()) {
        fields["wallDrive"] = wall->WallDriveEnabled();
        fields["onWall"] = wall->WallDriveActive();
    }
    if (const RocketAirAttitudeController* attitude = car.Get<RocketAirAttitudeController>()) {
        fields["autoLand"] = attitude->AutoLandingEnabled();
        fields["airBrake"] = attitude->IsAirBrakeControlling();
    }
    return fields;
}

void SpecialReport(Json& report) {
    // Written before the car is looked for, so the step is reported even when no car is loaded.
    report["physicsStep"] = engine::Time::PhysicsStep();
    gameplayManager* driver = gameplayManager::instance.Get();
    // A missing manager and a missing car both end as null here, so the one test below covers
    // both.
    engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    if (!car) return;
    Json special;
    special["heading"] = car->EulerAngles().y;  // degrees, 0 along the world's +z
    if (const FlyingCar* flying = car->Get<FlyingCar>()) special["flying"] = FlightReport(*flying);
    if (const TankDriveControl* tank = car->Get<TankDriveControl>()) special["tank"] = TankReport(*car, *tank);
    if (const RocketJumper* jumper = car->Get<RocketJumper>()) special["rocket"] = RocketReport(*car, *jumper);
    if (!special.empty()) report["special"] = special;
}

}  // namespace

void AddSpecialFields() { Runner::AddField(SpecialReport); }

}  // namespace playtest
