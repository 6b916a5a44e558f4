/*
 * Works out, with no state of its own, what the tracks and pedals do for a driver's request.
 * `Command` settles drive against brake first, then picks between pivot, braking and ordinary
 * steering. `PedalsFor` reduces the result to controller pedals, and `StepTrackRate` moves one
 * track towards its target.
 */
#include "game/special/tank/tank_drive_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tank {

namespace {
constexpr float kReverseDecelerationFactor = 10;  ///< braking or reversing a track is this much quicker
}  // namespace

TrackCommand Command(const DriverAsk& ask, float forwardSpeed, float speed, float deadZone, float pivotSpeed) {
    TrackCommand c;
    const bool throttleOn = ask.throttle > deadZone, brakeOn = ask.brake > deadZone,
               handbrakeOn = ask.handbrake > deadZone;
    if (throttleOn && !brakeOn) {
        c.drive = ask.throttle;
        c.braking = handbrakeOn;
    } else if (throttleOn && brakeOn) {
        c.activeBrake = ask.brake;
        c.braking = true;
    } else if (brakeOn) {
        // The speed is signed, so a hull rolling backwards at 3 m/s gets reverse drive here, not
        // the brake.
        if (forwardSpeed > pivotSpeed) {
            c.activeBrake = ask.brake;
            c.braking = true;
        } else {
            c.drive = -ask.brake;  // the brake pedal reverses a hull that stands or rolls slowly
            c.braking = handbrakeOn;
        }
    } else {
        c.braking = handbrakeOn;
    }
    const float s = ask.steer;
    const bool turning = !c.braking && std::fabs(s) > deadZone && std::fabs(c.drive) <= deadZone;
    c.pivot = turning && speed <= pivotSpeed;
    c.coasting = turning && speed > pivotSpeed;
    if (c.pivot) {
        c.left = -s;
        c.right = s;
    } else if (c.braking && std::fabs(c.drive) <= deadZone) {
        c.left = c.right = 0;
    } else {
        // Drive 0.5 with steer 0.3 gives left 0.2 and right 0.8. At drive 0.9 the right sum of 1.2
        // is cut to 1, which narrows the difference.
        c.left = std::clamp(c.drive - s, -1.0f, 1.0f);
        c.right = std::clamp(c.drive + s, -1.0f, 1.0f);
    }
    c.stop = std::max(std::fabs(s), std::fabs(c.drive)) <= deadZone;
    return c;
}

Pedals PedalsFor(const TrackCommand& command, float deadZone) {
    if (command.activeBrake > deadZone) return {0, std::clamp(command.activeBrake, 0.0f, 1.0f)};
    // The size of the drive alone is passed on; its sign goes to the controller as a direction.
    return {command.pivot ? 0 : std::min(std::fabs(command.drive), 1.0f), 0};
}

RateStep StepTrackRate(float rate, float target, bool braking, float accelerate, float decelerate, float dt) {
    if (rate == target) return {rate, false};
    const bool rateNegative = rate < 0, targetNegative = target < 0;  // a rate of 0 counts as positive
    float step = 0;
    if (braking)
        step = kReverseDecelerationFactor * decelerate;
    else if (target == 0)
        step = decelerate;
    else if (rateNegative != targetNegative)
        step = kReverseDecelerationFactor * decelerate;
    else if (std::fabs(target) > std::fabs(rate))
        step = accelerate;
    else
        step = decelerate;
    // Stops at the target: from 0.5 towards -1 with `decelerate` 10 and 0.02 s, the move of 2
    // would reach -1.5 and is cut to -1, which counts as crossing.
    const float moved = rate < target ? std::min(target, rate + step * dt) : std::max(target, rate - step * dt);
    const bool crossed =
        target != 0 && rateNegative != targetNegative && ((rate > 0 && moved <= 0) || (rate <= 0 && moved > 0));
    return {moved, crossed};
}

bool NearlyEqual(float a, float b) {
    // The floor lets two zeros compare equal under the strict test below.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

}  // namespace tank
