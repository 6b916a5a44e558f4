/*
 * Checks how ApplyCarRecord lays a catalogue record over a template sheet and returns the merged
 * drive settings. Each test starts from the same filled-in record, changes the field it is about
 * and compares the result with the record's figure or with the template's. Some fields act as
 * switches: they decide whether other figures of the record are used at all.
 */
#include <gtest/gtest.h>

#include "game/level/spawn/car_record_mapping.h"
#include "game/shell/catalogue/car_data.h"

namespace {

// Fills in the fields the tests compare and leaves the rest at their defaults, so both the
// replaced and the kept figures can be seen in one sheet.
CarData Sporty() {
    CarData record;
    record.weight = 1250;
    record.maxEngineTorque = 410;
    record.maxSpeed = 290;
    record.gears = {3.1f, 2.1f, 1.5f, 1.2f, 1.0f};
    record.finalRatio = 3.4f;
    record.forwardGrip = 1.25f;
    record.sideGrip = 1.2f;
    record.suspensionMaxLength = 0.12f;
    return record;
}

}  // namespace

TEST(CarRecordMapping, TheRecordsFiguresReplaceTheTemplatesWhereItHasThem) {
    drive::CarSettings sheet = ApplyCarRecord(Sporty(), drive::DefaultSaloon());
    EXPECT_EQ(sheet.body.mass, 1250);
    EXPECT_EQ(sheet.engine.peakTorque, 410);
    EXPECT_EQ(sheet.drive.maxSpeed, 290);
    EXPECT_EQ(sheet.gearbox.ratios.size(), 5u);
    EXPECT_EQ(sheet.gearbox.finalDrive, 3.4f);
    EXPECT_EQ(sheet.tyres.forwardGrip, 1.25f);
    EXPECT_EQ(sheet.suspension.maxLength, 0.12f);
    // Figures the record leaves at 0 keep the template's.
    EXPECT_EQ(sheet.engine.maxRpm, drive::DefaultSaloon().engine.maxRpm);
    EXPECT_EQ(sheet.suspension.slowBump, drive::DefaultSaloon().suspension.slowBump);
}

TEST(CarRecordMapping, TheSteeringSensitivityIsSwitchedByTheRecordAtThreeTimesItsFactor) {
    CarData record = Sporty();
    EXPECT_FALSE(ApplyCarRecord(record, drive::DefaultSaloon()).steering.useSensitivity);
    record.useSteeringSensitivity = true;
    record.steeringSensitivityFactor = 15;
    drive::CarSettings sheet = ApplyCarRecord(record, drive::DefaultSaloon());
    EXPECT_TRUE(sheet.steering.useSensitivity);
    // 15 in the record becomes 15 * 3 = 45 in the sheet.
    EXPECT_FLOAT_EQ(sheet.steering.sensitivityFactor, 45);
}

TEST(CarRecordMapping, UseDefDataAndNoGripKeepTheTemplate) {
    CarData own = Sporty();
    own.useDefData = true;
    EXPECT_EQ(ApplyCarRecord(own, drive::DefaultSaloon()).engine.peakTorque, drive::DefaultSaloon().engine.peakTorque);
    CarData gripless = Sporty();
    // A forward grip of 0 also holds back the side grip of 1.2 and the suspension length of 0.12,
    // though the record has both. The engine's 410 still goes through.
    gripless.forwardGrip = 0;
    drive::CarSettings sheet = ApplyCarRecord(gripless, drive::DefaultSaloon());
    EXPECT_EQ(sheet.tyres.sideGrip, drive::DefaultSaloon().tyres.sideGrip);
    EXPECT_EQ(sheet.suspension.maxLength, drive::DefaultSaloon().suspension.maxLength);
    EXPECT_EQ(sheet.engine.peakTorque, 410);
}

TEST(CarRecordMapping, TheDrivetrainPicksTheDrivenWheels) {
    struct Case {
        int drivetrain;
        drive::DriveLayout layout;
    };
    // The template starts as all-wheel drive, so a front or rear result can only have come from
    // the record.
    drive::CarSettings allWheel = drive::DefaultSaloon();
    allWheel.drive.layout = drive::DriveLayout::AllWheel;
    // 0 drives the front wheels, 1 to 3 the rear and 4 and 5 all of them.
    for (Case c : {Case{0, drive::DriveLayout::Front}, Case{1, drive::DriveLayout::Rear},
                   Case{2, drive::DriveLayout::Rear}, Case{3, drive::DriveLayout::Rear},
                   Case{4, drive::DriveLayout::AllWheel}, Case{5, drive::DriveLayout::AllWheel}}) {
        CarData record = Sporty();
        record.drivetrain = c.drivetrain;
        EXPECT_EQ(ApplyCarRecord(record, allWheel).drive.layout, c.layout) << "drivetrain " << c.drivetrain;
    }
}
