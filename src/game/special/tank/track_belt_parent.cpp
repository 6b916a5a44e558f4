/*
 * Turns the rotation of one reference wheel per side into belt travel, kept as a fraction of one
 * belt piece, and answers where anchor wheels and the line along them are. `OnStart` has to find
 * both wheels and usable sizes first, since it sets the degrees per piece, the first angles and
 * the anchor start positions that later calls measure from. `OnFrame` then adds each wheel's turn
 * to `Rate_L` and `Rate_R`. The two queries change no state and work in the root's local space.
 */
#include "game/special/tank/track_belt_parent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/special/angles.h"
#include "packages/drive/car_wheel.h"

using engine::Vec3;

namespace tank {

float Along(Vec3 v, LocalAxis axis) { return axis == LocalAxis::X ? v.x : axis == LocalAxis::Y ? v.y : v.z; }

void SetAlong(Vec3& v, LocalAxis axis, float value) {
    (axis == LocalAxis::X ? v.x : axis == LocalAxis::Y ? v.y : v.z) = value;
}

}  // namespace tank

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kLeastSize = 0.0001f;
bool Usable(float value) { return std::isfinite(value) && value > kLeastSize; }
}  // namespace

float tank::TurnAbout(engine::Quat rotation, RotationAxis axis) {
    const Vec3 along = axis == RotationAxis::X   ? engine::kRight
                       : axis == RotationAxis::Y ? engine::kUp
                                                 : engine::kForward;
    // Keeps just the part of the rotation about the axis, so steering or tilt about another axis
    // is largely left out. A quaternion and its negative give angles 360 degrees apart, which the
    // wrap removes.
    const float twist = glm::dot(Vec3(rotation.x, rotation.y, rotation.z), along);
    return special::WrapDegrees(glm::degrees(2 * std::atan2(twist, rotation.w)));
}

// An assigned wheel is kept. Otherwise it is looked up by path from this object's parent, and
// false tells `OnStart` to give up.
bool TrackBeltParent::FindReference(engine::Ref<engine::Transform>& wheel, const std::string& parent,
                                    const std::string& name) {
    if (wheel) return true;
    engine::Object* above = Owner().Parent();
    if (above)
        if (engine::Object* found = above->Find(parent + "/" + name)) wheel = found;
    return static_cast<bool>(wheel);
}

