#pragma once

// A self-contained car on four engine wheels, two per axle, with its own engine, clutch, gearbox, ABS, tyre grip
// shaping, body forces, tyre heat, dust, burnout smoke, skid marks and turn signals. No part of the game drives it:
// a scene that wants one puts it on the car's root beside a rigid body.
//
// One physics step: the wheels' grounds and slips, the engine's rpm and the wheels' torques, the steering, the
// throttle and ratio for the next step, bump sensing, telemetry, the body's forces, then the automatic gearbox.
// Input is read every frame (kit_car_controller_input.cpp); dust and burnout follow after every frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/kitcar/car/dynamic_data_class.h"
#include "game/kitcar/car/kit_car_control_functions.h"
#include "game/kitcar/car/kit_curve.h"
#include "game/kitcar/car/kit_enums.h"
#include "game/kitcar/car/kit_records.h"
#include "game/kitcar/car/kit_wheel_properties.h"

namespace engine {
class Material;
class Object;
class RigidBody;
class Transform;
}  // namespace engine

/// The kit's fixed factor from power to torque; not a unit conversion (horsepower to newton-metres would be 7121).
inline constexpr float kKitPowerToTorque = 12629;

class KitCarController : public engine::Component {
public:
    // ---- telemetry and centre of mass ----
    DynamicDataClass DynamicData;
    engine::Ref<engine::Transform> centerOfMass;  ///< its local position becomes the body's centre of mass

    // ---- skid and heat ----
    float ForwardSkidRateTreshold = 0.3f;  ///< forward slip above which a wheel skids
    float SideSkidRateTreshold = 0.15f;    ///< radians of side slip above which a wheel skids
    float tireDustParticleCount = 20;      ///< dust particles per second at full skid
    float TireHeatingCoEff = 0.01f;
    float BrakeHeatingCoEff = 0.01f;
    float TireCoolingCoEff = 0.005f;
    float BrakeCoolingCoEff = 0.005f;

    // ---- resistance ----
    float accelerationOfGravity = 9.81f;  ///< m/s²
    float cDrag = 0.3f;                   ///< drag coefficient
    float airDensity = 1.2f;              ///< kg/m³, kept for telemetry layers
    float crosSection = 2.2f;             ///< m² of frontal area
    float cInner = 0;
    float cWheel = 0.00001f;  ///< rolling resistance per unit of weight and wheel rpm
    float CDownForce = 1;     ///< down force and high-speed side grip

    // ---- keys, by name ----
    std::string LaunchControl = "L";
    std::string ShiftDown = "Q";
    std::string ShiftUp = "E";
    std::string HandBrake = "Space";
    std::string frontLightKey = "H";
    std::string turnSignalLeftKey = "Z";
    std::string turnSignalRightKey = "X";
    std::string turnSignalAllFour = "V";
    std::string turnSignalOff = "B";

    // ---- engine ----
    float MaxEnginePower = 1000;  ///< power at full throttle and a power fraction of 1
    float TorkMultiplier = 1;
    float HPMultiplier = 1;
    KitCurve HpCurve;             ///< power fraction over rpm / `MaxEngineRpm`
    KitCurve GasPedalEfficiency;  ///< torque efficiency over rpm / `MaxEngineRpm`
    KitCurve CRCurve;             ///< clutch engagement over the clutch pedal
    KitCurve innerForce;          ///< engine drag over rpm / `MaxEngineRpm`
    float AccCoEff = 0.2f;        ///< rpm gained per step per unit of power at full throttle
    float DecCoEff = 0.002f;      ///< share of the rpm lost per step off the throttle
    float MinEngineRpmOffsett = 200;
    float MaxEngineRpmOffsett = 500;
    float MaxEngineRpm = 7000;
    float MinEngineRpm = 900;

    // ---- gearbox ----
    std::vector<float> GearRatios = std::vector<float>(7, 1.0f);  ///< first gear first
    float rearRatio = 3.5f;                                       ///< reverse
    float finalRatio = 4;
    Enums::LaunchControlMode LaunchControlMode = Enums::LaunchControlMode::Idle;
    Enums::GearBoxControlMode GearBoxControlMode = Enums::GearBoxControlMode::Auto;
    Enums::ClutchControlMode ClutchControlMode = Enums::ClutchControlMode::Auto;
    float gearShiftTime = 0.3f;  ///< seconds
    float cutOffRpm = 300;       ///< rpm the rev limiter drops
    float CRSensitivity = 0.05f;
    float ClutchRate = 0;           ///< clutch pedal, from the "ClutchRate" axis
    float highGearRpmRate = 0.85f;  ///< share of `MaxEngineRpm` where the automatic gearbox shifts up
    float lowGearRpmRate = 0.35f;   ///< and where it shifts down

