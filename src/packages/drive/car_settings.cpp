#include "packages/drive/car_settings.h"

namespace drive {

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

CarSettings DefaultSaloon() { return CarSettings{}; }

}  // namespace drive
