/*
 * Turns a change in local velocity into a lean, limits it and makes chest angles of it, and times
 * the hold and recovery of a hard crash. The lean functions keep no state, while CrashPhase counts
 * time from Start through repeated calls to Advance.
 */
#include "game/level/driver/driver_lean.h"

#include <algorithm>

namespace driver {

engine::Vec2 LeanTarget(engine::Vec3 localVelocity, engine::Vec3 previousLocalVelocity, float timeScale,
                        float stepSeconds) {
    // Written as negated tests so that a NaN scale or step also ends here.
    if (!(timeScale > 0) || !(stepSeconds > 0)) return engine::Vec2(0);
    // A change of 0.1 m/s over 0.01 s counts as 0.2, giving 10 degrees at time scale 1.
    engine::Vec3 change = (localVelocity - previousLocalVelocity) * (kReferenceStep / stepSeconds);
    return engine::Vec2(change.z, change.x) * (kLeanPerVelocityChange / timeScale);
}

engine::Vec2 ClampedLean(engine::Vec2 lean) {
    // A NaN from a broken velocity reads as upright rather than spreading into the pose.
    if (!(lean.x == lean.x)) lean.x = 0;
    if (!(lean.y == lean.y)) lean.y = 0;
    return {std::clamp(lean.x, kForwardLeanLimit, kBackLeanLimit), std::clamp(lean.y, -kSideLeanLimit, kSideLeanLimit)};
}

engine::Vec3 ChestEuler(engine::Vec2 lean, float twist) {
    engine::Vec2 held = ClampedLean(lean);
    return {-held.x, -held.y, twist};
}

void CrashPhase::Start() {
    hardCrash = true;
    afterHardCrash = false;
    waited = 0;
}

void CrashPhase::Advance(float seconds) {
    if (!hardCrash && !afterHardCrash) return;
    waited += seconds;
    if (hardCrash && waited >= kHardCrashHold) {
        hardCrash = false;
        afterHardCrash = true;
        // Time past the hold is dropped, so even a very long frame is followed by the full
        // recovery.
        waited = 0;
    } else if (afterHardCrash && waited >= kRecoveryTime) {
        afterHardCrash = false;
        waited = 0;
    }
}

float HandbrakeReach(float handbrakeInput) { return handbrakeInput > 0 ? 1 : std::clamp(handbrakeInput, 0.0f, 1.0f); }

}  // namespace driver
