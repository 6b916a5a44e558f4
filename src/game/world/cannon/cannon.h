#pragma once

#include <array>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace drive {
class CarController;
}
namespace engine {
class MeshRenderer;
class Object;
class Slider;
class Template;
class Transform;
}  // namespace engine

/// Switches the camera rig between the player's car and the map's cannon.
class cameraChangeCannon : public engine::Single<cameraChangeCannon> {
public:
    engine::Ref<engine::Object> car;  ///< the player's car, taken at the start
    engine::Ref<engine::Object> cannon;
    engine::Ref<engine::Object> camHolder;  ///< the camera rig
    /// What shows only while the rig is at the cannon: the rig's own view, which then takes the screen, and the
    /// cannon's controls. At the car the car's cameras show.
    std::vector<engine::Ref<engine::Object>> atCannon;
    int n = 0;  ///< 0 the cannon's view, 1 the car's
    bool ballCameraMode = false;
    engine::Ref<engine::Transform> cannonBallTarget;  ///< the last ball fired

    /// The camera button: the rig goes to the other of car and cannon, level, at its centre.
    void clickCam();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    /// The rig rides the new car: under the old one it would go with it.
    void CarChanged(drive::CarController& car);
    void ShowView();
};

/// Drives and turns the cannon while its buttons are held.
class cannonMove : public engine::Component {
public:
    float speed = 5;      ///< m/s along the cannon's own up axis
    int gasN = 0;         ///< -1, 0 or 1
    float speedRot = 45;  ///< degrees a second
    int rotN = 0;         ///< -1, 0 or 1
    engine::Vec3 rot{0};  ///< Euler degrees the cannon is held at

    void GetGas(int input) { gasN = input; }
    void GetRot(int input) { rotN = input; }

protected:
    void OnPhysicsStep() override;
};

/// Raises the barrel as its slider says.
class rotateCannon : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Vec3 rot{0};  ///< Euler degrees of the barrel

protected:
    void OnFrame() override;
};

/// Fires balls from the muzzle, and lights the reload lamps red while the next shot is being readied.
class checkCannonShot : public engine::Component {
public:
    static constexpr float kReadyBefore = 0.4f;  ///< s before the reload ends from which the lamps show ready

    engine::Ref<engine::Transform> shotPos;  ///< the muzzle
    const engine::Template* cannonBall = nullptr;
    bool shoted = false;                                     ///< holds the fire button
    float shotTime = 0.8f;                                   ///< s of reload left
    std::vector<engine::Ref<engine::MeshRenderer>> renders;  ///< the reload lamps
    std::array<engine::Vec4, 2> colors{engine::Vec4(1, 0.2f, 0.1f, 1), engine::Vec4(0.3f, 1, 0.3f, 1)};

    void fire();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Paint(const engine::Vec4& colour);
};

/// A cannon ball leaves the muzzle at `speed` along its forward axis.
class CannonBallFlight : public engine::Component {
public:
    float speed = 40;  ///< m/s

protected:
    void OnStart() override;
};

/// A cannon ball: the cannon camera may follow it.
class cannonbalCam : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

protected:
    void OnCreate() override;
};
