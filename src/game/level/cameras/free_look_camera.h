#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/level/cameras/camera_buttons.h"

namespace drive {
class CarController;
}
namespace engine {
class Camera;
class Object;
}  // namespace engine
class runRecorder;

/// The replay's cinematic camera: it flies with smoothing on real time, steered by the replay's on-screen sticks
/// and buttons (the recorder's mobile mode), a gamepad, or the keyboard and mouse, and hangs in a holder that
/// follows the car until it is taken out. How fast it flies depends on the physics step in force.
class freeLookCamera : public engine::Component, public cameraButtons {
public:
    static constexpr float kMinField = 10, kMaxField = 120;  ///< degrees
    static constexpr float kPitchLimit = 89;                 ///< degrees
    static constexpr float kStickLook = 2.5f;                ///< degrees a frame at full right stick
    static constexpr float kZoomRate = 8;                    ///< the zoom's rate per unit of `fieldSpeed`, per second
    static constexpr float kStepShare = 0.05f;               ///< the flying step per unit of speed and second
    static constexpr float kPositionSmoothing = 0.3f;        ///< s
    static constexpr float kTriggerRise = 1.3f;              ///< height per unit of trigger and `verticalSpeed`

    float Speed = 10;  ///< m per real second (80 from the first frame; the physics step sets it after)
    bool EnableBoostSpeed = true;
    float BoostSpeed = 20;
    float MouseSensitivity = 3;  ///< degrees per pixel of mouse movement, each physics step
    bool IsEnabled = true;
    engine::Quat originalRotation{1, 0, 0, 0};  ///< world rotation the look angles turn from
    float rotationX = 0, rotationY = 0;         ///< yaw, pitch offsets in degrees
    float verticalSpeed = 0;
    float verticalSpeedMultiplier = 0.2f;
    float field = 54;      ///< degrees
    float fieldSpeed = 2;  ///< set to 2 at the first frame
    engine::Ref<engine::Camera> cam;
    engine::Vec3 refPos{0};                  ///< the position's smoothing velocity
    float dampPos = 0.2f;                    ///< per second: how fast the rotation blend grows
    engine::Ref<engine::Object> copyHolder;  ///< the holder that follows the car
    bool insideHolder = false;
    engine::Ref<drive::CarController> car;
    engine::Ref<runRecorder> recorder;
    float t_rotation = 0;  ///< the rotation blend, never reset: after 1 / `dampPos` s the camera turns at once

    /// Takes the current world rotation as the one the look angles turn from; in mobile mode the yaw stays.
    void updValues();
    /// Takes the camera out of its holder (it stays where it is in the world) or hangs it back in.
    void inHolder();

    /// The field of view after a frame of zooming in `direction` (-1, 0, 1).
    static float Zoomed(float field, float direction, float fieldSpeed, float seconds);
    /// The flying speed, the mouse's sensitivity and the height rate for a physics step: the camera covers the same
    /// ground per frame whatever the step, so a fine step flies it ten times faster than the coarse one. A step
    /// other than those two leaves them as they are.
    static void TuneToStep(float step, float& speed, float& mouseSensitivity, float& verticalSpeedMultiplier);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    bool MobileMode() const;
    bool GamepadMode() const;
    float ZoomDirection();
    engine::Vec2 MoveInput() const;
    engine::Vec2 LookStick() const;

    engine::Vec2 lastPointer_{0};
    engine::Vec2 mouseMove_{0};  ///< pixels the pointer moved during the last frame
};
