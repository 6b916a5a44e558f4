/*
 * Stacks segments on a base and bends the stack according to a two-dimensional wobble point. Each
 * physics step turns the change in the body's velocity into a push on the wobble velocity and then
 * advances the spring; each late frame reads the wobble point and places the pieces from the base
 * upwards. Segments with a pool name are taken from a static pool shared by all antennas and
 * returned to it on destruction. If creation gives up early, there are no segments, and both the
 * step and the bend do nothing.
 */
#include "game/level/gadgets/antenna.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace {
constexpr float kFlatFacing = 1e-30f;  ///< squared horizontal length below which a facing has no heading

// A zero vector stays zero instead of dividing by its length; `Settle` needs this whenever the
// wobble point or its velocity is at rest.
engine::Vec2 Unit(engine::Vec2 v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : engine::Vec2(0);
}

// Empty text counts as blank too. Taking the character as unsigned matters because `std::isspace`
// is undefined for negative values other than EOF.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::map<std::string, std::vector<engine::Ref<engine::Object>>>& Antenna::antennaPool() {
    static std::map<std::string, std::vector<engine::Ref<engine::Object>>> pool;
    return pool;
}

engine::Object* Antenna::RetrievePooledObject(const std::string& identifier) {
    if (identifier.empty()) return nullptr;
    auto found = antennaPool().find(identifier);
    if (found == antennaPool().end()) return nullptr;
    std::vector<engine::Ref<engine::Object>>& list = found->second;
    // Pooled objects can be destroyed while they wait, so dead entries are dropped until a live
    // one turns up. Popping it before returning keeps two antennas from getting the same object.
    while (!list.empty()) {
        engine::Object* object = list.back().Get();
        list.pop_back();
        if (object && !object->Destroying()) {
            object->SetActive(true);
            return object;
        }
    }
    return nullptr;
}

// The object must not be in the pool already: a second entry would let two antennas take it. The
// list for a new identifier is created on first use.
void Antenna::PoolObject(const std::string& identifier, engine::Object& object) {
    object.SetActive(false);
    antennaPool()[identifier].push_back(object);
}

void Antenna::PoolObjects(const std::string& identifier, const std::vector<engine::Ref<engine::Object>>& objects) {
    for (const engine::Ref<engine::Object>& object : objects)
        if (engine::Object* live = object.Get()) PoolObject(identifier, *live);
}

engine::Object* Antenna::Segment(const engine::Template& from, const std::string& identifier) {
    if (engine::Object* pooled = RetrievePooledObject(identifier)) return pooled;
    return &engine::Instantiate(from, nullptr);
}

void Antenna::OnCreate() {
    engine::Transform* base = _antennaBase.Get();
    if (!base || !_antennaSegmentPrefab) return;
    // A name of spaces alone becomes empty here, so the later checks, including the one in
    // `OnDestroy`, need only test for empty.
    if (Blank(_segmentIdentifier)) _segmentIdentifier.clear();
    // The probe is measured first and then serves as the bottom segment, so no extra copy is made
    // for measuring.
    engine::Object* probe = Segment(*_antennaSegmentPrefab, _segmentIdentifier);
    const engine::MeshRenderer* shape =
        probe && probe->ChildCount() > 0 ? probe->Child(0).Get<engine::MeshRenderer>() : nullptr;
    if (!shape || !shape->mesh) {
        engine::Log::Warning("the antenna's segment template has no renderer or transform: no antenna");
        if (probe) engine::Destroy(*probe);
        return;
    }
    // Mesh height times the child's own scale: a mesh from -0.5 to 0.5 with a y scale of 0.2 gives
    // 0.2 m.
    segmentLength = (shape->mesh->BoundsMax().y - shape->mesh->BoundsMin().y) * shape->Owner().LocalScale().y;
    // The segments stand on their own rather than under the base: a car's destruction takes its whole tree at
    // once, and pooled segments must outlive it. They are placed on the base after every frame instead.
    for (int i = 0; i < _segmentCount; ++i) {
        engine::Object* segment = i == 0 ? probe : Segment(*_antennaSegmentPrefab, _segmentIdentifier);
        segment->SetPosition(base->Position() + engine::Vec3(0, segmentLength * static_cast<float>(i), 0));
        antennaTransforms.push_back(*segment);
    }
    if (_antennaTopperPrefab && !_segmentIdentifier.empty()) {
        // The suffix gives toppers a list of their own, so a segment request never receives a tip:
        // "whip" pools its tips under "whipTopper".
        topperIdentifier = _segmentIdentifier + TOPPER_IDENTIFIER_SUFFIX;
        topperTransform = *Segment(*_antennaTopperPrefab, topperIdentifier);
    }
    body_ = Owner().GetInParent<engine::RigidBody>();
    // Poses the pieces at once, replacing the rough upright stack with one that follows the base's
    // rotation.
    Bend();
}

// The pieces are not children of the base, so they have to be destroyed or pooled here; the car's
// destruction does not take them along.
void Antenna::OnDestroy() {
    if (_segmentIdentifier.empty()) {
        for (engine::Ref<engine::Object>& segment : antennaTransforms)
            if (engine::Object* live = segment.Get()) engine::Destroy(*live);
        if (engine::Object* tip = topperTransform.Get()) engine::Destroy(*tip);
        return;
    }
    PoolObjects(_segmentIdentifier, antennaTransforms);
    if (engine::Object* tip = topperTransform.Get()) PoolObject(topperIdentifier, *tip);
}

