#pragma once

#include "engine/math/vector.h"

/// The arithmetic of a seated figure swaying with the car: the lean it is pushed towards, how a hard crash holds it
/// and lets go, and how far a chest may bend. Free of components, so that tests reach it directly.
namespace driver {

inline constexpr float kLeanPerVelocityChange = 50;  ///< degrees of lean target per m/s of change in a reference step
inline constexpr float kReferenceStep = 0.02f;       ///< seconds: the step that change is measured over
inline constexpr float kForwardLeanLimit = -40;      ///< degrees: thrown forward against the belt
inline constexpr float kBackLeanLimit = 20;          ///< degrees: pressed back into the seat
inline constexpr float kSideLeanLimit = 15;          ///< degrees either way
inline constexpr float kHardCrashLean = -40;         ///< degrees: the lean target while a hard crash holds
inline constexpr float kHardCrashHold = 0.2f;        ///< seconds at the crash lean
inline constexpr float kRecoveryTime = 0.8f;         ///< seconds of slow return after it
inline constexpr float kLeanSmoothing = 0.05f;       ///< seconds
inline constexpr float kRecoverySmoothing = 0.4f;    ///< seconds

/// The lean target from the body's velocity in the figure's own axes now and one physics step of `stepSeconds`
/// before: x leans forward and back with the change along z, y sideways with the change along x. The change is
/// taken over the reference step, so that the sway is the same whatever step the physics runs at; at a slower game
/// speed the same change means a harder push, so it is divided by the time scale (a stopped clock gives none).
engine::Vec2 LeanTarget(engine::Vec3 localVelocity, engine::Vec3 previousLocalVelocity, float timeScale,
                        float stepSeconds = kReferenceStep);

/// The lean as far as a belted body goes.
engine::Vec2 ClampedLean(engine::Vec2 lean);

/// The chest's Euler angles (degrees) for a lean, its z (a figure's authored twist) kept.
engine::Vec3 ChestEuler(engine::Vec2 lean, float twist);

/// A hard crash: a short hold at the crash lean, then a slow return.
struct CrashPhase {
    bool hardCrash = false;
    bool afterHardCrash = false;
    float waited = 0;  ///< seconds in the current phase

    void Start();
    /// Moves the phase on by a frame of `seconds`.
    void Advance(float seconds);
    float Smoothing() const { return afterHardCrash ? kRecoverySmoothing : kLeanSmoothing; }
};

/// Where the right hand goes: from the wheel towards the handbrake lever as the pull rises; any pull at all takes
/// the whole hand there at once, as the driver grabs the lever before pulling.
float HandbrakeReach(float handbrakeInput);

}  // namespace driver
