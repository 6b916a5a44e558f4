/*
 * Advances the car's visual effects by one time step and turns their levels into colours and
 * wetness values. The functions keep no state: the caller passes in the last value, stores the
 * result and passes it back on the next step. Rates are scaled by the step's length, and the
 * stepped levels stop exactly at their limits.
 */
#include "game/level/car_state/car_state_steps.h"

#include <algorithm>
#include <cmath>

namespace carState {

namespace {
// Keeps the division by the smoothing time finite when a caller passes zero.
constexpr float kMinSmoothTime = 0.0001f;        ///< seconds
constexpr float kWindscreenWetDivisor = 1.428f;  ///< the windscreen shows rain a little lighter than the body
constexpr float kBodyGlassWetShare = 0.5f;
constexpr float kDriverViewWindscreen = 2;     ///< seen from inside, rain on the windscreen stands out
constexpr float kDriverViewBodyGlass = 0.01f;  ///< and the side windows hardly show it
constexpr float kWetHighlightFloor = 0.6f;     ///< of the glass's highlight left in the heaviest rain
}  // namespace

// Moves as a critically damped spring; `velocity` carries over between calls, so each smoothed
// value needs its own.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring diverge.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

// `openAngle` must be negative when `raisesUp` is false, or a lamp at 0 already counts as open.
// With 40 degrees, 175 per second and a 0.02 s step, 38 would become 41.5 and is held at 40.
float PopUpLampAngle(float angle, bool open, bool raisesUp, float openAngle, float speed, float deltaTime) {
    float sign = raisesUp ? 1.0f : -1.0f;
    float step = sign * speed * deltaTime;
    if (open) {
        bool short_ = raisesUp ? angle < openAngle : angle > openAngle;
        if (!short_) return openAngle;
        angle += step;
        return (raisesUp ? angle >= openAngle : angle <= openAngle) ? openAngle : angle;
    }
    bool out = raisesUp ? angle > 0 : angle < 0;
    if (!out) return 0;
    angle -= step;
    return (raisesUp ? angle <= 0 : angle >= 0) ? 0 : angle;
}

float DiscGlow(float glow, bool heating, bool front, float deltaTime) {
    if (heating) {
        glow += deltaTime * kGlowSpeed * (front ? kFrontGlowFactor : kRearGlowFactor);
        return glow >= 1 ? 1 : glow;
    }
    if (glow > 0) glow -= deltaTime * kUnGlowSpeed;
    return glow <= 0 ? 0 : glow;
}

// Red rises first, and green and blue join from half glow: 0.75 gives 1.5, 0.5, 0.5. Below half
// they keep their previous values.
engine::Vec4 DiscGlowColour(float glow, engine::Vec4 previous) {
    engine::Vec4 colour = previous;
    colour.x = 2 * glow;
    if (glow >= 0.5f) colour.y = colour.z = 1 - 2 * (1 - glow);
    colour.w = 1;
    return colour;
}

// Scaling by the reference step keeps the dirt gained per second independent of the physics rate.
float DirtAfterSkid(float dirt, float physicsStep) {
    return std::min(1.0f, dirt + physicsStep / kDirtReferenceStep * kDirtPerStep);
}

float NeonIntensity(float intensity, bool drifting, float deltaTime) {
    if (drifting) {
        intensity += kNeonRate * deltaTime;
        return intensity >= kNeonFull ? kNeonFull : intensity;
    }
    if (intensity > 0) intensity -= kNeonRate * deltaTime;
    return intensity <= 0 ? 0 : intensity;
}

Wetness WetnessOf(float carWet, bool driverView, bool freeCamera, float windscreenSpecular, float bodyGlassSpecular) {
    bool inside = driverView && !freeCamera;
    Wetness wet;
    float windscreenK = inside ? kDriverViewWindscreen : 1;
    float bodyGlassK = inside ? kDriverViewBodyGlass : 1;
    // A specular of zero or less switches the rain off for that glass; its size has no other
    // effect.
    wet.windscreen = (windscreenSpecular > 0 ? 1.0f : 0.0f) * windscreenK * carWet / kWindscreenWetDivisor;
    wet.bodyGlass = (bodyGlassSpecular > 0 ? 1.0f : 0.0f) * bodyGlassK * carWet * kBodyGlassWetShare;
    wet.paint = carWet;
    // Outside the driver's view the highlight fades as wetness grows: 0.5 leaves 0.8, and 1 leaves
    // 0.6.
    if (driverView)
        wet.glassHighlight = 0;
    else
        wet.glassHighlight = carWet > 0 ? kWetHighlightFloor + (1 - kWetHighlightFloor) * (1 - carWet) : 1;
    return wet;
}

}  // namespace carState
