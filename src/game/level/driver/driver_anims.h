#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/level/driver/driver_lean.h"

class FigureSkin;
class hands;
namespace engine {
class RigidBody;
class TwoBoneIk;
}  // namespace engine
namespace drive {
class CarController;
}

/// Brings the seated figure in a car to life: the steering wheel turns with the steering and the hands stay on it,
/// the right hand goes to the handbrake lever while it is pulled, the feet stay on the pedals, the chest sways with
/// the car's acceleration and is thrown forward in a hard crash, and the head looks where the car goes. From the
/// driver's seat the head is not drawn, as the camera is inside it. A passenger (`steers` off) only sways and looks.
class driverAnims : public engine::Component {
public:
    engine::Ref<drive::CarController> car;   ///< the car's controller, found above the figure at its start
    engine::Ref<engine::RigidBody> rigid;    ///< the car's body
    engine::Ref<engine::Transform> chest;    ///< bends with the lean
    engine::Ref<engine::Transform> head;     ///< turns towards `lookObj`
    engine::Ref<engine::Transform> lookObj;  ///< where the head looks, ahead of the car
    engine::Ref<engine::Transform> steeringWheel;
    engine::Ref<engine::Transform> rightHandObj, leftHandObj, handbrakeObj;  ///< hand goals on the rim and lever
    engine::Ref<engine::Transform> rightHandGoal;       ///< where the right arm's limb reaches, between rim and lever
    std::vector<engine::Ref<engine::TwoBoneIk>> limbs;  ///< arms then legs, solved after the chest is posed
    engine::Ref<hands> wheelHands;    ///< turns the wheel and moves the hands on it, when the figure has them
    engine::Ref<FigureSkin> skin;     ///< the figure's drawn body, whose head is hidden while the camera sits in it
    bool steers = true;               ///< the driver; a passenger's wheel and lever are someone else's
    float steeringLockDegrees = 120;  ///< the wheel's turn at full lock
    float steeringSmoothing = 0.08f;  ///< seconds: the wheel follows the steering a little behind
    float dampHandbrake = 0.03f;      ///< seconds
    float lookAtWG = 1;               ///< 0..1: how far the head turns to its target
    float hardCrashForce = 1.2e6f;    ///< newtons: an impact that throws the figure forward
    float lookDrop = 1.35f;           ///< metres the look target drops at the fullest forward lean
    float twist = 0;                  ///< degrees: the chest's authored turn about its forward axis

    engine::Vec2 targetF{0};    ///< lean target: x forward and back, y sideways (degrees)
    engine::Vec2 curF{0};       ///< the smoothed lean
    float handbrake = 0;        ///< 0..1: the right hand's way from rim to lever
    float steerWheelAngle = 0;  ///< degrees
    driver::CrashPhase crash;

protected:
    /// How far below `lookObj` the eyes go this late frame: the driver's drop with his forward lean.
    virtual engine::Vec3 LookDrop(float seconds);

private:
    void OnStart() override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void Impact(float force);
    /// Poses the bones as the lean, the look and the hands' goals now ask: for the eye only, when the skin is drawn.
    void PoseFigure();
    void PoseChest();
    void PoseHead();
    void PlaceRightHand();
    void ShowHead();

    engine::Vec3 localVelocity_{0};
    bool hasVelocity_ = false;
    engine::Vec2 leanVelocity_{0};
    engine::Vec3 eyesDrop_{0};  ///< how far below `lookObj` the eyes go, as of the last late frame
    float handbrakeVelocity_ = 0;
    float steerVelocity_ = 0;
    engine::Quat chestRest_{1, 0, 0, 0};
    engine::Quat headRest_{1, 0, 0, 0};
    engine::Quat wheelRest_{1, 0, 0, 0};
    engine::Vec3 wheelAxis_{0, 1, 0};  ///< the column, in the wheel's parent's frame
};
