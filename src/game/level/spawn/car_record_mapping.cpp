/*
 * Lays a catalogue record's driving figures over a car template's sheet and returns the sanitised
 * mix. The sheet arrives by value, so the work happens on a copy of its own. Figures passed
 * through Take treat 0 as unset; the drivetrain, the gear list, the steering sensitivity and the
 * electric flag follow rules of their own.
 */
#include "game/level/spawn/car_record_mapping.h"

#include "game/shell/catalogue/car_data.h"

namespace {

// A record factor of 2 becomes 6 km/h.
constexpr float kSensitivityPerRecordUnit = 3;  ///< km/h of the softening speed per unit of the record's factor

enum Drivetrain { FrontEngineFrontDrive = 0, FrontEngineRearDrive = 1, MidEngine = 2, RearEngine = 3, AllWheel = 4 };

/// Copies a record's figure unless the record leaves it unset (0).
void Take(float& into, float from) {
    // A record therefore cannot set a figure to 0: a weight of 0 keeps a template's 1200, while
    // 1500 replaces it.
    if (from != 0) into = from;
}

void TakeDriveLayout(drive::DriveSettings& drive, int drivetrain) {
    switch (drivetrain) {
        case FrontEngineFrontDrive:
            drive.layout = drive::DriveLayout::Front;
            break;
        // Where the engine sits makes no difference to the driven wheels, so these three share one
        // layout.
        case FrontEngineRearDrive:
        case MidEngine:
        case RearEngine:
            drive.layout = drive::DriveLayout::Rear;
            break;
        case AllWheel:
            drive.layout = drive::DriveLayout::AllWheel;
            break;
        default:
            break;  // six-wheel drive: the template knows its axles
    }
}

void TakeTyresAndSprings(const CarData& record, drive::CarSettings& sheet) {
    // This one figure decides for the whole group: with forwardGrip at 0, a sideGrip of 1.2 or any
    // spring figure in the record is ignored as well.
    if (record.forwardGrip == 0) return;
    drive::TyreSettings& tyres = sheet.tyres;
    tyres.forwardGrip = record.forwardGrip;
    Take(tyres.forwardStiffness, record.forwardStiffness);
    Take(tyres.sideGrip, record.sideGrip);
    Take(tyres.sideStiffness, record.sideStiffness);
    drive::SuspensionSettings& springs = sheet.suspension;
    Take(springs.maxLength, record.suspensionMaxLength);
    Take(springs.bumpRate, record.suspensionBumpRate);
    Take(springs.reboundRate, record.suspensionReboundRate);
    Take(springs.slowBump, record.suspensionSlowBump);
    Take(springs.fastBump, record.suspensionFastBump);
    Take(springs.bumpDivisionVelocity, record.suspensionBumpDivisionVelocity);
    Take(springs.slowRebound, record.suspensionSlowRebound);
    Take(springs.fastRebound, record.suspensionFastRebound);
    Take(springs.reboundDivisionVelocity, record.suspensionReboundDivisionVelocity);
    Take(springs.loadRating, record.suspensionLoadRating);
    Take(springs.rollingResistanceTorque, record.suspensionRolingResistanceTorque);
}

}  // namespace

drive::CarSettings ApplyCarRecord(const CarData& record, drive::CarSettings sheet) {
    // Leaves before Sanitised, so the template's figures go back exactly as they came.
    if (record.useDefData) return sheet;
    TakeDriveLayout(sheet.drive, record.drivetrain);
    // The list is replaced whole, not merged: five ratios over a template's six leave five.
    if (!record.gears.empty()) sheet.gearbox.ratios = record.gears;
    Take(sheet.gearbox.shiftUpRpm, record.gearShiftUpRPM);
    Take(sheet.gearbox.shiftDownRpm, record.gearShiftDownRPM);
    Take(sheet.gearbox.finalDrive, record.finalRatio);
    Take(sheet.drive.maxSpeed, record.maxSpeed);
    Take(sheet.engine.peakTorque, record.maxEngineTorque);
    Take(sheet.engine.peakTorqueRpm, record.maxEngineTorqueAtRPM);
    Take(sheet.engine.idleRpm, record.minEngineRPM);
    Take(sheet.engine.maxRpm, record.maxEngineRPM);
    Take(sheet.steering.highSpeedSteerAngle, record.highSpeedSteerAngle);
    Take(sheet.steering.highSpeedSteerAtSpeed, record.highSpeedSteerAtSpeed);
    // This flag and the factor below are copied without Take, so a false or a 0 in the record does
    // overwrite the template.
    sheet.steering.useSensitivity = record.useSteeringSensitivity;
    sheet.steering.sensitivityFactor = kSensitivityPerRecordUnit * record.steeringSensitivityFactor;
    Take(sheet.body.mass, record.weight);
    sheet.engine.electric = record.electric;
    TakeTyresAndSprings(record, sheet);
    // Comes last so that it sees the figures as they will be used together, such as a shift speed
    // from the record beside a rev limit kept from the template.
    return drive::Sanitised(sheet);
}
