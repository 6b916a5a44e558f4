#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "game/level/cameras/camera_buttons.h"

namespace engine {
class Camera;
}
class UIJoystick;

/// Where a sphere of `radius` moving from `from` towards `to` ends: short of what it meets, sliding along it with
/// the rest of the move, and never into a second surface.
engine::Vec3 SlideMove(engine::Vec3 from, engine::Vec3 to, float radius, engine::LayerMask mask);

/// The drone and speed-photo camera: flown with the on-screen stick (or W A S D), turned with drags on the look pad
/// (or the mouse), raised and lowered with buttons (or Space and C), zoomed with buttons (or the mouse wheel). It runs
/// on real time, so it flies the same while the game is frozen, and it slides along whatever it meets instead of
/// entering it.
class FreelookCamera : public engine::Component, public cameraButtons {
public:
    static constexpr float kMinField = 10, kMaxField = 70;  ///< degrees
    static constexpr float kPitchLimit = 89;                ///< degrees

    float Speed = 10;  ///< m per real second at full stick
    bool EnableBoostSpeed = true;
    float BoostSpeed = 20;  ///< m/s with the boost key held
    bool IsEnabled = true;
    float CollisionRadius = 1;  ///< m
    engine::LayerMask CollisionLayers = engine::Physics::kAllLayers;
    float verticalSpeed = 4;        ///< m/s while a height button is held
    float field = 54;               ///< degrees
    float fieldSpeed = 0.5f;        ///< degrees per frame while a zoom button is held
    float fieldPerWheelStep = 3;    ///< degrees the view narrows for each step of the mouse wheel turned away
    float mouseSensitivity = 0.2f;  ///< degrees per pixel of drag
    engine::Ref<engine::Camera> cam;
    engine::Ref<UIJoystick> joystick;
    engine::Quat originalRotation{1, 0, 0, 0};
    float rotationX = 0, rotationY = 0;  ///< yaw, pitch offsets in degrees
    engine::Vec2 inputsCam{0};           ///< look input this frame, degrees (the look pad writes it)

    /// Takes the pose the rig was just placed at as the one the look angles turn from.
    void updValues();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

    engine::Vec2 MoveInput() const;
    /// A flying key that is down and was pressed after the camera took over: a key held since before (the gas of
    /// the car that was driving) moves nothing until it has been let go.
    bool Flying(std::string_view key) const;

    std::vector<std::string_view> heldSinceTakeover_;
};
