#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// The game's clocks. Scaled time drives game logic, timers and physics; unscaled time drives the UI and real waits.
/// Inside a physics step or contact callback `Delta` reads as the physics step.
namespace Time {
float Delta();
float UnscaledDelta();
/// Scaled seconds since start; during a physics step or timer, the time that step or timer is due.
double Now();
double Unscaled();
float Scale();
/// Clamped to 0..100; 0 stops physics, timers and scaled waits, not frames.
void SetScale(float scale);
float PhysicsStep();
/// Whole physics steps of the current length in `seconds`, rounded, and at least 1 (a cadence in steps for a wait
/// given in seconds).
int PhysicsStepsIn(float seconds);
/// 0.0005..0.1 s; takes effect from the next step.
void SetPhysicsStep(float seconds);
double PhysicsTime();
int64_t FrameCount();
int64_t PhysicsStepCount();
bool InPhysicsStep();
}  // namespace Time

/// The wall clock, which tests may set.
namespace Clock {
using TimePoint = std::chrono::system_clock::time_point;
TimePoint Now();
/// From now on the wall clock reads `now` and advances with unscaled time.
void Set(TimePoint now);
void UseSystem();
}  // namespace Clock

/// The decimal a float was written as, in double precision: 0.002f gives 0.002, not 0.0020000000949949.
/// Timers and physics steps both count in these, so that a 0.002 s timer and a 0.002 s step stay in step.
double ExactSeconds(float seconds);

/// What the runtime writes into the clocks; engine-internal.
struct TimeState {
    float delta = 0, unscaledDelta = 0;
    double now = 0, unscaled = 0;
    float scale = 1;
    float physicsStep = 0.02f;
    double physicsTime = 0;
    int64_t frameCount = 0, physicsStepCount = 0;
    bool inPhysics = false;
};
TimeState& TimeStateForRuntime();

}  // namespace engine
