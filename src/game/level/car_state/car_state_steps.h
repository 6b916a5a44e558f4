#pragma once

// The arithmetic of the live car state, one step at a time, over plain numbers: the components call these each frame
// and the tests call them with chosen times.

#include "engine/math/vector.h"

namespace carState {

/// A critically damped approach to `target` taking about `smoothTime` seconds, with no speed limit; `velocity` is
/// the caller's state between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// One pop-up lamp: its angle (degrees) after a frame of turning towards `openAngle` (open) or 0 (closed) at
/// `speed` degrees a second. `raisesUp` lamps open by a positive turn, the others by a negative one.
float PopUpLampAngle(float angle, bool open, bool raisesUp, float openAngle, float speed, float deltaTime);

inline constexpr float kGlowSpeed = 3;        ///< per second, before the axle's factor
inline constexpr float kUnGlowSpeed = 0.2f;   ///< per second
inline constexpr float kFrontGlowFactor = 2;  ///< front discs do most of the braking and heat up sooner
inline constexpr float kRearGlowFactor = 0.5f;
/// A disc's glow 0..1 after a frame of braking hard (`heating`) or cooling.
float DiscGlow(float glow, bool heating, bool front, float deltaTime);
/// The disc's emission for a glow: red grows first, green and blue (white heat) only above half glow, and below it
/// keep `previous`'s.
engine::Vec4 DiscGlowColour(float glow, engine::Vec4 previous);

inline constexpr float kDirtPerStep = 0.00003f;      ///< gathered per 0.002 s of skidding on dirt
inline constexpr float kDirtReferenceStep = 0.002f;  ///< seconds
float DirtAfterSkid(float dirt, float physicsStep);

inline constexpr float kNeonRate = 80;  ///< intensity per second
inline constexpr float kNeonFull = 100;
float NeonIntensity(float intensity, bool drifting, float deltaTime);

/// What the wet weather puts on the car's materials.
struct Wetness {
    float windscreen = 0, bodyGlass = 0, paint = 0, glassHighlight = 1;
};
/// `carWet` is the weather's wetness of the car (0 in a tunnel); `driverView` the camera inside the car; `freeCamera`
/// a drone flying, which looks from outside whatever the camera controller says; the glass terms count only for a
/// pane with a reflection (`...Specular` above 0).
Wetness WetnessOf(float carWet, bool driverView, bool freeCamera, float windscreenSpecular, float bodyGlassSpecular);

}  // namespace carState
