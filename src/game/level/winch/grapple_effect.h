#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/single.h"
#include "game/level/winch/rope_curve.h"

namespace engine {
class LineRenderer;
class Object;
class Transform;
}  // namespace engine
namespace engine {
struct RaycastHit;
}

/// The first thing a hook ray meets that is not part of the player's car, within `reach` metres.
bool HookRay(engine::Vec3 origin, engine::Vec3 direction, float reach, engine::LayerMask mask, engine::RaycastHit& hit);

/// The winch rope: a line from the player's car to the point it hooked, that shoots out with a travelling spiral
/// wave, noise and sag, and settles taut. Its object rides on the car's tow point, so a car change keeps it.
class GrappleEffect : public engine::Single<GrappleEffect> {
public:
    float Speed = 3;               ///< growth rate of the animation clock
    float SpiralSpeed = 4;         ///< how much faster the wave travels than the clock
    float DistanceSpeed = 2;       ///< the line reaches the hook when clock × this is 1
    float Gravity = 0.5f;          ///< m of sag at full envelope
    int Segments = 100;            ///< points of the line
    engine::Vec2 Magnitude{1, 1};  ///< m: wave amplitude sideways (x) and upward (y)
    float Frequency = 0.5f;        ///< wave cycles per metre
    float HorizontalOffset = 0.25f;
    float Strength = 0.5f;  ///< m of noise
    float Scale = 0.25f;    ///< noise scale along the line
    RopeCurve Curve;        ///< the wave's shape over its phase
    RopeCurve MagnitudeOverTime, MagnitudeOverDistance;
    RopeCurve GravityOverDistance, GravityOverTime;
    engine::Vec3 grapplePoint{0};  ///< where the line ends
    engine::Ref<engine::LineRenderer> lineRenderer;
    /// Raised with the hook point when the hook holds: the winch button starts pulling on it.
    engine::Event<engine::Vec3> OnHooked;
    engine::Ref<engine::Object> joint;  ///< placed at the hook while it holds
    engine::LayerMask mask = engine::Physics::kAllLayers;
    engine::Vec3 point{0};  ///< the last hook point
    /// m in the car's frame: where the rope leaves it, at the front.
    engine::Vec3 towPoint{0, 0.45f, 2.2f};
    float hookReach = 500;  ///< m

    /// Casts along the origin's forward and hooks what it meets; the line shows only on a hit.
    void DoGrapple();
    void DoGrapple(engine::Vec3 hook);
    void StopGrapple();
    /// Moves the line's end without restarting the animation.
    void SetGrapplePoint(engine::Vec3 hook) { grapplePoint = hook; }
    bool Shown() const;
    float Clock() const { return scaledTimeOffset; }

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void FollowCar();
    void DrawRope();

    float scaledTimeOffset = 0, spiralTimeOffset = 0, lastGrappleTime = 0;
};