    // ---- wheels and grip ----
    WheelProperties wheelProperties;
    float ForwardSkidEffectToSideFriction = 0.5f;
    float SideFrictionMultiplier = 0.5f;
    float ForwardFrictionMultiplier = 0.5f;
    float BodyInertia = 0.1f;
    float VerticleForceMultiplier = 0.5f;
    float LaunchControlTorque = 2;  ///< m/s² of squat at `LaunchControlGO`
    engine::Ref<engine::Transform> LaunchControlGO;
    float MaxBrakeTorque = 1500;  ///< N m
    bool ABS = true;
    float ABSAggressivness = 0.9f;
    float PowerDistributionRate = 0.8f;  ///< the rear axle's share of torque and brakes
    bool UseTorqueForReverseBrake = false;
    KitCurve ExtremumSlipRate;  ///< side grip's peak slip over speed / `RpmBasedMaxSpeed`
    float MaxSteerAngle = 40;   ///< degrees
    KitCurve SteerCoEffAc;      ///< steering response over stick deflection
    KitCurve SteerFrictionCoEff;
    float SteeringWheelRotateRate = 1.5f;

    // ---- ground ----
    std::vector<GroundMaterial> GroundMaterials = std::vector<GroundMaterial>(3);

    // ---- effects ----
    int exhaustCount = 2;
    std::vector<engine::Ref<engine::Object>> exhaustPS;
    engine::Ref<engine::Object> IndicatorPanel;
    Enums::SpeedType SpeedType = Enums::SpeedType::Km;
    engine::Ref<engine::Object> TireDustVfx;                ///< the dust effect copies are made of
    engine::Ref<engine::Object> TireBurnOutParticleSystem;  ///< holds the burnout emitters
    float TireBurnOutParticleSystemIntensity = 100;
    float ExsausthPathRandomizer = 0.5f;
    float TurboSoundRandomizer = 0.5f;
    ::SkidController SkidController;

    // ---- lights: lamps are objects switched on and off; the signal lamps' renderers change material ----
    engine::Ref<engine::Object> BrakeLightLeft, BrakeLightRight, MainLightLeft, MainLightRight, RearSideLightLeft,
        RearSideLightRight, ReverseLightLeft, ReverseLightRight, SignalLightFrontLeft, SignalLightFrontRight,
        SignalLightRearLeft, SignalLightRearRight;
    engine::Ref<engine::Object> BrakeLightObject, MainLightObject, RearSideLightObject, ReverseLightObject,
        LeftSignalLightObject, RightSignalLightObject;
    std::shared_ptr<engine::Material> LightsOffMaterial, LightsOnMaterial;

    // ---- sound ----
    std::string EngineSoundFolder;
    float TireBumpSoundSensitivity = 0.1f;  ///< m the tyre must drop into a hole to count as a bump
    float TireBumpSoundAmplifier = 1;
    KitCurve volumeCurve;
    SoundFilterSets CamSetup;

    // ---- cockpit ----
    engine::Ref<engine::Transform> SteeringWheel, LeftBrakeSystem, RightBrakeSystem, RpmNeedle, SpeedNeedle;
    Enums::Axis SteeringWheelAxis = Enums::Axis::z, BrakeAxis = Enums::Axis::x, RpmNeedleAxis = Enums::Axis::z,
                SpeedNeedleAxis = Enums::Axis::z;
    float SpeedNeedleRange = 270, RpmNeedleRange = 270, MaxSpeedForSpeedNeedle = 260, MaxRpmForSpeedNeedle = 8000;
    Enums::TurnDirection SpeedNeedleDirection = Enums::TurnDirection::cw, RpmNeedleDirection = Enums::TurnDirection::cw;

