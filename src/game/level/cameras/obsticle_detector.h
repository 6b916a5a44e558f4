#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace drive {
class FollowCamera;
}

namespace CameraRig {

/// Where the chase camera wants to be on a slope: higher and looking down more the steeper the car points.
struct SlopeGoal {
    float height = 0;  ///< m
    float pitch = 0;   ///< degrees
};
/// `slope` is the unsigned angle in degrees between the car's nose and the horizontal.
SlopeGoal SlopeGoalFor(float slope, float baseHeight, float basePitch, float heightPerDegree);
/// The unsigned angle in degrees between `forward` and its horizontal projection.
float SlopeDegrees(engine::Vec3 forward);
/// The follow distance that keeps a camera sphere in front of an obstacle `hitDistance` m from the car.
float ObstacleDistance(float hitDistance, float sphereRadius, float minDistance, float maxDistance);

/// Keeps the chase camera out of walls and adapts it to slopes. It sits with the chase camera, whose forward axis
/// looks from the camera to the car; each late frame it sweeps a sphere level from above the car back towards the
/// camera and eases the follow distance to just in front of what it meets (rising as it comes in, to look over the
/// car), and back out when the way is clear. The chase camera itself never draws from inside an obstacle (its own
/// sweep); this makes the approach smooth.
class ObsticleDetector : public engine::Component {
public:
    static constexpr float kSlopeThreshold = 5;     ///< degrees below which the camera ignores a slope
    static constexpr float kPitchPerDegree = 0.5f;  ///< degrees of extra pitch per degree of slope
    /// Degrees the camera swings up over the car for each metre an obstacle pulls it in, so that it looks down on
    /// the car instead of into the back of its seats; at most `kMostRise`.
    static constexpr float kRisePerMetre = 9;
    static constexpr float kMostRise = 40;

    float ScaleSpeed = 1;   ///< easing rate per unscaled second
    float minDistance = 2;  ///< m
    float maxDistance = 5;  ///< m: the view's own distance, also the sweep's length
    engine::Ref<drive::FollowCamera> vehicleCamera;
    float _sphereRadius = 1;  ///< m
    engine::LayerMask layerMask = engine::Physics::kAllLayers;
    bool _useAngleControl = true;
    float heightKoef = 0.1f;  ///< m of extra height per degree of slope
    engine::Ref<engine::Transform> target;
    float currentDistance = 0;
    float _startHeaight = 1.2f;
    float _startPitch = 0;
    bool _startValUpdated = false;
    bool hitSomething = false;  ///< the last sweep met an obstacle

    /// The current view's own distance and height (a view change, a car change).
    void SetBase(float distance, float height);

private:
    void OnStart() override;
    void OnLateFrame() override;

    void AdaptToSlope(float easing, float rise);
};

}  // namespace CameraRig
