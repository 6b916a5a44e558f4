#pragma once

// The driving figures a player feels, each measured by driving a car as a person would. They run on any TrackCar.

#include "track_car.h"

namespace drive_test {

/// Seconds from a standstill to 100 km/h at full throttle; infinity if it never gets there in 30 s.
float ZeroToHundred(TrackCar& car);

struct Stop {
    float distance;       ///< m from 100 km/h to rest under full brakes
    float sideways;       ///< m the car wandered off its line
    float headingChange;  ///< degrees
};
Stop HundredToZero(TrackCar& car);

/// The highest lateral acceleration, in g, at which the car still holds a 40 m circle, the speed raised slowly.
float SteadyCircle(TrackCar& car);

/// km/h after a long run at full throttle.
float TopSpeed(TrackCar& car);

struct LiftOff {
    float releaseKmh;  ///< speed when the throttle was let go
    float gainKmh;     ///< most the car gained over that in the 2 s after, with no throttle
    bool shifted;      ///< the automatic changed gear in that time
};
/// Floors the throttle from a standstill until the engine reaches `rpm` in `gear`, then lets go on the flat.
LiftOff LiftOffAt(TrackCar& car, int gear, float rpm);

struct Parked {
    float drift;    ///< m moved in 10 s with no input
    float tremble;  ///< highest speed, m/s, of any part of the body over the last 5 s
};
Parked ParkFor10Seconds(TrackCar& car);

struct Line {
    float sideways;  ///< m off the line over 8 s at speed with no steering, after a short nudge of the wheel
    float slip;      ///< highest slip angle, degrees
    float yawRate;   ///< rad/s still turning at the end
};
Line HoldLineAt(TrackCar& car, float kmh);

struct Lock {
    float slip;       ///< highest slip angle, degrees, while the keyboard holds full lock
    float upright;    ///< lowest upright (the up axis' y)
    float lateralG;   ///< highest lateral acceleration, g
    float frontSlip;  ///< degrees of slip angle of the front tyres at the end, mean of the axle
    float rearSlip;   ///< the same behind: more in front than behind is understeer
};
Lock FullLockAt(TrackCar& car, float kmh);

struct Response {
    float riseTime;   ///< s for the yaw rate to reach 90% of where it settles after a step of the wheel
    float overshoot;  ///< share by which the yaw rate overshoots where it settles
    float settled;    ///< rad/s it settles at
};
/// Yaw response to a quick half turn of the wheel at `kmh`, held: a car that is neither numb nor twitchy.
Response SteerStepAt(TrackCar& car, float kmh, float steer);

struct Tap {
    float headingChange;  ///< degrees the car turned, settled, after a tap of a steering key
    float sideways;       ///< m it moved off its old line over the 2 s after the tap began
};
/// A steering key held for `seconds` at `kmh`, then let go, the speed held: at highway speed a short tap should
/// change lanes rather than swerve.
Tap KeyTapAt(TrackCar& car, float kmh, float seconds);

/// The highest slip angle, degrees, when the throttle is floored halfway round a slow corner.
float FlooredMidCorner(TrackCar& car, float kmh, float steer);

struct Slide {
    float peakSlip;    ///< degrees the handbrake turn reached
    float caughtSlip;  ///< degrees left 3 s after letting go and steering into the slide
    float turned;      ///< degrees the car turned in all
};
Slide HandbrakeSlide(TrackCar& car);

struct Landing {
    float settle;   ///< s from touching down until the body is still
    float upright;  ///< up axis' y afterwards
};
Landing DropFrom(TrackCar& car, float metres);

}  // namespace drive_test
