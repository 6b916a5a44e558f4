#pragma once

#include "game/level/controls/finger_control.h"

/// The on-screen steering wheel: the finger turns it about its centre, up to its lock either way, and it springs
/// back to straight when let go. Its mark shows where the top of the wheel is.
class steeringWheelDial : public fingerControl {
public:
    float lockDegrees = 140;                  ///< turn at full lock, either way
    float returnDegreesPerSecond = 540;       ///< how fast a released wheel runs back to straight
    float centerDeadZonePixels = 5;           ///< a finger this close to the centre gives no direction
    engine::Ref<engine::RectTransform> mark;  ///< a dot on the rim, moved round with the angle
    float markRadiusShare = 0.8f;             ///< of the wheel's radius at which the mark rides

    /// Degrees, positive clockwise (to the right).
    float Angle() const { return angle_; }
    /// -1 full left .. 1 full right.
    float Steer() const { return angle_ / lockDegrees; }

    void OnUiUpdate(float seconds) override;

private:
    void Pressed(engine::Vec2 pointer) override;
    void Moved(engine::Vec2 pointer) override;
    void Released() override { hasBearing_ = false; }
    /// The finger's bearing from the centre, degrees clockwise from up; false inside the dead zone.
    bool Bearing(engine::Vec2 pointer, float& degrees) const;

    float angle_ = 0;
    float lastBearing_ = 0;
    bool hasBearing_ = false;
};