    // ---- run-time state ----
    float velocityBasedEngineRpm = 0, velocityBasedWheelRpm = 0;
    float currentShiftMaxSpeed = 0, currentShiftMinSpeed = 0;  ///< m/s where this gear shifts up and down
    float forwardSpeed = 0;
    float currentShiftMaxWheelRpm = 0;
    float wheelCircumference = 0;
    float MaxTorqueERpm = 0;  ///< rpm of the engine's highest torque
    float MaxTorque = 0;
    float EngineRpm = 0;
    float exhaustPatCoEff = 0;
    float Throttle = 0;  ///< 0..1 sent to the engine
    float wheelRadius = 0;
    float massOfCar = 0;
    float gas = 0;  ///< the accelerator axis, -1..1
    float wheelTork = 0;
    float wheelRpm = 0;  ///< mean rpm of the powered wheels
    float highGearRpm = 0, lowGearRpm = 0;
    float ActiveBrakeRate = 0;  ///< brake demand
    int currentGear = 0;        ///< index into `GearRatios`
    bool handBrakeActive = false;
    bool isGearShifting = false;
    KitCarControl::KitCarControlFunctions KitCarControlFunctions;
    double bumpSoundLastUpdateTime = 0;
    engine::Vec3 SOP{0}, LFBOP{0}, RFBOP{0}, RPMNEEDLEOP{0}, SPEEDNEEDLEOP{0};  ///< the cockpit's rest angles
    engine::Ref<engine::RigidBody> rb;
    engine::Vec3 localVelocity{0};  ///< m/s in the car's frame
    Enums::TurnSignal TurnSignalStatus = Enums::TurnSignal::Off;
    float totalResistance = 0, airResistance = 0, rollingResistance = 0, innerResistance = 0, downForce = 0;  ///< N
    bool isCarOnAir = false;
    float soundRpm = 0;
    SoundFilters SelectedSoundFilterSet;
    float MinSleepVelocity = 3;  ///< m/s below which the pedal reverses rather than brakes
    float RpmBasedMaxSpeed = 0;  ///< m/s at the highest rpm in top gear
    float CR = 0;                ///< clutch engagement
    float GBERpm = 0;            ///< engine rpm free of the wheels
    float AvgERpm = 0;
    float WBERpm = 0;    ///< engine rpm the wheels impose
    float GearRate = 0;  ///< overall ratio, negative in reverse
    Enums::CarDirection CarDirection = Enums::CarDirection::None;
    std::string CurrentEngineSoundFolder;
    engine::Ref<engine::Object> mcgo;
    int SelectedCamPositionIndex = 0;
    engine::Vec3 qInitial{0};
    float steering = 0;  ///< degrees, + right
    float tempCutOffFrequency = 0;
    float currentYTorque = 0;
    float TargetCR = 0;
    bool runAgain = false;

    // ---- steps, in the order of one physics step ----
    float GetEngineHp(float rpm) const;
    float GetTork(float rpm, Enums::TorqueType torqueType) const;
    void CalculatePoweredWheelsAvgRpm();
    void SetEngineRpm();
    void ApplyTorques();
    void CalculateSteerAngles();
    void CalculateThrottleAndTorques(float gas);
    void DetectBumps();
    void CalculateDynamicData();
    void AddForces();
    void VelocityBasedVariables();
    void FindBestShift();
    /// A gear change: the gear index moves at once, the clutch opens for `shiftTime` seconds.
    engine::Routine ChangeShift(Enums::ShiftDirection shiftDirection, float shiftTime);
    void StartShift(Enums::ShiftDirection shiftDirection);
    engine::WheelFrictionCurve GetFrictionCurve(int index, Enums::FrictionType type,
                                                const engine::PhysicsMaterial& physicsMaterial) const;
    /// The per-frame input step: pedals, steering, clutch and keys.
    void ReadInput();
    void UpdateDust();
    void UpdateBurnout();
    /// Set up and driving: false before the start and for a car that lacks what it needs.
    bool Ready() const { return ready_; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void OnContactEnter(const engine::Contact& contact) override;

    /// Empty when the car can be set up, else what it lacks.
    std::string MissingForSetUp() const;
    void SetInitialvariables();
    void SearchMaxTorque();
    void MakeSkidBuilders();
    void SetSoundSystem();
    void SelectSoundFilterSet();
    engine::Routine FollowClutch();
    engine::Routine BlinkTurnSignals();
    void ShowSignals(bool left, bool right);
    void StartCarRoutines();
    float BrakeTorqueWithAbs(int wheel, float demand);

    bool ready_ = false;
    bool dustWarned_ = false;
    engine::RoutineHandle clutchFollower_, blinker_;
};