// Tries the wheel component, then the largest half extent of the first mesh found, then the manual
// value. A mesh of 1 by 1 by 0.3 gives 0.5. The manual value is returned untested, so the caller
// has to check it.
float TrackBeltParent::RadiusOf(const engine::Transform& wheel, float manual) const {
    if (const auto* driven = static_cast<const engine::Object&>(wheel).Get<drive::CarWheel>())
        if (float r = driven->Radius(); Usable(r)) return r;
    auto halfExtent = [](const engine::Mesh& mesh) {
        const Vec3 size = (mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
        return std::max({size.x, size.y, size.z});
    };
    const auto& object = static_cast<const engine::Object&>(wheel);
    if (const engine::MeshRenderer* drawn = object.GetInChildren<engine::MeshRenderer>(true); drawn && drawn->mesh)
        if (float r = halfExtent(*drawn->mesh); Usable(r)) return r;
    return manual;
}

Vec3 TrackBeltParent::InRoot(const engine::Transform& wheel) const {
    return Place().InverseTransformPoint(wheel.Position());
}

void TrackBeltParent::OnStart() {
    if (!FindReference(Reference_L, Reference_Parent_Name_L, Reference_Name_L) ||
        !FindReference(Reference_R, Reference_Parent_Name_R, Reference_Name_R)) {
        engine::Log::Error(kMissingWheels);
        SetEnabled(false);
        return;
    }
    Reference_Radius_L = RadiusOf(*Reference_L, Manual_Reference_Radius_L);
    Reference_Radius_R = RadiusOf(*Reference_R, Manual_Reference_Radius_R);
    // Tested before the offset is added, so that a bad radius is reported by side and a positive
    // offset cannot hide it. The sums are tested again below.
    if (!Usable(Reference_Radius_L) || !Usable(Reference_Radius_R)) {
        engine::Log::Error(!Usable(Reference_Radius_L) ? kBadLeftRadius : kBadRightRadius);
        SetEnabled(false);
        return;
    }
    Reference_Radius_L += Radius_Offset;
    Reference_Radius_R += Radius_Offset;
    if (!Usable(Length) || !Usable(Reference_Radius_L) || !Usable(Reference_Radius_R)) {
        engine::Log::Error(kBadLength);
        SetEnabled(false);
        return;
    }
    // Degrees the wheel turns while the belt moves by one piece. Radius 0.3 and length 0.15 give a
    // circumference of about 1.885, or 12.57 pieces, so about 28.6 degrees each.
    Left_Ang_Rate = 360 / (2 * kPi * Reference_Radius_L / Length);
    Right_Ang_Rate = 360 / (2 * kPi * Reference_Radius_R / Length);
    previousAngleL_ = tank::TurnAbout(Reference_L->LocalRotation(), Reference_Rotation_Axis);
    previousAngleR_ = tank::TurnAbout(Reference_R->LocalRotation(), Reference_Rotation_Axis);
    // An empty wheel still gets an entry, which keeps the indices of both lists in step for
    // `Get_Anchor_Wheel_Delta`.
    for (const auto& wheel : Anchor_Wheels_L) anchorStartL_.push_back(wheel ? InRoot(*wheel) : Vec3(0));
    for (const auto& wheel : Anchor_Wheels_R) anchorStartR_.push_back(wheel ? InRoot(*wheel) : Vec3(0));
}

// The limit must not be negative, or the clamp has no valid range. A result that is not finite
// restarts the belt at 0, so it cannot spoil later frames.
float TrackBeltParent::Advance(float rate, float delta, float degreesPerPiece, float limit) {
    delta = std::clamp(delta, -limit, limit);
    rate += delta / degreesPerPiece;
    if (!std::isfinite(rate)) return 0;
    // Keeps the fraction within 0 to 1 both ways: 1.25 becomes 0.25 and -0.2 becomes 0.8. Exactly
    // 1 is left as it is.
    if (rate > 1) rate -= std::floor(rate);
    if (rate < 0) rate = rate - std::floor(rate);
    return rate;
}

void TrackBeltParent::OnFrame() {
    Is_Visible = true;
    if (!Usable(Left_Ang_Rate) || !Usable(Right_Ang_Rate)) {
        Rate_L = Rate_R = 0;
        return;
    }
    // A random share of a piece caps each belt's advance this frame, so a fast belt does not seem
    // to stand still or run backwards. Both sides use the same share.
    const float q = engine::Random::Range(Anti_Stroboscopic_Min, Anti_Stroboscopic_Max);
    auto side = [&](engine::Transform* wheel, float& previous, float& rate, float degreesPerPiece, bool invert) {
        if (!wheel) return;
        const float angle = tank::TurnAbout(wheel->LocalRotation(), Reference_Rotation_Axis);
        float delta = special::DeltaDegrees(previous, angle);
        if (invert) delta = -delta;
        rate = Advance(rate, delta, degreesPerPiece, degreesPerPiece * q);
        // Stores the real angle, not the capped one, so turn cut off by the limit is dropped and
        // does not pile up for later frames.
        previous = angle;
    };
    side(Reference_L.Get(), previousAngleL_, Rate_L, Left_Ang_Rate, Invert_Left_Rate);
    side(Reference_R.Get(), previousAngleR_, Rate_R, Right_Ang_Rate, Invert_Right_Rate);
}

// Gives the wheel's movement in root space since the start, so the hull's own motion cancels out.
// An unknown index, an empty wheel or a call before the start positions exist gives zero.
Vec3 TrackBeltParent::Get_Anchor_Wheel_Delta(bool isLeft, int wheelIndex) const {
    const auto& wheels = isLeft ? Anchor_Wheels_L : Anchor_Wheels_R;
    const auto& starts = isLeft ? anchorStartL_ : anchorStartR_;
    if (wheelIndex < 0 || static_cast<size_t>(wheelIndex) >= wheels.size() ||
        static_cast<size_t>(wheelIndex) >= starts.size())
        return Vec3(0);
    const engine::Transform* wheel = wheels[static_cast<size_t>(wheelIndex)].Get();
    if (!wheel) return Vec3(0);
    return InRoot(*wheel) - starts[static_cast<size_t>(wheelIndex)];
}

bool TrackBeltParent::Get_Lower_Wheel_Line(bool isLeft, Vec3 restPosition, tank::LocalAxis horizontalAxis,
                                           tank::LocalAxis moveAxis, float wheelRadius, float clearance, float offset,
                                           float direction, Vec3& targetPosition, float& targetAngle) const {
    targetPosition = restPosition;
    targetAngle = 0;
    const float dir = direction < 0 ? -1.0f : 1.0f;
    std::vector<Vec3> points;
    for (const auto& wheel : isLeft ? Anchor_Wheels_L : Anchor_Wheels_R) {
        if (!wheel) continue;
        Vec3 p = InRoot(*wheel);
        // Shifts the wheel centre to the belt's line: radius and clearance follow the direction,
        // while the offset is added with its own sign.
        tank::SetAlong(p, moveAxis, tank::Along(p, moveAxis) + dir * (wheelRadius + clearance) + offset);
        points.push_back(p);
    }
    if (points.empty()) return false;
    // The search for a segment below needs rising positions, and the wheel lists may come in any
    // order.
    std::sort(points.begin(), points.end(), [&](const Vec3& a, const Vec3& b) {
        return tank::Along(a, horizontalAxis) < tank::Along(b, horizontalAxis);
    });
    if (points.size() == 1) {
        tank::SetAlong(targetPosition, moveAxis, tank::Along(points[0], moveAxis));
        return true;
    }
    const float rest = tank::Along(restPosition, horizontalAxis);
    // Stops at the last pair at the latest. With wheels at 0, 1 and 2, a rest position of 1.5
    // selects the pair 1 and 2 and gives a share of 0.5.
    size_t pair = 0;
    while (pair + 2 < points.size() && rest > tank::Along(points[pair + 1], horizontalAxis)) ++pair;
    const Vec3 &first = points[pair], &second = points[pair + 1];
    const float a = tank::Along(first, horizontalAxis), b = tank::Along(second, horizontalAxis);
    // Beyond the end wheels the height stays at that of the nearest one instead of following the
    // slope on. Two wheels at the same place would divide by zero, so the first is used.
    const float t = a == b ? 0 : std::clamp((rest - a) / (b - a), 0.0f, 1.0f);
    const float moveA = tank::Along(first, moveAxis), moveB = tank::Along(second, moveAxis);
    tank::SetAlong(targetPosition, moveAxis, moveA + (moveB - moveA) * t);
    // In the root's plane: h along X, a along Z.
    targetAngle = glm::degrees(std::atan2(second.x - first.x, second.z - first.z));
    return true;
}
