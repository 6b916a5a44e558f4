/*
 * Keeps a small piece in place on the car each late frame, by the mean movement of three mesh
 * vertices or by a target transform, and then may turn it towards an aim point. Init takes the
 * baseline that Follow, Drift and ShouldBreak compare with, so it must run again whenever the
 * piece is put somewhere new. Break stops the piece and switches the component off; a car reset
 * goes through Repair, which restores the creation pose, takes a new baseline and switches it on.
 */
#include "game/damage/parts/target_follower.h"

#include <limits>

#include "engine/physics/hinge_joint.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"
#include "game/level/reset_button.h"

using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kLeastAim = 0.0001f;  ///< squared metres: an aim point this close gives no direction
constexpr float kFullTurn = 360;      ///< degrees

// fmod keeps the sign of its input, so negative results need a full turn added: -30 gives 330, and
// 390 gives 30.
float Normalised360(float degrees) {
    float wrapped = std::fmod(degrees, kFullTurn);
    return wrapped < 0 ? wrapped + kFullTurn : wrapped;
}

Quat SideTurn(Direction::EnumDirection side) {
    using Side = Direction::EnumDirection;
    switch (side) {
        case Side::Back:
            return engine::AngleAxis(180, {0, 1, 0});
        case Side::Left:
            return engine::AngleAxis(-90, {0, 1, 0});
        case Side::Right:
            return engine::AngleAxis(90, {0, 1, 0});
        case Side::Up:
            return engine::AngleAxis(-90, {-1, 0, 0});
        case Side::Down:
            return engine::AngleAxis(90, {-1, 0, 0});
        default:
            return Quat(1, 0, 0, 0);
    }
}

}  // namespace

void TargetFollower::OnCreate() {
    // Stored here and not in Init, which can run again later when the piece sits elsewhere.
    createdLocalPosition_ = Place().LocalPosition();
    createdLocalRotation_ = Place().LocalRotation();
    Init();
    // A broken follower is switched off, and the car's reset is what brings it back.
    ListenForLife(resetButton::OnResetCar, &TargetFollower::OnResetCar);
}

void TargetFollower::OnResetCar() { Repair(); }

void TargetFollower::Repair() {
    // Back to where it was made first, so that a piece that followed a dent does not stay at the dented place.
    Place().SetLocalPosition(createdLocalPosition_);
    Place().SetLocalRotation(createdLocalRotation_);
    // Has to follow the pose, because Init takes the present place as the rest place.
    Init();
    SetEnabled(true);
}

void TargetFollower::Init() {
    _dj = Owner().Get<doorJoint>();
    _hinge = Owner().Get<engine::HingeJoint>();
    // Lets ShouldBreak tell a hinge that has gone from one that never existed.
    _hadHingeAtStart = static_cast<bool>(_hinge);
    _initWorldPosition = Place().Position();
    _initPosition = Place().Root().InverseTransformPoint(_initWorldPosition);
    _broken = false;
    surfaceReady_ = false;
    if (useClothMode && meshFilter) SetUpSurface();
}

// Finds the three vertices nearest to the piece, one scan of the mesh per slot, and stores their
// world positions as the zero point for Follow.
void TargetFollower::SetUpSurface() {
    engine::MeshRenderer& renderer = *meshFilter;
    if (!renderer.mesh || renderer.mesh->positions.empty()) return;
    const std::vector<Vec3>& vertices = renderer.mesh->positions;
    Vec3 here = Place().Position();
    // Without this every slot would pick the same nearest vertex, and the mean would follow a
    // single point.
    std::vector<bool> taken(vertices.size(), false);
    for (size_t slot = 0; slot < _closestVertexIndices.size(); ++slot) {
        int best = -1;
        float nearest = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (taken[i]) continue;
            float d = glm::distance(renderer.Place().TransformPoint(vertices[i]), here);
            if (d < nearest) {
                nearest = d;
                best = static_cast<int>(i);
            }
        }
        if (best < 0) {
            _closestVertexIndices[slot] = 0;
            _initVertexWorldPositions[slot] = Vec3(0);
            continue;
        }
        taken[static_cast<size_t>(best)] = true;
        _closestVertexIndices[slot] = best;
        _initVertexWorldPositions[slot] = renderer.Place().TransformPoint(vertices[static_cast<size_t>(best)]);
    }
    surfaceReady_ = true;
}

float TargetFollower::Drift() const {
    return glm::distance(Place().Root().InverseTransformPoint(Place().Position()), _initPosition);
}

bool TargetFollower::ShouldBreak() const {
    if (doorJoint* part = _dj.Get(); part && part->breaked) return true;
    if (_hadHingeAtStart && !_hinge) return true;
    return useDistanceBreak && Drift() > maxDistance;
}

