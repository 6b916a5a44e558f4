/*
 * Look and TurnTo change only the wanted angles; Follow then moves the shown angles and distance
 * towards what is wanted, and Aim writes the result to the owner. Place sets both sets of angles
 * at once, so no movement is left over.
 */
#include "packages/orbit/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace orbit {

float FollowShare(float rate, float seconds) {
    // A rate of zero or less means no smoothing: the value arrives in one step.
    if (!(rate > 0) || !(seconds > 0)) return rate > 0 ? 0.0f : 1.0f;
    // The exponential makes the result independent of the frame rate: at rate 7, one step of 0.1 s
    // closes about half the gap, as do two of 0.05 s.
    return 1 - std::exp(-rate * seconds);
}

void OrbitCamera::Look(engine::Vec2 degrees) {
    wantedYaw_ += degrees.x;
    wantedPitch_ = std::clamp(wantedPitch_ + degrees.y, minPitch, maxPitch);
}

// From a wanted yaw of 350, asking for 10 gives 370: 20 degrees onward instead of 340 back.
void OrbitCamera::TurnTo(float yaw, float pitch) {
    // The short way round: the heading asked for, moved by whole turns to within half a turn of the one wanted now.
    wantedYaw_ = yaw + 360 * std::round((wantedYaw_ - yaw) / 360);
    wantedPitch_ = std::clamp(pitch, minPitch, maxPitch);
}

void OrbitCamera::Place(float yaw, float pitch) {
    yaw_ = wantedYaw_ = yaw;
    pitch_ = wantedPitch_ = std::clamp(pitch, minPitch, maxPitch);
    shownDistance_ = distance;
    Aim();
}

void OrbitCamera::Follow(float seconds) {
    float turn = FollowShare(inputSmoothing, seconds);
    yaw_ += (wantedYaw_ - yaw_) * turn;
    pitch_ += (wantedPitch_ - pitch_) * turn;
    if (shownDistance_ < 0) shownDistance_ = distance;
    shownDistance_ += (distance - shownDistance_) * FollowShare(zoomSmoothing, seconds);
    Aim();
}

void OrbitCamera::OnLateFrame() { Follow(engine::Time::UnscaledDelta()); }

void OrbitCamera::Aim() {
    engine::Vec3 centre = (target ? target->Position() : engine::Vec3(0)) + offset;
    engine::Quat turn = engine::FromEuler({pitch_, yaw_, 0});
    Owner().SetPosition(centre - turn * engine::kForward * std::max(shownDistance_, 0.0f));
    Owner().SetRotation(turn);
}

}  // namespace orbit
