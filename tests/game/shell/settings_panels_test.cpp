// The settings of the controls and camera panels: their guards against saved numbers outside their ranges, and what
// they do to the HUD and the chase camera.

#include <gtest/gtest.h>

#include <cmath>

#include "game/level/config.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/settings_data.h"
#include "game/shell/settings/driving_settings.h"
#include "support/engine_test.h"

// The float settings are clamped: interface scale to 0..1, distance to 0.6..1.8, shake to 0..2.
// NaN has no nearest end, so it reads as 1. The controls type is a choice and not an amount, so 4
// and -1 read as 0 instead of moving to the nearest scheme.
TEST(SettingsPanelGuards, SavedNumbersOutsideTheirRangesReadAsTheNearestOrTheDefault) {
    struct Case {
        float interfaceScale;
        int controlsType;
        float distance;
        float shake;
        float wantedScale;
        int wantedType;
        float wantedDistance;
        float wantedShake;
    };
    const Case cases[] = {
        {0.5f, 1, 1.2f, 0, 0.5f, 1, 1.2f, 0},
        {1.5f, 3, 9, -1, 1, 3, 1.8f, 0},
        {-1, 4, 0.1f, 5, 0, 0, 0.6f, 2},
        {std::nanf(""), -1, std::nanf(""), std::nanf(""), 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SettingsData settings;
        settings.interfaceScale = c.interfaceScale;
        settings.controlsType = c.controlsType;
        settings.camera.distanceScale = c.distance;
        settings.camera.shakeScale = c.shake;
        EXPECT_EQ(SettingsManager::InterfaceScale(settings), c.wantedScale);
        EXPECT_EQ(SettingsManager::ControlsType(settings), c.wantedType);
        EXPECT_EQ(SettingsManager::Camera(settings).distanceScale, c.wantedDistance);
        EXPECT_EQ(SettingsManager::Camera(settings).shakeScale, c.wantedShake);
    }
}

// Setting differs from reading: a saved 4 reads as 0, but asking for 4 leaves the current scheme,
// here 1, and logs one warning. Known schemes are stored without a warning.
TEST(SettingsPanelGuards, AControlSchemeTheGameDoesNotHaveChangesNothing) {
    struct Case {
        int asked;
        int wantedType;
        int warnings;
    };
    const Case cases[] = {{2, 2, 0}, {3, 3, 0}, {7, 1, 1}, {4, 1, 1}, {-1, 1, 1}};
    for (const Case& c : cases) {
        SettingsData settings;
        settings.controlsType = 1;
        // Compares counts before and after, so that warnings from earlier rounds of the loop do
        // not matter.
        size_t warningsBefore = testing_support::WarningLines().size();
        SettingsManager::SetControlsType(settings, c.asked);
        EXPECT_EQ(settings.controlsType, c.wantedType) << c.asked;
        EXPECT_EQ(testing_support::WarningLines().size() - warningsBefore, static_cast<size_t>(c.warnings)) << c.asked;
    }
}

// Three states count: unset follows the device, 1 is on, and the other saved numbers tried are
// off. A saved 7 is off even where the device would default to on, so a stray number does not fall
// back to the device's choice.
TEST(SettingsPanelGuards, PerformanceModeIsOnOnlyForASavedOneAndUnsetKeepsTheDevicesChoice) {
    struct Case {
        std::optional<int> saved;
        bool deviceDefault;
        bool on;
    };
    const Case cases[] = {{std::nullopt, false, false},
                          {std::nullopt, true, true},
                          {1, false, true},
                          {0, true, false},
                          {7, true, false},
                          {-1, false, false}};
    for (const Case& c : cases) {
        SettingsData settings;
        // Leaves the setting unset when the case has no value; storing 0 would mean an explicit
        // off and hide the device's default.
        if (c.saved) settings.EPM.SetValue(*c.saved);
        EXPECT_EQ(SettingsManager::PerformanceMode(settings, c.deviceDefault), c.on);
    }
    SettingsData settings;
    // One call has to change both the saved setting and the global config::EPM. The last call
    // turns the flag off again, so it does not stay on for later tests.
    SettingsManager::SetPerformanceMode(settings, true);
    EXPECT_TRUE(config::EPM);
    EXPECT_EQ(settings.EPM.Value(), 1);
    SettingsManager::SetPerformanceMode(settings, false);
    EXPECT_FALSE(config::EPM);
}

TEST(DrivingSettingsEffects, TheHudGrowsWithItsSizeAndTheCameraFollowsItsAuthoredSettings) {
    constexpr float kDrawn = 1920;
    EXPECT_EQ(DrivingSettings::HudReferenceWidth(kDrawn, 1), kDrawn);  // as drawn
    EXPECT_EQ(DrivingSettings::HudReferenceWidth(kDrawn, 0), DrivingSettings::kSmallestHudWidth);
    // The width runs in a straight line between the two ends, so size 0.5 gives their midpoint.
    // Sizes above 1 are held at 1, which is why 3 below gives the drawn width.
    EXPECT_EQ(DrivingSettings::HudReferenceWidth(kDrawn, 0.5f), (kDrawn + DrivingSettings::kSmallestHudWidth) / 2);
    EXPECT_EQ(DrivingSettings::HudReferenceWidth(kDrawn, 3), kDrawn);

    drive::FollowCameraSettings authored;
    // The arguments are a field of view offset in degrees, then factors for distance, height and
    // shake. The offset is added and the rest multiply, so a shake of 0 silences both the angle
    // and the offset.
    drive::FollowCameraSettings tuned = DrivingSettings::TunedCamera(authored, 10, 1.5f, 0.5f, 0);
    EXPECT_EQ(tuned.fieldOfView, authored.fieldOfView + 10);
    EXPECT_EQ(tuned.distance, authored.distance * 1.5f);
    EXPECT_EQ(tuned.height, authored.height * 0.5f);
    EXPECT_EQ(tuned.shakeAngle, 0);
    EXPECT_EQ(tuned.shakeOffset, 0);
    EXPECT_EQ(tuned.pitch, authored.pitch);  // what the player does not tune stays as authored
}

// The second offset moves the widest view, reached at speed, not the widening itself. With -8 at
// rest and +12 at speed, speedFieldOfView has to grow by 20 for the sum to come out 12 above the
// authored one.
TEST(DrivingSettingsEffects, TheModifiedCameraTakesBothFieldsOfViewAndTheGForceSwing) {
    drive::FollowCameraSettings authored;
    CameraSettingsData tuned;
    tuned.fieldOfViewOffset = -8;
    tuned.maxFieldOfViewOffset = 12;
    tuned.gForceAffect = 0.5f;
    drive::FollowCameraSettings camera = DrivingSettings::TunedCamera(authored, tuned);
    EXPECT_EQ(camera.fieldOfView, authored.fieldOfView - 8);
    EXPECT_EQ(camera.fieldOfView + camera.speedFieldOfView, authored.fieldOfView + authored.speedFieldOfView + 12);
    // The G-force setting is a fraction of a fixed greatest shift, so it replaces the authored
    // shift instead of scaling it.
    EXPECT_EQ(camera.gForceShift, 0.5f * DrivingSettings::kMostGForceShift);

    // Offsets of +25 and -15 would take 40 off the authored widening. It is held at 0, since a
    // negative value would narrow the view as the car speeds up.
    tuned.fieldOfViewOffset = 25;  // the least view wider than the widest: it stays as wide at speed
    tuned.maxFieldOfViewOffset = -15;
    camera = DrivingSettings::TunedCamera(authored, tuned);
    EXPECT_EQ(camera.speedFieldOfView, 0);
    // Untouched data must reproduce the authored swing, so the default of gForceAffect and
    // kMostGForceShift have to agree with the authored gForceShift; changing one alone breaks
    // this.
    EXPECT_EQ(DrivingSettings::TunedCamera(authored, CameraSettingsData{}).gForceShift, authored.gForceShift);
}

// The choice of camera can be unset. While it is, the answer is worked out from whether the tuning
// differs from the defaults; once it is set, the choice wins over the tuning.
TEST(SettingsPanelGuards, TheModifiedCameraIsTheOneInUseOnceChosenOrTunedAndAnOldTunedSaveKeepsIt) {
    SettingsData settings;
    EXPECT_FALSE(SettingsManager::ModifiedCamera(settings)) << "a fresh save drives the camera as made";
    settings.camera.distanceScale = 1.4f;  // tuned by a build that had no choice of camera
    EXPECT_TRUE(SettingsManager::ModifiedCamera(settings));
    // An explicit false has to beat the 1.4 that gave true a moment ago, without resetting it.
    SettingsManager::SetModifiedCamera(settings, false);
    EXPECT_FALSE(SettingsManager::ModifiedCamera(settings));
    EXPECT_EQ(settings.camera.distanceScale, 1.4f) << "the tuning waits for the modified camera";
    CameraSettingsData camera = SettingsManager::Camera(settings);
    // Above the range on purpose: the value must read back as the upper limit, while storing the
    // tuning also overrides the explicit false set earlier.
    camera.gForceAffect = 3;
    SettingsManager::SetCamera(settings, camera);
    EXPECT_TRUE(SettingsManager::ModifiedCamera(settings)) << "a tuning switches to the modified camera";
    EXPECT_EQ(SettingsManager::Camera(settings).gForceAffect, SettingsManager::kGForceAffect.high);
}