void TargetFollower::OnLateFrame() {
    if (_broken) {
        bool partWhole = !_dj || !_dj->breaked;
        bool hingeWhole = _hinge || !_hadHingeAtStart;
        bool near = !useDistanceBreak || Drift() <= maxDistance;
        if (Owner().Parent() && partWhole && hingeWhole && near) {
            Init();
            SetEnabled(true);
        }
        return;
    }
    // Checked before moving, so the drift judged here is that of the place the piece was left in
    // last frame.
    if (ShouldBreak()) {
        Break();
        return;
    }
    Follow();
    // Aims after Follow, since the direction is worked out from the piece's new position.
    if (useLookAt && lookAtTarget) Aim();
}

void TargetFollower::Break() {
    _broken = true;
    for (ScriptDisableEntry& entry : scriptsToDisableOnBreak)
        for (auto& script : entry.scriptsToDisable)
            if (engine::Component* component = script.Get()) component->SetEnabled(false);
    // The piece is left straight in its parent's frame, or in the world's if it has no parent.
    SetRotation(Quat(1, 0, 0, 0));
    SetEnabled(false);
}

void TargetFollower::SetRotation(Quat rotation) {
    if (Owner().Parent())
        Place().SetLocalRotation(rotation);
    else
        Place().SetRotation(rotation);
}

void TargetFollower::Follow() {
    // Without a ready surface the piece falls through to following `target` instead.
    if (useClothMode && meshFilter && surfaceReady_) {
        engine::MeshRenderer& renderer = *meshFilter;
        if (!renderer.mesh) return;
        const std::vector<Vec3>& vertices = renderer.mesh->positions;
        Vec3 moved(0);
        int counted = 0;
        for (size_t slot = 0; slot < _closestVertexIndices.size(); ++slot) {
            int index = _closestVertexIndices[slot];
            // The indices date from Init, and the mesh may hold fewer vertices by now.
            if (index < 0 || index >= static_cast<int>(vertices.size())) continue;
            moved +=
                renderer.Place().TransformPoint(vertices[static_cast<size_t>(index)]) - _initVertexWorldPositions[slot];
            ++counted;
        }
        // Moves by the mean over the vertices that counted: shifts of 0.03, 0.06 and 0 m along one
        // axis move the piece 0.03 m. Its rotation is left alone.
        if (counted > 0) Place().SetPosition(_initWorldPosition + moved / static_cast<float>(counted));
        return;
    }
    engine::Transform* followed = target.Get();
    if (!followed) return;
    if (!followRotation) {
        Place().SetPosition(followed->Position() + Place().Up() * offset.y);
        return;
    }
    Vec3 position = followed->Position() + followed->Rotation() * offset;
    Quat rotation = followed->Rotation() * engine::FromEuler(rotationOffset);
    // Excluding even one axis replaces the quaternion product above with a rotation rebuilt from
    // added Euler angles. An excluded axis keeps the piece's present angle; on the others a target
    // at 350 with an offset of 20 gives 370, wrapped to 10.
    if (excludeRotationX || excludeRotationY || excludeRotationZ) {
        Vec3 own = Place().EulerAngles();
        Vec3 theirs = followed->EulerAngles() + rotationOffset;
        rotation = engine::FromEuler({excludeRotationX ? own.x : Normalised360(theirs.x),
                                      excludeRotationY ? own.y : Normalised360(theirs.y),
                                      excludeRotationZ ? own.z : Normalised360(theirs.z)});
    }
    Place().SetPose(position, rotation);
}

void TargetFollower::Aim() {
    engine::Transform& aim = *lookAtTarget;
    // Out of range the piece returns to its neutral rotation and does not keep its last aim.
    if (maxDistance > 0 && glm::distance(Place().Position(), aim.Position()) > maxDistance) {
        SetRotation(Quat(1, 0, 0, 0));
        return;
    }
    Vec3 point = aim.TransformPoint(lookAtOffset);
    engine::Transform* parent = Owner().Parent();
    // Worked out in the parent's frame when there is one, because SetRotation then writes a local
    // rotation; mixing the frames would skew the aim as the car turns.
    Vec3 direction =
        parent ? parent->InverseTransformPoint(point) - Place().LocalPosition() : point - Place().Position();
    // The limit is squared, so it stands for 0.01 m. Closer than that the last rotation stays.
    if (glm::dot(direction, direction) < kLeastAim) return;
    // The side turn is multiplied on the right, so it acts in the piece's own frame before the
    // look rotation is applied.
    SetRotation(engine::LookRotation(direction, {0, 1, 0}) * SideTurn(lookAtDirection.direction));
}
