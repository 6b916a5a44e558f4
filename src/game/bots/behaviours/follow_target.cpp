/*
 * Turns the direction to the target into inputs: its dot product with the nose tells ahead from
 * behind, and its sideways part sets the steer.
 */
#include "game/bots/behaviours/follow_target.h"

#include <algorithm>

#include "engine/scene/transform.h"

bool FollowTarget::IsCanFollow() const { return DistanceToTarget() < _followDistance; }

behaviorTree::TaskStatus FollowTarget::Evaluate() {
    engine::Transform* target = Target();
    // Without a target the zero direction makes both dot and cross 0, so the bot coasts with
    // straight wheels.
    engine::Vec3 dir = target ? engine::Normalised(target->Position() - Place().Position()) : engine::Vec3(0);
    engine::Vec3 fwd = Place().Forward();
    float dot = glm::dot(dir, fwd);
    float speed = Speed();
    float cross = RightOf(dir, fwd);
    if (dot < _reverseDotThreshold) {
        float steer = cross > 0 ? 1.0f : -1.0f;
        if (speed > _minSpeedForReverse)
            Drive(0, steer, _reverseBrakeForce);
        else
            Drive(_reverseMotorInput, steer, 0);
    } else {
        float motor = dot > 0 ? _motorInputForward : _motorInputBackward;
        // With a multiplier of 2, full lock is reached at a sideways part of 0.5, about 30 degrees
        // off the nose on flat ground.
        Drive(motor, std::clamp(cross * _steerCrossMultiplier, -1.0f, 1.0f), speed > _maxSpeed ? 1.0f : 0.0f);
    }
    return behaviorTree::TaskStatus::Running;
}
