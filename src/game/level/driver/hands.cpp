#include "game/level/driver/hands.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/scene/object.h"

namespace {

constexpr float kDegreesPerSteerUnit = 10;                           ///< the ratio fields are in tens of degrees
constexpr float kWanderHoldShortest = 0.2f, kWanderHoldLongest = 1;  ///< seconds a wander offset is kept
constexpr float kHeldReturnBoost = 2;  ///< a control pulling against the steering moves it twice as fast

// The hand poses, in degrees of wheel angle and metres in the grip frame.
constexpr float kRollStart = 40;         ///< a hand starts to roll on the rim as the wheel turns towards it
constexpr float kRollLimit = 60;         ///< degrees of roll at most
constexpr float kRollWrapAngle = 280;    ///< a hand gripped again after crossing over rolls from here
constexpr float kRollSlide = 0.0013f;    ///< m the hand slides across the rim per degree of roll
constexpr float kRegripSlide = 0.0016f;  ///< m the far grip slides down the rim per degree of roll
constexpr float kLetGo = 60;             ///< the near hand lets go here, turning towards its side ...
constexpr float kNearHalfway = 90;       ///< ... is at pose 2 here, and goes on to pose 3
constexpr float kNearSpan = 30;          ///< degrees of wheel over which it travels from one pose to the next
constexpr float kNearGripped = 110;      ///< it grips at pose 3 from here
constexpr float kFarTravelFrom = 100;    ///< the far hand's way to pose 4 is counted from here ...
constexpr float kFarLetGo = 110;         ///< ... but it lets go only here, having crossed over the top
constexpr float kFarHalfway = 150;       ///< it heads on from pose 4 to pose 5 from here
constexpr float kFarSpan = 50;           ///< degrees over which it travels from pose to pose
constexpr float kFarGripped = 190;       ///< it grips at pose 5 from here
constexpr float kRelaxStart = 200;       ///< the near hand's wrist straightens from here ...
constexpr float kRelaxEnd = 260;         ///< ... to here
constexpr float kGripTilt = 60;          ///< degrees the near hand is tilted as it takes the rim again
constexpr float kGripReach = 0.078f;     ///< m up the rim the near hand takes it, before it straightens

struct WorldPose {
    engine::Vec3 position;
    engine::Quat rotation;
};

/// How far through a stretch of `span` degrees of wheel from `from` the angle `s` is (unclamped).
float Progress(float s, float from, float span) { return (s - from) / span; }

WorldPose PoseOf(const engine::Transform& target) { return {target.Position(), target.Rotation()}; }

/// The target's world pose between `from` and `to` at `fraction` (clamped to 0..1).
void Between(engine::Transform& target, WorldPose from, const engine::Transform* to, float fraction) {
    if (!to) return;
    float t = std::clamp(fraction, 0.0f, 1.0f);
    target.SetPosition(glm::mix(from.position, to->Position(), t));
    engine::Quat toRotation = to->Rotation();
    // The nearer way round: a quaternion and its negative are the same turn.
    if (glm::dot(from.rotation, toRotation) < 0) toRotation = -toRotation;
    target.SetRotation(glm::normalize(glm::lerp(from.rotation, toRotation, t)));
}

void SetLocal(engine::Transform& target, engine::Quat rotation, engine::Vec3 position) {
    target.SetLocalRotation(rotation);
    target.SetLocalPosition(position);
}

}  // namespace

float hands::WheelTarget(float axisY, float speedKmh) const {
    float fast = lowestSpeedAtSteer > 0
                     ? std::clamp(speedKmh / engine::kKmhPerMetrePerSecond / lowestSpeedAtSteer, 0.0f, 1.0f)
                     : 1.0f;
    return axisY * (lowSpeedSteerAngle + (highSpeedSteerAngle - lowSpeedSteerAngle) * fast) * kDegreesPerSteerUnit;
}

void hands::OnStart() {
    if (!anim) anim = Owner().Get<engine::Animator>();
    if (engine::Transform* wheel = steerWheel.Get()) rot_ = wheel->LocalRotation();
    auto capture = [](const engine::Ref<engine::Transform>& target, Pose& pose) {
        if (engine::Transform* t = target.Get()) pose = {t->LocalRotation(), t->LocalPosition()};
    };
    capture(rightIkTarget, right_);
    capture(leftIkTarget, left_);
    capture(rightIkTarget3, right3_);
    capture(leftIkTarget3, left3_);
    capture(rightIkTarget5, right5_);
    capture(leftIkTarget5, left5_);
}

float hands::Wander(float low, float high) {
    float share = static_cast<float>(wander_() - std::minstd_rand::min()) /
                  static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return low + (high - low) * share;
}

void hands::OnPhysicsStep() { SteerWheelControl(engine::Time::Delta()); }

void hands::SteerWheelControl(float seconds) {
    if (angleChangeTimer_ < 0) {
        steerwheelOffset_ = Wander(-wanderPerKmh, wanderPerKmh) * speed;
        angleChangeTimer_ += Wander(kWanderHoldShortest, kWanderHoldLongest);
    }
    float target = WheelTarget(axis.y, speed) + steerwheelOffset_;
    // The wheel closes this much of the gap each step, whatever the step.
    float closing = std::clamp(seconds * steerWheelRotateFactor, 0.0f, 1.0f);
    steerWheelAngle = oldAngle_ + (target - oldAngle_) * closing;
    oldAngle_ = steerWheelAngle;
    angleChangeTimer_ -= seconds;
}

