#pragma once

#include <array>
#include <random>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class TwoBoneIk;
}  // namespace engine

/// The hands on a steering wheel that turns far: each hand rolls on the rim as the wheel starts to turn, lets go,
/// travels back over the rim through a pose in the air and grips again further round, so that the arms never wind
/// up however far the wheel goes. The wheel follows `axis.y` at a ratio that falls with `speed`, as a real car's
/// does, with a small wander of the driver's own. `axis.y` comes from the car (the driver sets it) or from the
/// left and right controls held (`onLeft` ... `exitRight`).
///
/// Every hand target is a child of the wheel's grip frame (x across the rim to the right, z up the rim, y along the
/// column), so that a gripping hand turns with the rim; pose 2 and 3 of a side are where its hand lets go and grips
/// again when the wheel turns towards that side, pose 4 and 5 when it turns away.
class hands : public engine::Component {
public:
    static constexpr float kMaxSteerAngle = 340;  ///< degrees either way the hands follow the wheel
    static constexpr unsigned kWanderSeed = 0x5EED;

    engine::Ref<engine::Animator> anim;                ///< takes "rightOpen" and "leftOpen", when the figure has one
    engine::Ref<engine::TwoBoneIk> leftArm, rightArm;  ///< the arms reaching for the moving targets
    float ikWeightLeft1 = 1, ikWeightRight1 = 1;
    engine::Ref<engine::Transform> leftIkTarget, rightIkTarget;
    engine::Ref<engine::Transform> leftIkTarget2, leftIkTarget3, leftIkTarget4, leftIkTarget5;
    engine::Ref<engine::Transform> rightIkTarget2, rightIkTarget3, rightIkTarget4, rightIkTarget5;
    engine::Ref<engine::Transform> hintLeft, hintRight;  ///< elbow hints
    engine::Ref<engine::Transform> steerWheel;
    engine::Vec3 column{0, 1, 0};  ///< the axis, in the wheel's own frame, that it turns about

    float steerangle = 0;                         ///< degrees: the wheel's angle as far as the hands follow it
    float rightHandAngle = 0, leftHandAngle = 0;  ///< degrees of roll on the rim
    bool rightOpen = false, leftOpen = false;     ///< the hand is off the rim
    engine::Vec2 axis{0};                         ///< y: the steering, -1 full left .. 1 full right
    /// `axis.y` follows the held controls at the end of every frame; off, whoever drives sets it (a car's driver).
    bool heldControls = true;

    float lowestSpeedAtSteer = 45;     ///< m/s where the ratio reaches its fast value
    float lowSpeedSteerAngle = 32;     ///< wheel turn per unit of steering at a standstill (tens of degrees)
    float highSpeedSteerAngle = 1;     ///< and at `lowestSpeedAtSteer` and above
    float steerWheelRotateFactor = 1;  ///< 1/s: how fast the wheel closes on where it is asked to be
    float wanderPerKmh = 0.4f;         ///< degrees of the driver's own wander either way per km/h
    float speed = 0;                   ///< km/h
    float speedChange = 0;             ///< 1/s: how fast held controls move `axis.y`
    float steerWheelAngle = 0;         ///< degrees

    void onRight() { rightX = true; }
    void exitRight() {
        rightX = false;
        OUTRIGHT = true;
    }
    void onLeft() { leftX = true; }
    void exitLeft() {
        leftX = false;
        OUTRIGHT = false;
    }
    /// Where the wheel is asked to be (degrees) for a steering of `axisY` at `speedKmh`, before the wander.
    float WheelTarget(float axisY, float speedKmh) const;
    /// Moves `axis.y` by the held controls over a frame of `seconds`.
    void Steerso(float seconds);
    /// Places both moving targets for the wheel's angle now.
    void PlaceHands();

private:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void SteerWheelControl(float seconds);
    /// A value in low..high for the driver's wander, from the hands' own sequence: the look of the hands never
    /// shifts the game's random numbers, on which crashes draw.
    float Wander(float low, float high);

    bool leftX = false, rightX = false;
    bool OUTRIGHT = false;  ///< the last control let go was the right one
    std::minstd_rand wander_{kWanderSeed};
    float oldAngle_ = 0;
    float angleChangeTimer_ = 0;
    float steerwheelOffset_ = 0;
    engine::Quat rot_{1, 0, 0, 0};  ///< the wheel straight ahead
    struct Pose {
        engine::Quat rotation{1, 0, 0, 0};
        engine::Vec3 position{0};
    };
    Pose right_, left_, right3_, left3_, right5_, left5_;  ///< local poses at the first frame

    /// One hand's targets, poses and state, for rules written once for the right hand and mirrored for the left.
    struct Side {
        engine::Transform* target;
        std::array<engine::Transform*, 4> poses;  ///< poses 2 to 5
        const Pose &rest, &rest3, &rest5;
        float& angle;
        bool& open;
        float mirror;  ///< 1 right, -1 left
    };
    Side RightSide();
    Side LeftSide();
    static void PlaceHand(const Side& hand, float s);
};
