/*
 * Stateless flight arithmetic: one function eases in climbing strength, one fades climb input near
 * the ceiling, and one corrects velocity, pulling down only once the ceiling is passed.
 */
#include "game/special/flying/flight_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/math/numbers.h"

namespace flight {

namespace {
constexpr float kLeastSoftZone = 0.01f;    ///< m
constexpr float kLeastHorizontal = 0.01f;  ///< m/s of horizontal speed below which the heading is left alone
}  // namespace

float ClimbStrength(float seconds, float ramp, float start) {
    if (ramp <= 0) return 1;
    const float x = std::clamp(seconds / ramp, 0.0f, 1.0f);
    // Smoothstep, level at both ends: halfway through the ramp a start of 0.2 gives 0.6.
    return start + (1 - start) * x * x * (3 - 2 * x);
}

float VerticalInput(float throttle, float brake, float margin, float softZone) {
    float v = throttle - brake;
    // Above the ceiling the negative margin clamps to 0; the zone's floor prevents division by
    // zero.
    if (v > 0) v *= std::clamp(margin / std::max(softZone, kLeastSoftZone), 0.0f, 1.0f);
    return v;
}

engine::Vec3 FlightVelocity(engine::Vec3 velocity, engine::Vec3 forward, float margin, float softZone,
                            float maxVertical, float returnAcceleration, float alignSpeed, float dt) {
    float y = std::clamp(velocity.y, -maxVertical, maxVertical);
    if (margin < 0) {
        // Both target sink speed and pull grow with the overshoot: 5 m over a 10 m zone gives half
        // of each.
        const float k = std::clamp(-margin / std::max(softZone, kLeastSoftZone), 0.0f, 1.0f);
        y = engine::MoveTowards(y, -maxVertical * k, returnAcceleration * k * dt);
    }
    engine::Vec2 horizontal{velocity.x, velocity.z};
    const float h = glm::length(horizontal);
    if (h >= kLeastHorizontal) {
        const engine::Vec2 wanted = engine::Vec2(forward.x, forward.z) * h;
        // The clamp stops a long step from swinging past the wanted heading.
        horizontal += (wanted - horizontal) * std::clamp(alignSpeed * dt, 0.0f, 1.0f);
    }
    return {horizontal.x, y, horizontal.y};
}

}  // namespace flight
