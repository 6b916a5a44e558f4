#pragma once

// Objects that copy another's pose after every frame: a light riding with the player's car, a gauge needle turning
// with a wheel, a strut tilting with its suspension.

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// Follows the player's car: its position every frame, or after every frame with `lateUpdate` (and then its
/// rotation too with `copyRot`). It re-binds when the car changes.
class copyPos : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    bool lateUpdate = false;
    bool ignore = false;    ///< skip the per-frame copy
    bool noParent = false;  ///< leave its parent at start, to follow in world space
    bool copyRot = false;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    engine::Transform* Target();
};

/// Local Euler angles copied from `tr`'s.
class copyRotation : public engine::Component {
public:
    engine::Ref<engine::Transform> tr;

private:
    void OnLateFrame() override;
};

/// Local Euler z copied from `tr`'s; x and y kept.
class copyRotationZ : public engine::Component {
public:
    engine::Ref<engine::Transform> tr;

private:
    void OnLateFrame() override;
};

/// Pitches by how far `target` has risen from where it started: `maxAngle` degrees at `maxY` metres, no further.
class angleXPos : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vec3 initPos{0};    ///< the target's local position at creation
    engine::Vec3 offsetPos{0};  ///< how far it has moved since
    float maxY = 0.1f;          ///< metres
    float offsetY = 0;          ///< metres, clamped to ±`maxY`
    float maxAngle = 20;        ///< degrees

private:
    void OnCreate() override;
    void OnLateFrame() override;
};

/// The pitch for a rise of `rise` metres, limited to `maxRise`: the free function `angleXPos` applies.
float PitchForRise(float rise, float maxRise, float maxAngle);