void hands::OnFrame() {
    // The wheel turns at every physics step, and is seen turned once a frame.
    if (engine::Transform* wheel = steerWheel.Get())
        wheel->SetLocalRotation(rot_ * engine::AngleAxis(steerWheelAngle, column));
    PlaceHands();
}

void hands::PlaceHands() {
    steerangle = std::clamp(steerWheelAngle, -kMaxSteerAngle, kMaxSteerAngle);
    PlaceHand(RightSide(), steerangle);
    PlaceHand(LeftSide(), steerangle);
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool("rightOpen", rightOpen);
        animator->SetBool("leftOpen", leftOpen);
    }
}

hands::Side hands::RightSide() {
    return {rightIkTarget.Get(),
            {rightIkTarget2.Get(), rightIkTarget3.Get(), rightIkTarget4.Get(), rightIkTarget5.Get()},
            right_,
            right3_,
            right5_,
            rightHandAngle,
            rightOpen,
            1};
}

hands::Side hands::LeftSide() {
    return {leftIkTarget.Get(),
            {leftIkTarget2.Get(), leftIkTarget3.Get(), leftIkTarget4.Get(), leftIkTarget5.Get()},
            left_,
            left3_,
            left5_,
            leftHandAngle,
            leftOpen,
            -1};
}

void hands::PlaceHand(const Side& hand, float s) {
    engine::Transform* target = hand.target;
    if (!target) return;
    auto [pose2, pose3, pose4, pose5] = hand.poses;
    // Both hands follow one set of rules, the left one mirrored: `t` is the wheel's turn towards the hand's side,
    // and rolls about z and slides across go the other way on the left.
    const float t = s * hand.mirror;
    const float m = hand.mirror;

    // Turning away from its side, the hand rolls over the top of the rim, and again once it has gripped further
    // round.
    hand.angle = std::clamp(t < -kFarGripped ? -t - kRollWrapAngle : -kRollStart - t, 0.0f, kRollLimit);
    const float a = hand.angle;
    SetLocal(*target, hand.rest.rotation * engine::FromEuler({-a, 0, m * a / 2}),
             hand.rest.position + engine::Vec3(-m * a * kRollSlide, 0, 0));

    // Turning towards its side it lets go, travels back over the rim and grips again at pose 3.
    hand.open = t > kLetGo;
    if (hand.open) Between(*target, PoseOf(*target), pose2, Progress(t, kLetGo, kNearSpan));
    if (t > kNearHalfway && pose2) Between(*target, PoseOf(*pose2), pose3, Progress(t, kNearHalfway, kNearSpan));
    if (t > kNearGripped && pose3) {
        hand.open = false;
        SetLocal(*target, pose3->LocalRotation() * engine::FromEuler({-kGripTilt, 0, m * kGripTilt / 2}),
                 pose3->LocalPosition() + engine::Vec3(0, 0, kGripReach));
    }

    // Turning away, once over the top it lets go and goes round under the rim to pose 5.
    if (t < -kFarLetGo) {
        hand.open = true;
        Between(*target, PoseOf(*target), pose4, Progress(-t, kFarTravelFrom, kFarSpan));
    }
    if (t < -kFarHalfway) Between(*target, PoseOf(*target), pose5, Progress(-t, kFarHalfway, kFarSpan));
    if (t < -kFarGripped) {
        hand.open = false;
        if (pose5)
            SetLocal(*pose5, hand.rest5.rotation * engine::FromEuler({-a, 0, m * a / 2}),
                     hand.rest5.position + engine::Vec3(0, 0, a * -kRegripSlide));
    }

    // Far round towards its side, the wrist straightens again.
    if (t > kRelaxStart) {
        float b = std::clamp(t - kRelaxEnd, -kRollLimit, 0.0f);
        hand.angle = m * b;
        SetLocal(*target, hand.rest3.rotation * engine::FromEuler({b, 0, -m * b / 2}),
                 hand.rest3.position + engine::Vec3(0, 0, b * -kRollSlide));
    }
}

void hands::Steerso(float seconds) {
    float step = seconds * speedChange;
    if (rightX) axis.y = std::min(1.0f, axis.y + (axis.y < 0 ? step * kHeldReturnBoost : step));
    if (leftX) axis.y = std::max(-1.0f, axis.y - (axis.y > 0 ? step * kHeldReturnBoost : step));
    if (rightX || leftX) return;
    // Let go, the steering runs back to the middle from the side it was last pulled to.
    if (OUTRIGHT) {
        if (axis.y > 0) axis.y -= step * kHeldReturnBoost;
        if (axis.y <= 0) axis.y = 0;
    } else {
        if (axis.y < 0) axis.y += step * kHeldReturnBoost;
        if (axis.y >= 0) axis.y = 0;
    }
}

void hands::OnLateFrame() {
    if (heldControls) Steerso(engine::Time::Delta());
    auto reach = [](const engine::Ref<engine::TwoBoneIk>& arm, const engine::Ref<engine::Transform>& goal,
                    const engine::Ref<engine::Transform>& hint, float weight) {
        engine::TwoBoneIk* limb = arm.Get();
        if (!limb) return;
        limb->weight = weight;
        if (hint) limb->pole = hint;
        if (goal && !limb->target) limb->target = goal;
    };
    reach(leftArm, leftIkTarget, hintLeft, ikWeightLeft1);
    reach(rightArm, rightIkTarget, hintRight, ikWeightRight1);
}
