#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "game/special/tank/speed_curve.h"
#include "game/special/tank/tank_drive_rules.h"

namespace drive {
class CarController;
class CarWheel;
}  // namespace drive
namespace engine {
class RigidBody;
}
class TurretRotator;

/// The tank's drive on its car controller: it takes the driver's pedals and steer over, hands the controller
/// throttle, brake and direction with the wheels never steering, turns the hull itself with a yaw-rate controller,
/// keeps a speed rate per track and parks the hull when it stands without a command.
class TankDriveControl : public engine::Component {
public:
    engine::Ref<drive::CarController> _carController;  ///< found among the parents at creation when unset
    engine::Ref<TurretRotator> _turretRotator;         ///< what `SetRotationActive` switches
    bool _disableVehicleWheelSteering = true;
    bool _useSteeringSensitivity = true;
    float _steeringSensitivityFactor = 15;  ///< per second, smoothing of the steer
    float _inputDeadZone = 0.01f;
    float _pivotTurnTorque = 12;                  ///< degrees per second at full steer, turning on the spot
    float _movingTurnTorque = 8;                  ///< degrees per second at full steer, driving
    float _coastingTurnTorque = 16;               ///< degrees per second at full steer, rolling without drive
    float _turnTorqueSensitivity = 1;             ///< share of the yaw-rate error corrected per physics step, 0..1
    float _maxAngularVelocityCorrection = 2;      ///< rad/s: largest yaw-rate change per physics step
    float _movingPivotSpeedThreshold = 0.5f;      ///< m/s between standing and moving
    float Max_Speed = 8;                          ///< m/s, reference speed of the assists
    float Switch_Direction_Lag = 0.5f;            ///< s both tracks hold at 0 after one reverses
    float Pivot_Turn_Rate = 0.3f;                 ///< largest `Speed_Rate` while turning on the spot
    bool Acceleration_Flag = false;               ///< track rates follow their targets at limited rates
    float Acceleration_Time = 4;                  ///< s from rate 0 to 1
    float Deceleration_Time = 0.1f;               ///< s from rate 1 to 0
    SpeedCurve Acceleration_Curve;                ///< the larger track rate to `Speed_Rate`
    float Parking_Brake_Velocity = 0.5f;          ///< m/s below which the hull may park
    float Parking_Brake_Angular_Velocity = 0.1f;  ///< rad/s below which it may park
    bool Use_AntiSlip = false;
    float Ray_Distance = 1;  ///< m, the anti-slip ground ray
    engine::LayerMask AntiSlip_Layer_Mask = ~(engine::LayerMask{1} << 2);
    float AntiSlip_Min_Speed = 2;   ///< m/s per second of correction at `Max_Speed` and above
    float AntiSlip_Max_Speed = 32;  ///< m/s per second of correction at a standstill
    bool Use_Downforce = false;
    float Downforce = 25000;     ///< N at curve value 1
    SpeedCurve Downforce_Curve;  ///< speed / `Max_Speed` to a share of `Downforce`
    bool Sync_Speed_Rate = false;
    float Actual_Speed_Offset_Rate = 1;
    float Actual_Speed_Tolerance_Rate = 0.2f;

    // What the drive is doing, for the assists, the belts and whoever watches.
    bool Stop_Flag = true;
    float L_Input_Rate = 0;  ///< minus the left track's target
    float R_Input_Rate = 0;
    bool Pivot_Turn_Flag = false;
    bool Apply_Brake = false;
    float Speed_Rate = 0;
    bool Parking_Brake = false;
    float Current_Velocity = 0;  ///< m/s, at the last physics step

    static constexpr const char* kCurveWarning = "'Curve' is not set correctly in 'TankDriveControl'.";

    /// Lets the turret follow the camera (true) or sends it back to its initial heading (false).
    void SetRotationActive(bool isTurretRotationEnabled);
    float LeftSpeedRate() const { return leftSpeedRate_; }
    float RightSpeedRate() const { return rightSpeedRate_; }
    float SteerInput() const { return currentSteerInput_; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    void ResetCommand();
    void ReadInput(drive::CarController& car);
    void StepTrackRates();
    void SyncSpeedRates();
    void DisableWheelSteering();
    bool AnyWheelGrounded() const;
    void ParkingBrake(engine::RigidBody& body);
    void AntiSlip(engine::RigidBody& body);
    void TurnHull(engine::RigidBody& body);

    engine::Ref<engine::RigidBody> body_;
    std::vector<engine::Ref<drive::CarWheel>> wheels_;
    float leftSpeedRate_ = 0, rightSpeedRate_ = 0;
    float acceleRate_ = 0, deceleRate_ = 0;
    bool switchDirectionHold_ = false;
    float switchDirectionTime_ = 0;
    bool wheelSteeringDisabled_ = false;
    float currentSteerInput_ = 0;
    bool currentPivotTurn_ = false, currentCoastingTurn_ = false;
};
