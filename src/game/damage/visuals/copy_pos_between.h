#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarWheel;
}
namespace engine {
class Transform;
}

/// An axle beam stretched between two points, the drawn wheels at its ends: every frame it sits midway between them,
/// tilts as one wheel rides higher than the other, and, with `replaceWheelCamber`, stands the two wheels square to
/// itself, leaning them by the camber the player set for them on top. A wheel knocked off its mount by a crash stops
/// the wheels following it, and one knocked further, loose, freezes the beam where it was.
class copyPosBetween : public engine::Component {
public:
    engine::Ref<engine::Transform> p1, p2;  ///< the beam's ends; p1 the left one when the beam lies across the car
    bool replaceWheelCamber = false;        ///< the two wheels lean with the beam
    /// The car's wheels at the ends, p1's first, whose mounts tell whether a crash has knocked them loose.
    std::vector<engine::Ref<drive::CarWheel>> wheels;
    bool scaleMultiplier = false;  ///< the beam stretches as its ends move apart
    bool scaeleOnly = false;       ///< it only stretches, along its own y, and keeps its place and pose
    engine::Ref<engine::Transform> beam;
    bool xAxis = false;   ///< the beam lies along the car, tilting about the car's right axis
    bool invert = false;  ///< a beam along the car modelled facing backwards

    /// Degrees the beam tilts now; the two wheels' camber follows it.
    float angle = 0;

    /// The angle in degrees between the beam's span and the car's axis it lies along, negative when the first end
    /// is the higher one; 0 for a span or axis of no length.
    static float Tilt(engine::Vec3 span, engine::Vec3 axis, bool firstHigher);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    /// Whether the wheels let the beam move this frame; it also switches camber copying off for wheels knocked
    /// slightly off their mounts.
    bool WheelsInPlace();
    void Pose(engine::Transform& first, engine::Transform& second, engine::Transform& drawn);
    void Stretch(engine::Transform& first, engine::Transform& second, engine::Transform& drawn) const;
    /// Gives wheel `index` its own camber plus `tilt` degrees; a camber written to it from outside since the last
    /// call (a saved set-up) becomes its own.
    void Lean(size_t index, float tilt);

    bool initalReplaceWheelCamber = false;
    engine::Ref<engine::Transform> carTransform;
    engine::Vec3 defScale{1};
    float defDist = 0;                       ///< metres between the ends at rest
    engine::Vec3 v1{0}, v2{0};               ///< where the two wheels' mounts rest, level with the car
    std::array<float, 2> ownCamber{0, 0};    ///< degrees each wheel leans of itself, the beam's tilt apart
    std::array<float, 2> written{NAN, NAN};  ///< degrees last given to each wheel; none yet
};
