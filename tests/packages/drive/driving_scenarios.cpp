/*
 * Drives a TrackCar through scripted manoeuvres and reduces each run to a few figures. Each
 * scenario first calls Place, which sets pose and speed, then loops over Step with a chosen input
 * and reads the car's state after each step. Durations are given in seconds and turned into step
 * counts, so the same scenario runs at different step lengths. Running maxima start at zero and
 * are widened step by step. The car is left wherever the run ended, so a scenario relies on its
 * own Place and not on the one before.
 */
#include "driving_scenarios.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "packages/drive/steering.h"

namespace drive_test {

using engine::Vec3;

namespace {
constexpr float kGravity = 9.81f;
constexpr float kHundred = 100 / 3.6f;  ///< m/s
constexpr float kDegreesPerRadian = 57.2957795f;

// Rounds to the nearest step because a float quotient may land just under a whole number, and
// truncating would lose a step. At a step of 0.02 s, 0.5 s gives 25 steps.
int Steps(const TrackCar& car, float seconds) { return static_cast<int>(std::lround(seconds / car.StepLength())); }

/// Throttle that holds `target` m/s, a driver's foot rather than a cruise control.
float HoldSpeed(const TrackCar& car, float target) {
    // The 0.35 is the throttle at zero error, and each m/s of error moves it by 0.4. It saturates
    // at full throttle 1.625 m/s below the target and at none 0.875 m/s above it. It does not
    // brake, so a car well over the target just coasts down.
    return std::clamp(0.35f + (target - car.ForwardSpeed()) * 0.4f, 0.0f, 1.0f);
}

// Steps with an empty input so the springs take up the car's weight before a measurement starts.
void Settle(TrackCar& car, float seconds) {
    for (int i = 0; i < Steps(car, seconds); ++i) car.Step({});
}

// Signed distance from the line through `start` along the heading, positive to its right. Progress
// along the line drops out of the dot product, and callers take the absolute value.
float SideOfLine(const TrackCar& car, Vec3 start, float headingDegrees) {
    Vec3 right = engine::AngleAxis(headingDegrees, engine::kUp) * engine::kRight;
    return glm::dot(car.Position() - start, right);
}
}  // namespace

float ZeroToHundred(TrackCar& car) {
    car.Place({0, 0, 0}, 0, 0, 0);
    Settle(car, 1);
    for (int i = 0; i < Steps(car, 30); ++i) {
        car.Step({.throttle = 1});
        // The step has already run when the speed is read, so reaching the mark at index 0 counts
        // as one step of time, hence i + 1.
        if (car.ForwardSpeed() >= kHundred) return static_cast<float>(i + 1) * car.StepLength();
    }
    // Infinity fails an upper limit in a test, where 0 or -1 would pass as a quick car.
    return std::numeric_limits<float>::infinity();
}

Stop HundredToZero(TrackCar& car) {
    car.Place({0, 0, 0}, 0, kHundred, 0);
    // Half a second at constant speed settles the car before the start point and heading are
    // taken, so the distance covers braking alone.
    for (int i = 0; i < Steps(car, 0.5f); ++i) car.Step({.throttle = HoldSpeed(car, kHundred)});
    Vec3 start = car.Position();
    float heading = car.HeadingDegrees();
    Stop stop{0, 0, 0};
    // Ends just above zero speed, since a braked car may hover around zero without reaching it.
    // The 10 s cap ends the loop for a car that does not stop.
    for (int i = 0; i < Steps(car, 10) && car.ForwardSpeed() > 0.05f; ++i) {
        car.Step({.brake = 1});
        stop.sideways = std::max(stop.sideways, std::fabs(SideOfLine(car, start, heading)));
        stop.headingChange = std::max(stop.headingChange, std::fabs(car.HeadingDegrees() - heading));
    }
    Vec3 travel = car.Position() - start;
    stop.distance = std::hypot(travel.x, travel.z);
    return stop;
}

// Steers round a circle centred 40 m along +x, starting at the origin tangent to it. The target
// speed rises from 10 m/s by 0.25 m/s each second, and the result is the best one-second mean of
// v²/r in g. A car that slides off early keeps the best mean it had reached.
float SteadyCircle(TrackCar& car) {
    constexpr float kRadius = 40;
    const Vec3 centre{kRadius, 0, 0};
    car.Place({0, 0, 0}, 0, 10, 0);
    const drive::SteeringSettings& steering = car.Model().Settings().steering;
    float wheelbase = 2.7f;
    std::deque<float> window;
    float best = 0;
    for (int i = 0; i < Steps(car, 90); ++i) {
        float time = static_cast<float>(i) * car.StepLength();
        float target = 10 + time * 0.25f;
        Vec3 fromCentre = car.Position() - centre;
        fromCentre.y = 0;
        float distance = glm::length(fromCentre);
        // Direction of travel for a circle turning towards +x. At the start fromCentre is (-40, 0,
        // 0), so the tangent is +z, the way Place has pointed the car.
        Vec3 tangent = engine::Normalised(glm::cross(engine::kUp, fromCentre));
        Vec3 forward = car.Rotation() * engine::kForward;
        forward.y = 0;
        forward = engine::Normalised(forward);
        // The y of the cross product is the sine of the angle from nose to tangent, positive when
        // the tangent lies towards the centre side. The clamp keeps rounding just past 1 from
        // making asin return NaN.
        float headingError = std::asin(std::clamp(glm::cross(forward, tangent).y, -1.0f, 1.0f)) * kDegreesPerRadian;
        // The first term is the angle that rolls round the circle without slip, atan(2.7 / 40),
        // about 3.9 degrees. Each metre too far out adds 2.5 degrees of lock, and each degree of
        // heading error adds 1.5.
        float wanted =
            std::atan(wheelbase / kRadius) * kDegreesPerRadian + (distance - kRadius) * 2.5f + headingError * 1.5f;
        float steer = std::clamp(wanted / drive::MaxSteerAngle(steering, car.SpeedKmh()), -1.0f, 1.0f);
        car.Step({.throttle = HoldSpeed(car, target), .steer = steer});
        // More than 3 m off the circle means the car has lost it. The first 10 s are exempt so
        // that it can find the line.
        if (std::fabs(distance - kRadius) > 3 && time > 10) break;
        float speed = glm::length(Vec3(car.Velocity().x, 0, car.Velocity().z));
        // A step more than 1.5 m off the line scores zero and pulls the mean down, so speed gained
        // by running wide does not count as grip. At 20 m/s and 40 m a good step scores 400 / 40 /
        // 9.81, about 1.02 g.
        window.push_back(std::fabs(distance - kRadius) < 1.5f ? speed * speed / distance / kGravity : 0);
        if (static_cast<int>(window.size()) > Steps(car, 1)) window.pop_front();
        float mean = 0;
        for (float g : window) mean += g;
        // A part-filled window would let a few early steps pass for a sustained figure.
        if (static_cast<int>(window.size()) == Steps(car, 1))
            best = std::max(best, mean / static_cast<float>(window.size()));
    }
    return best;
}

float TopSpeed(TrackCar& car) {
    // Starting at 50 m/s spends the 60 s on the last, slow part of the climb. The figure therefore
    // suits cars that top out above 180 km/h.
    car.Place({0, 0, 0}, 0, 180 / 3.6f, 0);
    float fastest = 0;
    for (int i = 0; i < Steps(car, 60); ++i) {
        car.Step({.throttle = 1});
        fastest = std::max(fastest, car.SpeedKmh());
    }
    return fastest;
}

LiftOff LiftOffAt(TrackCar& car, int gear, float rpm) {
    car.Place({0, 0, 0}, 0, 0, 0);
    Settle(car, 1);
    const drive::Powertrain& engine = car.Model().Drive();
    // Both conditions must hold at once, as the revs also pass `rpm` in lower gears. If they are
    // not met in 30 s, the throttle is released in whatever state the car has reached.
    for (int i = 0; i < Steps(car, 30) && !(engine.Gear() == gear && engine.Rpm() >= rpm); ++i)
        car.Step({.throttle = 1});
    LiftOff lift{car.SpeedKmh(), 0, false};
    int released = engine.Gear();
    for (int i = 0; i < Steps(car, 2); ++i) {
        car.Step({});
        // Starts from 0, so a car that only slows after release reports no gain, not a negative
        // one.
        lift.gainKmh = std::max(lift.gainKmh, car.SpeedKmh() - lift.releaseKmh);
        lift.shifted = lift.shifted || engine.Gear() != released;
    }
    return lift;
}

Parked ParkFor10Seconds(TrackCar& car) {
    car.Place({0, 0, 0}, 0, 0, 0);
    Settle(car, 1);
    Vec3 start = car.Position();
    Parked parked{0, 0};
    int steps = Steps(car, 10);
    for (int i = 0; i < steps; ++i) {
        car.Step({});
        Vec3 moved = car.Position() - start;
        // Horizontal movement alone, so the body still sinking on its springs does not count as
        // drift.
        parked.drift = std::max(parked.drift, std::hypot(moved.x, moved.z));
        // Tremble is read in the second half, after any remaining settling. Adding the spin's rim
        // speed to the centre's speed gives an upper bound: 0.01 rad/s adds 0.03 m/s.
        if (i >= steps / 2) {
            float spin = glm::length(car.AngularVelocity()) * 3;  // a corner is some 3 m from the centre
            parked.tremble = std::max(parked.tremble, glm::length(car.Velocity()) + spin);
        }
    }
    return parked;
}

Line HoldLineAt(TrackCar& car, float kmh) {
    float speed = kmh / 3.6f;
    car.Place({0, 0, 0}, 0, speed, 0);
    for (int i = 0; i < Steps(car, 1); ++i) car.Step({.throttle = HoldSpeed(car, speed)});
    Vec3 start = car.Position();
    Line line{0, 0, 0};
    for (int i = 0; i < Steps(car, 8); ++i) {
        float time = static_cast<float>(i) * car.StepLength();
        // A tug of 0.4 lock for about 0.15 s, one second in. What follows shows whether the car
        // straightens itself.
        float nudge = time > 1 && time < 1.15f ? 0.4f : 0;
        car.Step({.throttle = HoldSpeed(car, speed), .steer = nudge});
        line.slip = std::max(line.slip, std::fabs(car.SlipAngleDegrees()));
        // The line is judged before the nudge, because the nudge itself moves the car off it. Slip
        // is tracked through the whole run.
        if (time < 1) line.sideways = std::max(line.sideways, std::fabs(SideOfLine(car, start, 0)));
    }
    line.yawRate = std::fabs(car.YawRate());
    return line;
}

Lock FullLockAt(TrackCar& car, float kmh) {
    car.Place({0, 0, 0}, 0, kmh / 3.6f, 0);
    // Upright starts at 1, the largest y a unit up axis can have, so the running minimum can take
    // the first reading.
    Lock lock{0, 1, 0, 0, 0};
    int window = Steps(car, 0.25f);
    Vec3 before = car.Velocity();
    for (int i = 0; i < Steps(car, 4); ++i) {
        car.Step({.throttle = 0.3f, .steer = 1});
        lock.slip = std::max(lock.slip, std::fabs(car.SlipAngleDegrees()));
        lock.upright = std::min(lock.upright, car.Upright());
        // Lateral acceleration is the velocity change across a whole 0.25 s window, which smooths
        // out single-step spikes. A change of 2 m/s to the side gives 8 m/s², about 0.82 g.
        // `before` then moves on so that windows do not overlap.
        if ((i + 1) % window == 0) {
            Vec3 right = car.Rotation() * engine::kRight;
            float lateral = glm::dot(car.Velocity() - before, right) / (static_cast<float>(window) * car.StepLength());
            lock.lateralG = std::max(lock.lateralG, std::fabs(lateral) / kGravity);
            before = car.Velocity();
        }
    }
    const drive::CarModel& model = car.Model();
    // Wheels 0 and 1 are the front axle, 2 and 3 the rear. Absolute values are averaged so that
    // opposite signs on one axle do not cancel.
    lock.frontSlip =
        (std::fabs(model.Wheel(0).slipAngle) + std::fabs(model.Wheel(1).slipAngle)) / 2 * kDegreesPerRadian;
    lock.rearSlip = (std::fabs(model.Wheel(2).slipAngle) + std::fabs(model.Wheel(3).slipAngle)) / 2 * kDegreesPerRadian;
    return lock;
}

Response SteerStepAt(TrackCar& car, float kmh, float steer) {
    float speed = kmh / 3.6f;
    car.Place({0, 0, 0}, 0, speed, 0);
    std::vector<float> yaw;
    for (int i = 0; i < Steps(car, 3); ++i) {
        car.Step({.throttle = HoldSpeed(car, speed), .steer = steer});
        yaw.push_back(std::fabs(car.YawRate()));
    }
    Response response{0, 0, 0};
    float tail = 0;
    int last = Steps(car, 0.5f);
    // Takes the mean of the last 0.5 s of the 3 s run as the settled rate, so a small ripple does
    // not decide it.
    for (size_t i = yaw.size() - static_cast<size_t>(last); i < yaw.size(); ++i) tail += yaw[i];
    response.settled = tail / static_cast<float>(last);
    float peak = *std::max_element(yaw.begin(), yaw.end());
    // With a settled rate of 0.4 rad/s and a peak of 0.5, the overshoot is 0.25. A car that does
    // not turn would divide by zero, so it reports 0.
    response.overshoot = response.settled > 0 ? peak / response.settled - 1 : 0;
    // Finds the first sample at 90%. One exists, because the tail's largest sample is at least the
    // tail's mean.
    for (size_t i = 0; i < yaw.size(); ++i)
        if (yaw[i] >= 0.9f * response.settled) {
            response.riseTime = static_cast<float>(i + 1) * car.StepLength();
            break;
        }
    return response;
}

Tap KeyTapAt(TrackCar& car, float kmh, float seconds) {
    float speed = kmh / 3.6f;
    car.Place({0, 0, 0}, 0, speed, 0);
    for (int i = 0; i < Steps(car, 0.5f); ++i) car.Step({.throttle = HoldSpeed(car, speed)});
    Vec3 start = car.Position();
    float heading = car.HeadingDegrees();
    for (int i = 0; i < Steps(car, 2); ++i) {
        // The key is down for the first Steps(car, seconds) steps, so a tap of 2 s or more is held
        // to the end of the run.
        float steer = i < Steps(car, seconds) ? 1.0f : 0.0f;
        car.Step({.throttle = HoldSpeed(car, speed), .steer = steer});
    }
    return {std::fabs(car.HeadingDegrees() - heading), std::fabs(SideOfLine(car, start, heading))};
}

float FlooredMidCorner(TrackCar& car, float kmh, float steer) {
    car.Place({0, 0, 0}, 0, kmh / 3.6f, 0);
    // Two seconds at held speed put the car in a steady corner first. Slip from turning in is left
    // out of the peak.
    for (int i = 0; i < Steps(car, 2); ++i) car.Step({.throttle = HoldSpeed(car, kmh / 3.6f), .steer = steer});
    float peak = 0;
    for (int i = 0; i < Steps(car, 3); ++i) {
        car.Step({.throttle = 1, .steer = steer});
        peak = std::max(peak, std::fabs(car.SlipAngleDegrees()));
    }
    return peak;
}

Slide HandbrakeSlide(TrackCar& car) {
    car.Place({0, 0, 0}, 0, 70 / 3.6f, 0);
    float start = car.HeadingDegrees();
    Slide slide{0, 0, 0};
    for (int i = 0; i < Steps(car, 0.45f); ++i) {
        // No throttle is given, so the handbrake and half lock alone start the slide.
        car.Step({.steer = 0.5f, .handbrake = 1});
        slide.peakSlip = std::max(slide.peakSlip, std::fabs(car.SlipAngleDegrees()));
    }
    const drive::SteeringSettings& steering = car.Model().Settings().steering;
    for (int i = 0; i < Steps(car, 3); ++i) {
        // Steer where the car is going, as a driver catching a slide does.
        float steer = std::clamp(car.SlipAngleDegrees() / drive::MaxSteerAngle(steering, car.SpeedKmh()), -1.0f, 1.0f);
        car.Step({.throttle = 0.2f, .steer = steer});
        slide.peakSlip = std::max(slide.peakSlip, std::fabs(car.SlipAngleDegrees()));
    }
    slide.caughtSlip = std::fabs(car.SlipAngleDegrees());
    float turned = car.HeadingDegrees() - start;
    // Folds the turn into half a circle either way, so a reading of 350 degrees counts as 10. A
    // spin past 180 reads smaller again: 200 gives 160.
    slide.turned = std::fabs(std::remainder(turned, 360.0f));
    return slide;
}

Landing DropFrom(TrackCar& car, float metres) {
    car.Place({0, 0, 0}, 0, 0, metres);
    int touched = -1, stillSince = -1;
    for (int i = 0; i < Steps(car, 6); ++i) {
        car.Step({});
        if (touched < 0 && car.Model().Grounded()) touched = i;
        // Stillness counts from touchdown on, since a car just let go is also nearly motionless.
        if (touched < 0) continue;
        bool still = std::fabs(car.Velocity().y) < 0.05f && glm::length(car.AngularVelocity()) < 0.05f;
        // Motion clears the mark, so a brief pause at the top of a bounce does not count. The mark
        // left at the end begins the final unbroken rest.
        if (!still) stillSince = -1;
        if (still && stillSince < 0) stillSince = i;
    }
    // Touching at step 100 and still from step 150 gives 0.5 s at a 0.01 s step. Infinity covers
    // both a car that did not land and one still moving at the end.
    float settle = touched < 0 || stillSince < 0 ? std::numeric_limits<float>::infinity()
                                                 : static_cast<float>(stillSince - touched) * car.StepLength();
    return {settle, car.Upright()};
}

}  // namespace drive_test
