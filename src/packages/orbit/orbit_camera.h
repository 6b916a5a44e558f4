#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace orbit {

/// Circles its object round `target` at `distance`, always looking at it: drags of a look pad turn it round and
/// tilt it, a zoom control sets the distance, and both are followed smoothly rather than at once.
class OrbitCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float distance = 5;        ///< metres from the target it moves towards
    float inputSmoothing = 7;  ///< per second: how quickly the view follows the turns asked for; higher is snappier
    float zoomSmoothing = 6;   ///< per second, the same for the distance
    float minPitch = -5;       ///< degrees: lowest tilt, looking up from just below the target's height
    float maxPitch = 80;       ///< degrees: highest tilt, looking down from above
    engine::Vec3 offset{0};    ///< metres above and beside the target's origin that it looks at

    /// Turns it by `degrees`: x round the target (positive to the right), y tilted (positive looks from higher).
    void Look(engine::Vec2 degrees);
    /// Turns it smoothly to these angles (degrees), the short way round.
    void TurnTo(float yaw, float pitch);
    /// Puts it at these angles and the current distance at once, with nothing left to follow.
    void Place(float yaw, float pitch);
    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    float ShownDistance() const { return shownDistance_; }
    /// Moves it one step of `seconds` towards what was asked for, and aims it.
    void Follow(float seconds);

private:
    void OnLateFrame() override;
    void Aim();

    float yaw_ = 0, pitch_ = 15;
    float wantedYaw_ = 0, wantedPitch_ = 15;
    float shownDistance_ = -1;  ///< below 0 until the first step, which starts at `distance`
};

/// How far a step of `seconds` moves a value that follows at `rate` per second towards its target (0..1).
float FollowShare(float rate, float seconds);

}  // namespace orbit
