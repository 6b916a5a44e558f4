/*
 * Gives a car its display texts and lists its fields for the record system. Both full-name
 * functions take the brand from BrandText, while Fields ties each member to a text key.
 */
#include "game/shell/catalogue/car_data.h"

#include <fmt/format.h>

#include "engine/core/enum_names.h"

std::string_view BrandText(CarBrandNames brand) {
    // None is -1, below the real brands that count from 0, and gets its text here instead of from
    // the enum's name lookup.
    return brand == CarBrandNames::None ? "None" : engine::EnumName(brand);
}

std::string_view DrivetrainName(int drivetrain) {
    constexpr std::string_view kNames[] = {"FF", "FR", "MR", "RR", "4WD", "6WD"};
    // Falls back to the first layout instead of failing: 4 gives 4WD, while -1 and 6 both give FF.
    if (drivetrain < 0 || drivetrain >= static_cast<int>(std::size(kNames))) return kNames[0];
    return kNames[drivetrain];
}

// Brand AERO, name "S2" and year "98" read "AERO S2 '98". An empty name or year leaves its
// separators in place.
std::string CarData::GetCarFullName() const { return fmt::format("{} {} '{}", BrandText(CarBrand), name, year); }

// Builds the text on its own instead of calling GetCarFullName, so a change to the format of one
// does not reach the other.
std::string CarData::GetCarNameForAnalytics() const {
    return std::string(BrandText(CarBrand)) + " " + name + " '" + year;
}

// A new member needs a line here as well, or the record never sees it. The key is a separate
// string: renaming a member leaves the key as it was, and odd spellings in keys are part of the
// name under which the value is known.
void CarData::Fields(engine::Record& r) {
    // For cars registered through CarCatalogue, the identifier given at registration replaces this
    // one when the record is made.
    r("ID", ID);
    r("name", name);
    r("PreviewSprite", PreviewSprite);
    r("CarCountry", CarCountry);
    r("CarBrand", CarBrand);
    r("exclusive", exclusive);
    r("Category", Category);
    r("wheelsStrength", wheelsStrength);
    r("wheelsNodeRadius", wheelsNodeRadius);
    r("driverCamera", driverCamera);
    r("presetFriction", presetFriction);
    r("wheelPos", wheelPos);
    r("canPoolWheel", canPoolWheel);
    r("suspensionMaxLength", suspensionMaxLength);
    r("suspensionBumpRate", suspensionBumpRate);
    r("suspensionSlowBump", suspensionSlowBump);
    r("suspensionFastBump", suspensionFastBump);
    r("suspensionBumpDivisionVelocity", suspensionBumpDivisionVelocity);
    r("suspensionReboundRate", suspensionReboundRate);
    r("suspensionSlowRebound", suspensionSlowRebound);
    r("suspensionFastRebound", suspensionFastRebound);
    r("suspensionReboundDivisionVelocity", suspensionReboundDivisionVelocity);
    r("suspensionLoadRating", suspensionLoadRating);
    r("suspensionRolingResistanceTorque", suspensionRolingResistanceTorque);
    r("sideStiffness", sideStiffness);
    r("sideGrip", sideGrip);
    r("forwardStiffness", forwardStiffness);
    r("forwardGrip", forwardGrip);
    // A plain integer with no range check here; DrivetrainName copes with values outside its
    // table.
    r("drivetrain", drivetrain);
    r("useTCS", useTCS);
    r("maxLNGSLIP", maxLNGSLIP);
    r("engineN", engineN);
    r("isOffroad", isOffroad);
    r("useBackfire", useBackfire);
    r("useSteeringSensitivity", useSteeringSensitivity);
    r("steeringSensitivityFactor", steeringSensitivityFactor);
    r("highSpeedSteerAngle", highSpeedSteerAngle);
    r("highSpeedSteerAtSpeed", highSpeedSteerAtSpeed);
    r("useDefData", useDefData);
    r("DefaultTireIndex", DefaultTireIndex);
    r("DefaultRimIndex", DefaultRimIndex);
    r("DefaultRimColor", DefaultRimColor);
    r("gears", gears);
    r("gearShiftUpRPM", gearShiftUpRPM);
    r("gearShiftDownRPM", gearShiftDownRPM);
    r("finalRatio", finalRatio);
    // In N m and separate from maxTorqueKgfm below. Nothing here converts one to the other, so 40
    // kgfm, about 392 N m, has to be entered in both.
    r("maxEngineTorque", maxEngineTorque);
    r("maxEngineTorqueAtRPM", maxEngineTorqueAtRPM);
    r("maxSpeed", maxSpeed);
    r("minEngineRPM", minEngineRPM);
    r("maxEngineRPM", maxEngineRPM);
    r("angularDragHelper", angularDragHelper);
    r("angularDragHelperStrength", angularDragHelperStrength);
    // Independent of the electric flag below: setting one does not change the other, although a
    // displacement of 0 is shown as "Electric".
    r("displacement", displacement);
    r("maxPowerBhp", maxPowerBhp);
    r("maxPowerRpm", maxPowerRpm);
    r("maxTorqueKgfm", maxTorqueKgfm);
    r("maxTorqueRpm", maxTorqueRpm);
    r("length", length);
    r("width", width);
    r("height", height);
    // Text, not a number, so it appears in the car's full name exactly as authored.
    r("year", year);
    r("pp", pp);
    r("weight", weight);
    r("aspirationType", aspirationType);
    r("shifterOnWheel", shifterOnWheel);
    r("hoodCamera", hoodCamera);
    r("distCam", distCam);
    r("heightCam", heightCam);
    r("metalBody", metalBody);
    r("smoothnessBody", smoothnessBody);
    r("metalDecal", metalDecal);
    r("smoothnessDecal", smoothnessDecal);
    r("smoothnessFrontGlass", smoothnessFrontGlass);
    r("electric", electric);
    // SetUnlockType writes this same member, so fields visited after such a call carry the changed
    // value, not the authored one.
    r("UnlockType", UnlockType);
    r("GarageCameraPosition", GarageCameraPosition);
    r("DefCameraPosition", DefCameraPosition);
    r("IsHaveRims", IsHaveRims);
    r("XrayDistanceTarget", XrayDistanceTarget);
    r("LineNodesDistanceTarget", LineNodesDistanceTarget);
    r("useLmiterSound", useLmiterSound);
    r("pitchEngineSoundMultiplyer", pitchEngineSoundMultiplyer);
    r("pitchMinRPMEngineSoundMultiplyer", pitchMinRPMEngineSoundMultiplyer);
    r("deformationMultiplyer", deformationMultiplyer);
    r("radiusesMultiplier", radiusesMultiplier);
    r("hasRocketMode", hasRocketMode);
    // The flag is separate from the position, whose default of (0, 0, 0) is also a valid point and
    // could not by itself mean that none is set.
    r("CustomSpawnPointGarageEnabled", CustomSpawnPointGarageEnabled);
    r("CustomSpawnPointGarage", CustomSpawnPointGarage);
    r("CustomizeLicensePlate", CustomizeLicensePlate);
}
