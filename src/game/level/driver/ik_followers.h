#pragma once

// Parts of a car that follow another part's travel without physics of their own: a suspension link that swings as
// its wheel rises, a lever that slides with another, a strut that stretches and turns between two points. They are
// posed after every frame, once what they follow has moved.

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// Turns (or moves) with how far `target` has moved from where it was at creation: one of its own angles is driven
/// by one of the target's offsets, or with `usePos` its own height follows the target's, and with `useScale` it
/// squashes as the target rises. With `copyPos` it only stands where the target stands.
class ikAngle : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    int axisAngle = 0;         ///< which own angle is driven: 0 x, 1 y, 2 z
    int axisTarget = 0;        ///< which offset of the target drives it: 0 x, 1 y, 2 z
    float maxPosAxis = 1;      ///< m of the target's travel ...
    float maxAngleAxis = 0;    ///< ... that turns this far (degrees)
    float maxPosAxisSelf = 0;  ///< ... or with `usePos` moves this up (m)
    bool usePos = false;
    bool doublePos = false;    ///< with `usePos`, also slide forward with the target's roll
    float maxDoublePos = 0;    ///< m forward ...
    float maxDoubleAngle = 1;  ///< ... at this roll of the target (degrees)
    bool useScale = false;
    float maxScale = 0;  ///< the height lost over `maxPosAxis` of rise
    bool copyPos = false;

    engine::Vec3 initPos{0};      ///< the target's local position at creation
    engine::Vec3 initPosSelf{0};  ///< this one's

    /// Poses it now; the late-frame step does this every frame.
    void Follow();

private:
    void OnCreate() override;
    void OnLateFrame() override { Follow(); }
};

/// A strut between two points: it turns to look at `target2`, keeping only its yaw (or only its pitch with `useX`),
/// and stretches across (its x scale) as `target` turns and rises away from where it was at creation.
class ikScaleAngle : public engine::Component {
public:
    engine::Ref<engine::Transform> target, target2;
    float scaleMax = 0;   ///< the width lost at `maxAngle` of the target's yaw
    float maxAngle = 1;   ///< degrees
    float scalemax2 = 0;  ///< the width gained at `maxYpos` of the target's rise or fall
    float maxYpos = 1;    ///< m
    bool invert = false;  ///< turned the other way about the look (-90 degrees, not +90)
    bool useX = false;    ///< keep only the look's pitch
    bool useY = false;    ///< drop the look's roll

    float angle = 0;          ///< the target's yaw now, -180..180
    engine::Vec3 initPos{0};  ///< the target's local position at creation

    /// Poses it now; the late-frame step does this every frame.
    void Follow();

private:
    void OnCreate() override;
    void OnLateFrame() override { Follow(); }
};
