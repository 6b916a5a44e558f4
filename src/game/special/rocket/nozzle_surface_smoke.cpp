/*
 * Casts a ray along the nozzle's forward axis, keeps the nearest surface that is not the vehicle's
 * own, and holds the smoke emitter there. The late frame refreshes that hit ten times a second
 * while the jet emits and reuses it in between. Landing bursts cast a ray of their own through the
 * same stored point and normal, and are limited by a shared minimum gap.
 */
#include "game/special/rocket/nozzle_surface_smoke.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

using engine::Vec3;

namespace {
constexpr double kCheckPeriod = 0.1;    ///< s between jet rays
constexpr double kStagger = 0.01;       ///< s between the first rays of different nozzles
constexpr double kBurstGap = 0.6;       ///< s between landing puffs
constexpr float kAboveSurface = 0.06f;  ///< m the smoke sits off the surface
constexpr engine::LayerMask kJetMask = ~(engine::LayerMask{1} << 2);
constexpr size_t kHitCapacity = 12;
}  // namespace

void NozzleSurfaceSmoke::OnCreate() {
    _hits.reserve(kHitCapacity);
    FindVehicle();
    // The object's address picks one of ten delays, so nozzles made together need not cast in the
    // same frame: a remainder of 7 waits 0.07 s.
    auto spread = static_cast<int64_t>(reinterpret_cast<uintptr_t>(this) >> 4);
    _nextCheck = engine::Time::Unscaled() + static_cast<double>(std::llabs(spread) % 10) * kStagger;
}

void NozzleSurfaceSmoke::FindVehicle() {
    engine::RigidBody* body = Owner().GetInParent<engine::RigidBody>();
    _vehicle = body ? &body->Owner() : &Owner().Root();
}

// Fills _point and _normal with the nearest foreign hit; without one it returns false and leaves
// the old values.
bool NozzleSurfaceSmoke::CastJet() {
    engine::Transform& self = Place();
    engine::Physics::RaycastAll(self.Position(), self.Forward(), _hits, _reach, kJetMask,
                                engine::QueryTriggers::Ignore);
    engine::Transform* vehicle = _vehicle.Get();
    bool found = false;
    float nearest = 0;
    size_t count = std::min(_hits.size(), kHitCapacity);
    for (size_t i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = _hits[i];
        engine::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        if (vehicle && (&collider->Owner() == vehicle || collider->Owner().IsChildOf(*vehicle))) continue;
        if (found && hit.distance >= nearest) continue;
        found = true;
        nearest = hit.distance;
        _point = hit.point;
        _normal = hit.normal;
    }
    return found;
}

void NozzleSurfaceSmoke::PlaceSmoke(Vec3 point, Vec3 normal) {
    engine::ParticleEmitter& smoke = *_smoke;
    // The up hint must not run parallel to the normal, or the look rotation is undefined; on level
    // ground forward takes its place.
    Vec3 up = glm::abs(glm::dot(normal, engine::kUp)) > 0.999f ? engine::kForward : engine::kUp;
    smoke.Place().SetPose(point + normal * kAboveSurface, engine::LookRotation(normal, up));
}

void NozzleSurfaceSmoke::ShowFlame(bool on) {
    engine::MeshRenderer* flame = _jetVisual.Get();
    if (!flame) return;
    flame->SetEnabled(on);
    // A flame on an object of its own is switched off with it, so that a parked car (a showroom's) never shows it.
    if (&flame->Owner() != &Owner() && flame->Owner().ActiveSelf() != on) flame->Owner().SetActive(on);
}

void NozzleSurfaceSmoke::OnLateFrame() {
    engine::ParticleEmitter* jet = _jet.Get();
    bool jetOn = jet && jet->emitting;
    ShowFlame(jetOn);
    engine::ParticleEmitter* smoke = _smoke.Get();
    if (!jet || !smoke || !_surfaceSmoke) return;
    if (!jetOn) {
        smoke->emitting = false;
        _hasSurface = false;
        // Makes the next frame with a burning jet cast at once instead of waiting out the period.
        _nextCheck = 0;
        return;
    }
    double now = engine::Time::Unscaled();
    if (now >= _nextCheck) {
        _nextCheck = now + kCheckPeriod;
        _hasSurface = CastJet();
    }
    smoke->emitting = _hasSurface;
    if (_hasSurface) PlaceSmoke(_point, _normal);
}

bool NozzleSurfaceSmoke::TriggerLandingBurst() {
    if (!_smoke || engine::Time::Unscaled() - _lastLandingBurst < kBurstGap) return false;
    if (!_vehicle) FindVehicle();
    // A miss does not start the gap, so a later call may try again immediately.
    if (!CastJet()) return false;
    EmitLandingBurst(_point, _normal);
    return true;
}

void NozzleSurfaceSmoke::EmitLandingBurst(Vec3 point, Vec3 normal) {
    engine::ParticleEmitter* smoke = _smoke.Get();
    double now = engine::Time::Unscaled();
    if (!smoke || now - _lastLandingBurst < kBurstGap) return;
    _lastLandingBurst = now;
    // The limit is only ever raised: a burst of 16 needs room for 16 particles.
    if (smoke->maxParticles < _landingBurstCount) smoke->maxParticles = _landingBurstCount;
    PlaceSmoke(point, normal);
    // The puff comes from the burst alone; the late frame decides about steady smoke again.
    smoke->emitting = false;
    smoke->Burst(_landingBurstCount);
}

void NozzleSurfaceSmoke::OnDisable() {
    _hasSurface = false;
    ShowFlame(false);
    if (engine::ParticleEmitter* smoke = _smoke.Get()) smoke->emitting = false;
}