engine::Vec2 Antenna::ClampWobblePoint(engine::Vec2 point) {
    const float length = glm::length(point);
    return length > 1 ? point / length : point;
}

engine::Vec2 Antenna::GlobalToLocalVector(engine::Vec3 globalDirection, engine::Vec3 globalFacingDirection) {
    const engine::Vec2 facing{globalFacingDirection.x, globalFacingDirection.z};
    float angle = 0;
    // `acos` yields only the size of the angle from world +z, so the sign of the facing's x picks
    // the turning direction below. Facing +x gives 90 and turns by -90, which maps a +x direction
    // to (0, 1), straight ahead. The clamp matters because rounding can push the dot product just
    // past 1, where `acos` returns NaN.
    if (glm::dot(facing, facing) >= kFlatFacing)
        angle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(facing), engine::Vec2(0, 1)), -1.0f, 1.0f)));
    const engine::Vec3 flat{globalDirection.x, 0, globalDirection.z};
    const engine::Vec3 turned = engine::AngleAxis(globalFacingDirection.x >= 0 ? -angle : angle, engine::kUp) * flat;
    return {turned.x, turned.z};
}

// A single knock, not scaled by time. The direction's length is ignored, only `force` sets the
// strength, and a purely vertical direction adds nothing.
void Antenna::ApplyImpulse(engine::Vec3 globalDirection, float force) {
    const engine::Transform* base = _antennaBase.Get();
    if (!base) return;
    const engine::Vec2 local = GlobalToLocalVector(globalDirection, base->Forward());
    wobbleVelocity += Unit(local) * _maxImpulseForce * std::clamp(force, 0.0f, 1.0f);
}

// Scaled by the physics step, so it is meant to be called on every step while the push lasts. With
// a 0.02 s step, full force adds 30 * 0.02 = 0.6 each time.
void Antenna::ApplyForce(engine::Vec3 globalDirection, float force) {
    const engine::Transform* base = _antennaBase.Get();
    if (!base) return;
    const engine::Vec2 local = GlobalToLocalVector(globalDirection, base->Forward());
    wobbleVelocity += Unit(local) * _maxForce * std::clamp(force, 0.0f, 1.0f) * engine::Time::PhysicsStep();
}

// The spring acts first, the damper works on the result, and the point moves with the new
// velocity. With x at 0.5, stiffness 40, dampening 4 and a 0.02 s step, a resting point gains
// -0.4, damped to -0.368, and moves to about 0.493. At the rim only the point is held back; the
// velocity is left as it is.
void Antenna::Settle(engine::Vec2& point, engine::Vec2& velocity, float stiffness, float dampening, float step) {
    velocity += step * stiffness * std::fabs(point.x) * Unit({-point.x, 0});
    velocity += step * stiffness * std::fabs(point.y) * Unit({0, -point.y});
    velocity += step * dampening * glm::length(velocity) * Unit(-velocity);
    point = ClampWobblePoint(point + velocity * step);
}

void Antenna::FeedFromCar() {
    const engine::RigidBody* body = body_.Get();
    if (!body) return;
    const engine::Vec3 velocity = body->Velocity();
    // The first step only records the velocity; measured against zero, a car that appears already
    // moving would give a huge false jolt.
    if (hasLastVelocity_) {
        const engine::Vec3 acceleration = (velocity - lastVelocity_) / engine::Time::PhysicsStep();
        const float share = glm::length(acceleration) / fullBendAcceleration;
        // The tip lags behind: it leans against the way the car speeds up.
        if (share > 0) ApplyForce(-acceleration, share);
    }
    lastVelocity_ = velocity;
    hasLastVelocity_ = true;
}

void Antenna::OnPhysicsStep() {
    if (antennaTransforms.empty()) return;
    FeedFromCar();
    Settle(wobblePoint, wobbleVelocity, _stiffness, _dampening, engine::Time::PhysicsStep());
}

void Antenna::Bend() {
    const engine::Transform* base = _antennaBase.Get();
    if (!base || antennaTransforms.empty()) return;
    // At full deflection, 40 degrees over 8 segments is 5 each. The pieces count from 1, so the
    // lowest leans 5, the eighth 40, and a topper, counted ninth, 45.
    const float perSegment = _maxDegrees * glm::length(wobblePoint) / static_cast<float>(antennaTransforms.size());
    const engine::Vec3 axis{-wobblePoint.y, 0, wobblePoint.x};
    // A centred wobble point gives a zero axis, which defines no rotation, so the pieces then take
    // the base's rotation unchanged.
    const bool bent = glm::dot(axis, axis) > 0;
    engine::Vec3 at = base->Position();
    int index = 0;
    auto place = [&](engine::Object& piece) {
        ++index;
        const engine::Quat turn =
            bent ? engine::AngleAxis(perSegment * static_cast<float>(index), axis) : engine::Quat(1, 0, 0, 0);
        piece.SetRotation(base->Rotation() * turn);
        piece.SetPosition(at);
        // The next piece starts where this one's tilted end lies, which keeps the chain joined. A
        // destroyed segment is skipped without advancing, so the ones above close the gap.
        at += piece.Up() * segmentLength;
    };
    for (engine::Ref<engine::Object>& segment : antennaTransforms)
        if (engine::Object* live = segment.Get()) place(*live);
    if (engine::Object* tip = topperTransform.Get()) place(*tip);
}
