/*
 * Gives every group of a car's tuning values its named fields and brings the numbers into ranges
 * that later arithmetic can work with. CarSettings::Fields hands the eight groups to the record,
 * and each group's own Fields names its members. The Fields methods check nothing, and none of
 * them calls Sanitised, so range checking is a separate step on a whole CarSettings. Sanitised
 * works on a copy, takes replacements mostly from a default-constructed CarSettings, and runs top
 * to bottom because some limits are values it has just corrected.
 */
#include "packages/drive/car_settings.h"

#include <algorithm>
#include <cmath>

namespace drive {

// Each key is a string passed beside a reference to the member, so renaming a member leaves its
// key alone, while editing the string changes the name the record sees. The same holds for the
// other groups.
void EngineSettings::Fields(engine::Record& r) {
    r("idleRpm", idleRpm);
    r("peakTorque", peakTorque);
    r("peakTorqueRpm", peakTorqueRpm);
    r("maxRpm", maxRpm);
    r("limiterHysteresisRpm", limiterHysteresisRpm);
    r("idleTorqueFraction", idleTorqueFraction);
    r("limitTorqueFraction", limitTorqueFraction);
    r("inertia", inertia);
    r("brakingTorque", brakingTorque);
    r("nitroTorqueFactor", nitroTorqueFactor);
    r("nitroCapacity", nitroCapacity);
    r("nitroRefillRate", nitroRefillRate);
    r("electric", electric);
}

// The ratios go to the record as one whole vector, so the number of gears is part of the data.
void GearboxSettings::Fields(engine::Record& r) {
    r("ratios", ratios);
    r("reverseRatio", reverseRatio);
    r("finalDrive", finalDrive);
    r("efficiency", efficiency);
    r("automatic", automatic);
    r("shiftUpRpm", shiftUpRpm);
    r("shiftDownRpm", shiftDownRpm);
    r("shiftTime", shiftTime);
    r("shiftHoldTime", shiftHoldTime);
    r("clutchTorque", clutchTorque);
    r("launchRpm", launchRpm);
}

void DriveSettings::Fields(engine::Record& r) {
    r("layout", layout);
    r("frontShare", frontShare);
    r("differentialLock", differentialLock);
    r("maxSpeed", maxSpeed);
    r("stabilityAssist", stabilityAssist);
}

void BrakeSettings::Fields(engine::Record& r) {
    r("maxTorque", maxTorque);
    r("frontBias", frontBias);
    r("handbrakeTorque", handbrakeTorque);
    r("antiLock", antiLock);
    r("holdSpeed", holdSpeed);
}

void SteeringSettings::Fields(engine::Record& r) {
    r("lowSpeedAngle", lowSpeedAngle);
    r("highSpeedSteerAngle", highSpeedSteerAngle);
    r("highSpeedSteerAtSpeed", highSpeedSteerAtSpeed);
    r("steerSpeed", steerSpeed);
    r("highSpeedSteerSpeed", highSpeedSteerSpeed);
    r("returnSpeed", returnSpeed);
    r("ackermann", ackermann);
    r("useSensitivity", useSensitivity);
    r("sensitivityFactor", sensitivityFactor);
}

void SuspensionSettings::Fields(engine::Record& r) {
    r("maxLength", maxLength);
    r("spring", spring);
    r("bumpRate", bumpRate);
    r("reboundRate", reboundRate);
    r("slowBump", slowBump);
    r("fastBump", fastBump);
    r("bumpDivisionVelocity", bumpDivisionVelocity);
    r("slowRebound", slowRebound);
    r("fastRebound", fastRebound);
    r("reboundDivisionVelocity", reboundDivisionVelocity);
    r("antiRollFront", antiRollFront);
    r("antiRollRear", antiRollRear);
    r("loadRating", loadRating);
    r("rollingResistanceTorque", rollingResistanceTorque);
}

void TyreSettings::Fields(engine::Record& r) {
    r("radius", radius);
    r("width", width);
    r("inertia", inertia);
    r("forwardGrip", forwardGrip);
    r("sideGrip", sideGrip);
    r("frontGripScale", frontGripScale);
    r("rearGripScale", rearGripScale);
    r("forwardStiffness", forwardStiffness);
    r("sideStiffness", sideStiffness);
    r("peakSlipRatio", peakSlipRatio);
    r("peakSlipAngle", peakSlipAngle);
    r("slideGripFraction", slideGripFraction);
    r("loadSensitivity", loadSensitivity);
    r("deflatedRadiusLoss", deflatedRadiusLoss);
    r("deflatedGripFraction", deflatedGripFraction);
}

void BodySettings::Fields(engine::Record& r) {
    r("mass", mass);
    r("dragArea", dragArea);
    r("downforceArea", downforceArea);
    r("airDensity", airDensity);
    r("yawStability", yawStability);
    r("steeringSensitivity", steeringSensitivity);
}

// The nesting matters: the engine and tyre groups both use the key "inertia", so flattening the
// groups into one list would give two values the same name.
void CarSettings::Fields(engine::Record& r) {
    r("engine", engine);
    r("gearbox", gearbox);
    r("drive", drive);
    r("brakes", brakes);
    r("steering", steering);
    r("suspension", suspension);
    r("tyres", tyres);
    r("body", body);
}

// These are the member initialisers of the settings types, the same values Sanitised falls back
// on.
CarSettings DefaultSaloon() { return CarSettings{}; }

namespace {
constexpr float kHuge = 1e7f;  ///< no figure of a car's sheet needs more

/// Finite and within low..high, or `fallback` when not finite.
void Keep(float& value, float fallback, float low, float high = kHuge) {
    // The finite test has to come first, since std::clamp lets a NaN through. Infinity also takes
    // the fallback rather than the upper limit: with limits 0 and 20000, 25000 becomes 20000 but
    // infinity becomes the fallback. The fallback is stored unclamped, and low must not exceed
    // high.
    value = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}
}  // namespace

CarSettings Sanitised(CarSettings s) {
    const CarSettings d;
    EngineSettings& e = s.engine;
    // Idle speed is settled first because the limits of the other engine speeds build on it. With
    // idle at 900, a maxRpm of 1000 is raised to 1400, a peakTorqueRpm of 5000 then drops to 1400,
    // and the limiter hysteresis can be at most 500.
    Keep(e.idleRpm, d.engine.idleRpm, 0, 20000);
    Keep(e.maxRpm, d.engine.maxRpm, e.idleRpm + 500, 30000);
    Keep(e.peakTorqueRpm, d.engine.peakTorqueRpm, e.idleRpm, e.maxRpm);
    Keep(e.peakTorque, d.engine.peakTorque, 0);
    Keep(e.limiterHysteresisRpm, d.engine.limiterHysteresisRpm, 0, e.maxRpm - e.idleRpm);
    Keep(e.idleTorqueFraction, d.engine.idleTorqueFraction, 0, 1);
    Keep(e.limitTorqueFraction, d.engine.limitTorqueFraction, 0, 1);
    Keep(e.inertia, d.engine.inertia, 0.01f);
    Keep(e.brakingTorque, d.engine.brakingTorque, 0);
    Keep(e.nitroTorqueFactor, d.engine.nitroTorqueFactor, 0, 10);
    Keep(e.nitroCapacity, d.engine.nitroCapacity, 0.1f);
    Keep(e.nitroRefillRate, d.engine.nitroRefillRate, 0);

    GearboxSettings& g = s.gearbox;
    // Unusable gears are removed, not repaired, so later ones move down: {3.5, 0, 1.4} becomes
    // {3.5, 1.4}. NaN needs its own test because NaN <= 0 is false.
    std::erase_if(g.ratios, [](float ratio) { return !std::isfinite(ratio) || ratio <= 0; });
    // Keeps at least one forward gear when no ratio survives.
    if (g.ratios.empty()) g.ratios = d.gearbox.ratios;
    Keep(g.reverseRatio, d.gearbox.reverseRatio, 0.1f, 100);
    Keep(g.finalDrive, d.gearbox.finalDrive, 0.1f, 100);
    Keep(g.efficiency, d.gearbox.efficiency, 0, 1);
    Keep(g.shiftUpRpm, d.gearbox.shiftUpRpm, e.idleRpm, e.maxRpm);
    // Must follow shiftUpRpm, which is its upper limit: shifting up at 6000 and down at 7000
    // becomes 6000 for both.
    Keep(g.shiftDownRpm, d.gearbox.shiftDownRpm, 0, g.shiftUpRpm);
    Keep(g.shiftTime, d.gearbox.shiftTime, 0, 5);
    Keep(g.shiftHoldTime, d.gearbox.shiftHoldTime, 0, 10);
    Keep(g.clutchTorque, d.gearbox.clutchTorque, 0);
    // The lower limit lies one above idle, so a launch speed equal to idle is moved up.
    Keep(g.launchRpm, d.gearbox.launchRpm, e.idleRpm + 1, e.maxRpm);

    Keep(s.drive.frontShare, d.drive.frontShare, 0, 1);
    Keep(s.drive.differentialLock, d.drive.differentialLock, 0, 1);
    Keep(s.drive.maxSpeed, d.drive.maxSpeed, 0, 2000);
    Keep(s.drive.stabilityAssist, d.drive.stabilityAssist, 0, 1);

    Keep(s.brakes.maxTorque, d.brakes.maxTorque, 0);
    Keep(s.brakes.frontBias, d.brakes.frontBias, 0, 1);
    Keep(s.brakes.handbrakeTorque, d.brakes.handbrakeTorque, 0);
    Keep(s.brakes.holdSpeed, d.brakes.holdSpeed, 0, 10);

    SteeringSettings& st = s.steering;
    Keep(st.lowSpeedAngle, d.steering.lowSpeedAngle, 0, 80);
    Keep(st.highSpeedSteerAngle, d.steering.highSpeedSteerAngle, 0, 80);
    // A lower limit of 1 keeps this speed above zero.
    Keep(st.highSpeedSteerAtSpeed, d.steering.highSpeedSteerAtSpeed, 1, 2000);
    Keep(st.steerSpeed, d.steering.steerSpeed, 0.01f);
    Keep(st.highSpeedSteerSpeed, d.steering.highSpeedSteerSpeed, 0.01f);
    Keep(st.returnSpeed, d.steering.returnSpeed, 0.01f);
    Keep(st.ackermann, d.steering.ackermann, 0, 1);
    Keep(st.sensitivityFactor, d.steering.sensitivityFactor, 1, 10000);

    SuspensionSettings& u = s.suspension;
    Keep(u.maxLength, d.suspension.maxLength, 0.01f, 5);
    // These fall back to 0, not to the default car's figures, so a NaN spring rate becomes no
    // spring rate at all. Negative values end at 0 too.
    for (float* value : {&u.spring, &u.slowBump, &u.fastBump, &u.slowRebound, &u.fastRebound, &u.antiRollFront,
                         &u.antiRollRear, &u.rollingResistanceTorque})
        Keep(*value, 0, 0);
    Keep(u.bumpRate, d.suspension.bumpRate, 0, 100);
    Keep(u.reboundRate, d.suspension.reboundRate, 0, 100);
    Keep(u.bumpDivisionVelocity, d.suspension.bumpDivisionVelocity, 0, 100);
    Keep(u.reboundDivisionVelocity, d.suspension.reboundDivisionVelocity, 0, 100);
    Keep(u.loadRating, d.suspension.loadRating, 1);

    TyreSettings& t = s.tyres;
    Keep(t.radius, d.tyres.radius, 0.05f, 5);
    Keep(t.width, d.tyres.width, 0, 5);
    Keep(t.inertia, d.tyres.inertia, 0.05f);
    // These multipliers fall back to a neutral 1 instead of the default car's values.
    for (float* value : {&t.forwardGrip, &t.sideGrip, &t.frontGripScale, &t.rearGripScale}) Keep(*value, 1, 0, 10);
    Keep(t.forwardStiffness, d.tyres.forwardStiffness, 0.05f, 20);
    Keep(t.sideStiffness, d.tyres.sideStiffness, 0.05f, 20);
    Keep(t.peakSlipRatio, d.tyres.peakSlipRatio, 0.01f, 2);
    Keep(t.peakSlipAngle, d.tyres.peakSlipAngle, 0.5f, 45);
    Keep(t.slideGripFraction, d.tyres.slideGripFraction, 0.05f, 1);
    Keep(t.loadSensitivity, d.tyres.loadSensitivity, 0, 1);
    Keep(t.deflatedRadiusLoss, d.tyres.deflatedRadiusLoss, 0, 0.9f);
    Keep(t.deflatedGripFraction, d.tyres.deflatedGripFraction, 0, 1);

    BodySettings& b = s.body;
    // Mass never drops below 1, so dividing a force by it stays finite.
    Keep(b.mass, d.body.mass, 1);
    Keep(b.dragArea, d.body.dragArea, 0, 100);
    // The only range here that reaches below zero: a negative area stands for lift instead of
    // downforce.
    Keep(b.downforceArea, d.body.downforceArea, -100, 100);
    Keep(b.airDensity, d.body.airDensity, 0, 10);
    Keep(b.yawStability, d.body.yawStability, 0, 1);
    Keep(b.steeringSensitivity, d.body.steeringSensitivity, 0, 10);
    return s;
}

}  // namespace drive
