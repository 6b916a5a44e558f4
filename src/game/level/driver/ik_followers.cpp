/*
 * Poses a part at each late frame from the local transform of the part it follows. OnCreate stores
 * the starting positions, and Follow measures travel from them rather than from the last frame, so
 * errors do not add up. Without a target, Follow leaves the part as it is.
 */
#include "game/level/driver/ik_followers.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"

namespace {

constexpr float kHalfTurn = 180;    ///< degrees
constexpr float kFullTurn = 360;    ///< degrees
constexpr float kQuarterTurn = 90;  ///< degrees

/// `part` of `whole`, or none for a whole of 0: a part set up without its travel stays at rest.
float Share(float part, float whole) { return whole != 0 ? part / whole : 0; }

// Keeps a wrong axis number from indexing outside the vector: 5 acts as 2.
int Axis(int axis) { return std::clamp(axis, 0, 2); }

}  // namespace

void ikAngle::OnCreate() {
    if (engine::Transform* followed = target.Get()) initPos = followed->LocalPosition();
    initPosSelf = Place().LocalPosition();
}

void ikAngle::Follow() {
    engine::Transform* followed = target.Get();
    if (!followed) return;
    engine::Transform& self = Place();
    if (copyPos) {
        // Copied in world space, so the two may have different parents; the other modes are
        // skipped.
        self.SetPosition(followed->Position());
        return;
    }
    engine::Vec3 moved = followed->LocalPosition() - initPos;
    // A rise of 0.05 over a travel of 0.2 gives 0.25. It is not clamped, so travel beyond the
    // maximum carries on in proportion.
    float rise = Share(moved.y, maxPosAxis);
    if (usePos) {
        float forward = doublePos ? maxDoublePos * Share(followed->LocalEulerAngles().z, maxDoubleAngle) : 0;
        self.SetLocalPosition({initPosSelf.x, initPosSelf.y + maxPosAxisSelf * rise, initPosSelf.z + forward});
    } else {
        engine::Vec3 euler = self.LocalEulerAngles();
        euler[Axis(axisAngle)] = maxAngleAxis * Share(moved[Axis(axisTarget)], maxPosAxis);
        self.SetLocalEulerAngles(euler);
    }
    if (useScale) {
        engine::Vec3 scale = self.LocalScale();
        // Counted from a height of 1, not from the present scale: a share of 0.25 with maxScale
        // 0.4 gives 0.9, and a fall stretches it.
        scale.y = 1 - maxScale * rise;
        self.SetLocalScale(scale);
    }
}

void ikScaleAngle::OnCreate() {
    if (engine::Transform* followed = target.Get()) initPos = followed->LocalPosition();
}

void ikScaleAngle::Follow() {
    engine::Transform* followed = target.Get();
    if (!followed) return;
    engine::Transform& self = Place();
    angle = followed->LocalEulerAngles().y;
    // 350 degrees becomes -10, so a small turn back does not count as almost a full one.
    if (angle > kHalfTurn) angle -= kFullTurn;
    float rise = followed->LocalPosition().y - initPos.y;
    engine::Vec3 scale = self.LocalScale();
    // The yaw keeps its sign, so a negative one widens the part, while rise and fall both widen
    // it.
    scale.x = 1 - scaleMax * Share(angle, maxAngle) + scalemax2 * Share(std::abs(rise), maxYpos);
    self.SetLocalScale(scale);
    engine::Transform* towards = target2.Get();
    if (!towards) return;
    // Has to come first: the angles kept below are read back from the rotation this sets.
    self.LookAt(towards->Position());
    engine::Vec3 look = self.LocalEulerAngles();
    if (useX)
        self.SetLocalEulerAngles({look.x, 0, 0});
    else
        self.SetLocalEulerAngles({0, look.y + (invert ? -kQuarterTurn : kQuarterTurn), useY ? 0 : look.z});
}
