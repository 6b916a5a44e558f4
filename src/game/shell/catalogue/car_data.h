#pragma once

// One drivable car as the catalogue holds it: identity, driving figures handed to the car controller, garage sheet,
// cameras, paint and the soft-body factors of its crashes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/storage/record.h"
#include "game/shell/save/colour.h"

/// How a car is obtained. An authored car may carry another value, which counts as unlocked.
enum class CarUnlockType { Free = 0, RewardedAd = 1 };

enum class CarCategory { None = 0, All = 1, Popular = 2, MyCars = 4 };

enum class CarCountry { None = -1, Japan, Britain, USA, Germany, Italy, Czech, France, World };

enum class CarBrandNames {
    None = -1,
    AUTORINO,
    AERO,
    EDGE,
    FABRIZIO,
    ESPOSITO,
    NAGATA,
    GAMMA,
    HARRIS,
    MATSUDA,
    LABRAIN,
    RIVIERE,
    KANA,
    SETO,
    YUTA,
    NEKOMA,
    TORO,
    PELLARO,
    FERNAND,
    EVANS,
    MARATHON,
    KITSUNE,
    MOUNTEX,
    FERMI,
    WOLFF,
    MORETTI,
    AXTON,
    KADO,
    LOGICORE,
    WAYFARER,
    BENEVO,
    STEEL
};

/// The text of a brand ("AUTORINO", "None").
std::string_view BrandText(CarBrandNames brand);
/// The garage's name of a drive layout: 0 FF, 1 FR, 2 MR, 3 RR, 4 4WD, 5 6WD; any other value reads as FF.
std::string_view DrivetrainName(int drivetrain);

struct CarData {
    int ID = 0;  ///< catalogue identifier; the car's template is "gameplay/car" + ID
    std::string name;
    std::string PreviewSprite;  ///< resource path of the picture on car cards and in the garage
    ::CarCountry CarCountry = ::CarCountry::None;
    CarBrandNames CarBrand = CarBrandNames::None;
    bool exclusive = false;
    CarCategory Category = CarCategory::None;
    float wheelsStrength = 1;
    float wheelsNodeRadius = 0.4f;  ///< metres: collision radius of each wheel's soft node
    engine::Vec3 driverCamera{0, 0, 0};
    std::string presetFriction;  ///< the car controller's friction preset, by name; empty for its default
    std::vector<engine::Vec3> wheelPos;
    bool canPoolWheel = true;
    float suspensionMaxLength = 0;
    float suspensionBumpRate = 0;
    float suspensionSlowBump = 0;
    float suspensionFastBump = 0;
    float suspensionBumpDivisionVelocity = 0;
    float suspensionReboundRate = 0;
    float suspensionSlowRebound = 0;
    float suspensionFastRebound = 0;
    float suspensionReboundDivisionVelocity = 0;
    float suspensionLoadRating = 0;
    float suspensionRolingResistanceTorque = 0;
    float sideStiffness = 0;
    float sideGrip = 0;
    float forwardStiffness = 0;
    float forwardGrip = 0;
    int drivetrain = 0;  ///< see DrivetrainName
    bool useTCS = false;
    float maxLNGSLIP = 2;  ///< longitudinal slip limit
    int engineN = 0;       ///< engine-sound variant
    bool isOffroad = false;
    bool useBackfire = true;
    bool useSteeringSensitivity = false;
    float steeringSensitivityFactor = 15;
    float highSpeedSteerAngle = 10;     ///< degrees
    float highSpeedSteerAtSpeed = 120;  ///< km/h from which highSpeedSteerAngle applies
    bool useDefData = false;            ///< the car controller takes its driving figures from this record
    int DefaultTireIndex = 0;
    int DefaultRimIndex = 0;
    Colour DefaultRimColor{1, 1, 1, 1};
    std::vector<float> gears;  ///< forward gear ratios, first to top
    float gearShiftUpRPM = 0;
    float gearShiftDownRPM = 0;
    float finalRatio = 0;
    float maxEngineTorque = 0;  ///< N m
    float maxEngineTorqueAtRPM = 0;
    float maxSpeed = 0;  ///< km/h
    float minEngineRPM = 0;
    float maxEngineRPM = 0;
    bool angularDragHelper = false;
    float angularDragHelperStrength = 0;
    int displacement = 0;  ///< cc; 0 is shown as "Electric"
    int maxPowerBhp = 0;
    int maxPowerRpm = 0;
    int maxTorqueKgfm = 0;
    int maxTorqueRpm = 0;
    int length = 0;  ///< mm
    int width = 0;   ///< mm
    int height = 0;  ///< mm
    std::string year;
    float pp = 0;            ///< performance points
    float weight = 0;        ///< kg
    int aspirationType = 0;  ///< key into the aspiration names
    bool shifterOnWheel = false;
    engine::Vec3 hoodCamera{0, 0, 0};
    float distCam = 5.5f;     ///< metres behind, chase camera
    float heightCam = 1.75f;  ///< metres up, chase camera
    float metalBody = 0;
    float smoothnessBody = 0.9f;
    float metalDecal = 1;
    float smoothnessDecal = 1;
    float smoothnessFrontGlass = 1;
    bool electric = false;
    CarUnlockType UnlockType = CarUnlockType::Free;
    engine::Vec3 GarageCameraPosition{0, 0, 0};
    engine::Vec3 DefCameraPosition{0, 0, 0};
    bool IsHaveRims = false;
    float XrayDistanceTarget = 10;
    float LineNodesDistanceTarget = 10;
    bool useLmiterSound = true;
    float pitchEngineSoundMultiplyer = 1;
    float pitchMinRPMEngineSoundMultiplyer = 1;
    float deformationMultiplyer = 1;  ///< how far a crash pushes the soft nodes
    float radiusesMultiplier = 1;     ///< scales the soft nodes' collision radii
    bool hasRocketMode = false;
    bool CustomSpawnPointGarageEnabled = false;
    engine::Vec3 CustomSpawnPointGarage{0, 0, 0};
    bool CustomizeLicensePlate = true;

    /// "BRAND name 'year".
    std::string GetCarFullName() const;
    /// The same text, as analytics events carry it.
    std::string GetCarNameForAnalytics() const;
    /// Changes how the car is obtained for this run only (the unified unlock rule of the start-up).
    void SetUnlockType(CarUnlockType type) { UnlockType = type; }

    void Fields(engine::Record& r);
};
