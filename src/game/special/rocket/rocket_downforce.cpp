/*
 * Probes along the car's own down direction and, on a steep enough surface, presses the car
 * against it with a strength that ramps between 0 and 1. The same strength scales the press, the
 * cancelling of gravity along the surface, the side grip and the load for which the springs are
 * stiffened. The depths measured at creation and start set how far the probes reach. Whatever ends
 * the wall drive must put the saved springs and downforce back. Suction particles and sound follow
 * nearness to a surface, with a distance of their own.
 */
#include "game/special/rocket/rocket_downforce.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/numbers.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/reset_button.h"
#include "game/special/rocket/rocket_air_attitude_controller.h"
#include "game/special/rocket/rocket_jumper.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "packages/soundevents/sound_events.h"

using engine::Vec3;

namespace {
constexpr float kMinDepth = 0.1f;         ///< m
constexpr float kNoColliderDepth = 0.6f;  ///< m, a car with nothing to measure
constexpr float kStickableUp = 0.5f;      ///< a surface whose normal's up is below this is steeper than 60 degrees
// Limits for the spring's compression share; the lower one keeps the later division by it finite.
constexpr float kRefFactorMin = 0.05f, kRefFactorMax = 0.9f;
constexpr float kSpringMinShare = 0.1f, kSpringMaxShare = 8;
constexpr float kSlowLateral = 0.5f;  ///< m/s below which the side grip stops the slide within a step
/// m above the car's origin the surface rays start: the origin sits on the road, and a ray that starts inside the
/// wall a hard press has pushed the car into finds nothing.
constexpr float kRayLift = 0.5f;
}  // namespace

void RocketDownforce::OnCreate() {
    Resolve();
    MeasureDepths();
    Listen(resetButton::OnResetCar, &RocketDownforce::OnReset);
}

void RocketDownforce::Resolve() {
    if (!_car) _car = Owner().Get<drive::CarController>();
    if (!_rb) _rb = Owner().Get<engine::RigidBody>();
    if (!_jumper) _jumper = Owner().Get<RocketJumper>();
    if (!_attitude) _attitude = Owner().Get<RocketAirAttitudeController>();
}

// The attitude controller joins the car after this component, so creation cannot find it: the first frame does.
// A car built with this component on it has its colliders in the world only from then on: measure it again.
void RocketDownforce::OnStart() {
    Resolve();
    MeasureDepths();
}

void RocketDownforce::OnDisable() { OnReset(); }

// The springs must go back here too, or a reset or disabled car would keep the stiffened ones.
void RocketDownforce::OnReset() {
    RestoreSuspension();
    _wallDriveActive = false;
    StopSuction();
}

void RocketDownforce::OnDestroy() {
    if (soundevents::EventInstance* sound = _suctionSoundInstance.Get()) {
        sound->Stop(false);
        sound->Release();
    }
    _suctionSoundInstance = nullptr;
    _suctionSoundPlaying = false;
}

// How far the body's bottom sits above the wheels' lowest reach; zero when the body hangs lower
// than the wheels.
float RocketDownforce::BodyBottomAboveWheels() const { return std::max(0.0f, _underbodyDepth - _bodyBottomDepth); }

bool RocketDownforce::IsHovering() const {
    const RocketJumper* jumper = _jumper.Get();
    return jumper && jumper->IsHovering();
}

// Measures downwards from the car's origin, in the car's own space. The underbody depth belongs to
// the wheels and the body-bottom depth to the solid colliders.
void RocketDownforce::MeasureDepths() {
    engine::Transform& self = Place();
    float underbody = 0;
    const drive::CarController* car = _car.Get();
    float travel = car ? car->settings.suspension.maxLength : 0;
    float radius = car ? car->settings.tyres.radius : 0;
    for (drive::CarWheel* wheel : Owner().GetAllInChildren<drive::CarWheel>(true)) {
        float height = wheel->Owner().PositionIn(self).y;
        // The wheel's lowest point at full spring travel: a radius of 0.35, a travel of 0.2 and a
        // wheel 0.3 above the origin reach 0.25 m below it. The lowest wheel counts.
        underbody = std::max(underbody, radius + travel - height);
    }
    float lowest = std::numeric_limits<float>::infinity();
    Vec3 allMin(std::numeric_limits<float>::infinity()), allMax(-std::numeric_limits<float>::infinity());
    for (engine::Collider* collider : Owner().GetAllInChildren<engine::Collider>(true)) {
        if (collider->IsTrigger() || !PartOfBody(*collider)) continue;
        if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
            Vec3 half = box->Size() * 0.5f;
            // The three bits of the index pick the signs: corner 5 is +x, -y, +z. Going through
            // world space takes in the box's own tilt and scale.
            for (int corner = 0; corner < 8; ++corner) {
                Vec3 local = box->Centre() + Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                  corner & 4 ? half.z : -half.z);
                Vec3 world = box->Owner().TransformPoint(local);
                lowest = std::min(lowest, self.InverseTransformPoint(world).y);
            }
        } else {
            Vec3 min, max;
            collider->WorldBounds(min, max);
            Vec3 centre = self.InverseTransformPoint((min + max) * 0.5f);
            lowest = std::min(lowest, centre.y - (max.y - min.y) * 0.5f);
            allMin = glm::min(allMin, min);
            allMax = glm::max(allMax, max);
        }
    }
    if (underbody < kMinDepth && std::isfinite(allMin.y)) {
        Vec3 centre = self.InverseTransformPoint((allMin + allMax) * 0.5f);
        underbody = (allMax.y - allMin.y) - centre.y;
    }
    _underbodyDepth = std::max(kMinDepth, underbody);
    // A lowest point of -0.25 becomes a depth of 0.25 m; a body that ends above the origin still
    // gets the minimum depth.
    _bodyBottomDepth = std::isfinite(lowest) ? std::max(kMinDepth, -lowest) : kNoColliderDepth;
}

// Only what rides on the car's own body is its shape: a spare wheel parked far below it, or a torn-off part lying on
// the road, has a body of its own.
bool RocketDownforce::PartOfBody(const engine::Collider& collider) const {
    const engine::RigidBody* body = _rb.Get();
    return !body || collider.Owner().GetInParent<engine::RigidBody>() == body;
}

// Finds the nearest surface that is not the car's own. The start is lifted and the reach
// lengthened by the same amount, and the lift is taken off again, so distances count from the
// origin and are negative for a surface inside the lifted part. On false, found is left as it was.
bool RocketDownforce::SurfaceBelow(float reach, engine::RaycastHit& found) {
    engine::Transform& self = Place();
    Vec3 down = -self.Up();
    engine::Physics::RaycastAll(self.Position() - down * kRayLift, down, _hits, reach + kRayLift, _surfaceMask,
                                engine::QueryTriggers::Ignore);
    bool any = false;
    for (const engine::RaycastHit& hit : _hits) {
        engine::Collider* collider = hit.collider.Get();
        if (!collider || &collider->Owner() == &Owner() || collider->Owner().IsChildOf(self)) continue;
        if (!any || hit.distance < found.distance) found = hit;
        any = true;
    }
    if (any) found.distance -= kRayLift;
    return any;
}

bool RocketDownforce::NearSurface(float within) {
    engine::RaycastHit hit;
    // The distance asked for starts at the wheels' lowest reach, not at the car's origin.
    return SurfaceBelow(_underbodyDepth + within, hit);
}

bool RocketDownforce::IsOnStickableSurface() {
    if (!_enableWallDrive || !_rb) return false;
    engine::RaycastHit hit;
    if (!SurfaceBelow(_underbodyDepth + _surfaceCheckDistance, hit)) return false;
    // Ceilings count as well, since their normals point down and give a negative dot product.
    return glm::dot(hit.normal, engine::kUp) < kStickableUp;
}

bool RocketDownforce::AirBraking() const {
    const RocketAirAttitudeController* attitude = _attitude.Get();
    return attitude && attitude->IsAirBrakeControlling();
}

// Switching on only sets the flag, and the next physics step does the rest; switching off undoes
// the springs and suction at once.
void RocketDownforce::SetWallDrive(bool active) {
    _enableWallDrive = active;
    if (!active) {
        RestoreSuspension();
        _wallDriveActive = false;
        StopSuction();
    }
    OnWallDriveToggled(active);
}

// Air brake, then hover or a disabled wall drive, then the surface itself: the first that applies
// decides the step. Each way out restores the springs unless the car is near a surface it sticks
// to.
void RocketDownforce::OnPhysicsStep() {
    engine::RigidBody* body = _rb.Get();
    if (!body) return;
    if (AirBraking()) {
        RestoreSuspension();
        _wallDriveActive = false;
        PlaceSuctionSound();
        return;
    }
    bool hovering = IsHovering();
    if (!_enableWallDrive || hovering) {
        RestoreSuspension();
        _wallDriveActive = false;
        StopSuction();
        // A hover drops the magnet fully, so touching a wall afterwards ramps up from zero.
        if (hovering) _magnetStrength = 0;
        return;
    }
    float dt = engine::Time::Delta();
    const drive::CarController* car = _car.Get();
    float speed = car ? car->SpeedKmh() : 0;
    bool near = NearSurface(_surfaceCheckDistance);
    bool stick = IsOnStickableSurface();
    if (!(near && stick)) RestoreSuspension();
    float target = near && stick ? 1.0f : 0.0f;
    // Rising and falling have separate speeds; at 2 per second the full pull would take 0.5 s to
    // build up.
    float rate = target > _magnetStrength ? _magnetRampUpSpeed : _magnetRampDownSpeed;
    _magnetStrength = engine::MoveTowards(_magnetStrength, target, rate * dt);
    PlaceSuctionSound();
    if (near) {
        if (stick) {
            WallPress(speed, dt);
            _wallDriveActive = IsOnStickableSurface();
        } else {
            _wallDriveActive = false;
        }
        UpdateSuction();
        return;
    }
    _wallDriveActive = false;
    StopSuction();
}

void RocketDownforce::WallPress(float speedKmh, float dt) {
    if (_magnetStrength <= 0) return;
    engine::RigidBody& body = *_rb;
    float s = _magnetStrength;
    engine::Transform& self = Place();
    Vec3 up = self.Up(), down = -up;
    // The press grows with the square of the speed: a base of 10 and a factor of 0.001 give 20
    // m/s² at 100 km/h, before the cap.
    float press = std::clamp(_baseDownforce + _speedFactor * speedKmh * speedKmh, 0.0f, _maxDownforce);
    body.AddForce(down * (press * s), engine::ForceMode::Acceleration);
    Vec3 gravity = engine::Physics::Gravity();
    // The part of gravity that would slide the car down, taking the car's up as the surface's
    // normal. On a vertical wall that is all of it; at 60 degrees it is about 8.5 of 9.81 m/s².
    Vec3 alongSurface = gravity - up * glm::dot(gravity, up);
    body.AddForce(-alongSurface * s, engine::ForceMode::Acceleration);
    body.AddForce(down * (_wallHoldPress * s), engine::ForceMode::Acceleration);
    StiffenSuspension((press + _wallHoldPress) * s);
    if (_wallSideGripForce > 0) {
        float grip = _wallSideGripForce * s;
        Vec3 right = self.Right();
        float lateral = glm::dot(body.Velocity(), right);
        // A slow slide gets just what stops it in one step, within the grip: 0.3 m/s over 0.02 s
        // asks for 15 m/s². A faster slide gets a pull that grows with its speed.
        float a = std::fabs(lateral) < kSlowLateral ? std::clamp(-lateral / std::max(dt, 0.0001f), -grip, grip)
                                                    : -lateral * grip;
        body.AddForce(right * a, engine::ForceMode::Acceleration);
    }
}

// Takes the extra press as an acceleration and sizes each grounded wheel's spring to carry it
// without the car sinking.
void RocketDownforce::StiffenSuspension(float acceleration) {
    if (!_compensateMagnetSuspension) {
        RestoreSuspension();
        return;
    }
    drive::CarController* car = _car.Get();
    engine::RigidBody& body = *_rb;
    if (!car) return;
    // The originals are saved once, before the first change; saving them again on a later step
    // would take stiffened springs for the originals.
    if (!_suspensionCompensating) {
        _magnetWheels = car->wheels;
        if (_magnetWheels.empty()) return;
        _originalSpringForces.clear();
        _referenceSpringFactors.clear();
        float g = glm::length(engine::Physics::Gravity());
        // The weight each wheel carries at rest: 1200 kg on four wheels is 2943 N, which
        // compresses a spring of 9810 by a share of 0.3.
        float perWheel = body.Mass() * g / static_cast<float>(_magnetWheels.size());
        for (size_t i = 0; i < _magnetWheels.size(); ++i) {
            float spring = car->WheelSpring(static_cast<int>(i));
            _originalSpringForces.push_back(spring);
            // How far the car's weight compresses this spring: the stiffened spring keeps that ride height.
            _referenceSpringFactors.push_back(
                std::clamp(perWheel / std::max(1.0f, spring), kRefFactorMin, kRefFactorMax));
        }
        _originalVehicleDownforce = car->DownforceArea();
        _suspensionCompensating = true;
    }
    // The car's own downforce would add to a load that the springs below are not sized for.
    car->SetDownforceArea(0);
    int grounded = 0;
    for (auto& ref : _magnetWheels)
        if (ref && ref->Grounded()) ++grounded;
    // With no wheel touching there is nothing to share the load, and the division below would be
    // by zero.
    if (grounded == 0) return;
    // Gravity along the car's up is included: it adds to the load on a floor, drops out on a
    // vertical wall and takes load off on a ceiling.
    float load = std::max(0.0f, acceleration - glm::dot(engine::Physics::Gravity(), Place().Up())) * body.Mass() /
                 static_cast<float>(grounded);
    for (size_t i = 0; i < _magnetWheels.size(); ++i) {
        drive::CarWheel* wheel = _magnetWheels[i].Get();
        int index = static_cast<int>(i);
        // On a vertical wall a press of 30 m/s² on the 1200 kg car is 9000 N per wheel, and over a
        // share of 0.3 it asks for a spring of 30000, within 0.1 to 8 times the original. Wheels
        // in the air get their original spring back.
        if (wheel && wheel->Grounded())
            car->SetWheelSpring(
                index, std::clamp(load / _referenceSpringFactors[i], kSpringMinShare * _originalSpringForces[i],
                                  kSpringMaxShare * _originalSpringForces[i]));
        else
            car->SetWheelSpring(index, _originalSpringForces[i]);
    }
}

// Does nothing unless springs were changed, so every path that leaves the wall can call it.
// Clearing the flag lets the next wall save the originals afresh.
void RocketDownforce::RestoreSuspension() {
    if (!_suspensionCompensating) return;
    if (drive::CarController* car = _car.Get()) {
        for (size_t i = 0; i < _originalSpringForces.size(); ++i)
            car->SetWheelSpring(static_cast<int>(i), _originalSpringForces[i]);
        car->SetDownforceArea(_originalVehicleDownforce);
    }
    _suspensionCompensating = false;
}

// Runs near flat ground too, not only on walls, because nearness alone is asked for here.
void RocketDownforce::UpdateSuction() {
    if (_enableWallDrive && !IsHovering() && NearSurface(_suctionParticleDist))
        PlaySuction();
    else
        StopSuction();
}

// Can be called every step: only idle emitters are started, and a sound already playing is left
// alone. The particles run even without a sound event.
void RocketDownforce::PlaySuction() {
    for (auto& ref : _suctionParticles)
        if (engine::ParticleEmitter* puff = ref.Get(); puff && !puff->emitting) puff->Play();
    if (suctionSoundEvent.empty() || _suctionSoundPlaying) return;
    if (!soundevents::SoundEvents::Exists(suctionSoundEvent)) return;
    _suctionSoundInstance = soundevents::SoundEvents::Create(suctionSoundEvent);
    soundevents::EventInstance* sound = _suctionSoundInstance.Get();
    if (!sound) return;
    // Position and parameter are set before the start, so the sound does not begin with other
    // values.
    PlaceSuctionSound();
    sound->SetParameter("RPM", _suctionSoundRpm);
    sound->Start();
    _suctionSoundPlaying = true;
}

// Harmless to repeat: the playing flag lets the sound be stopped and released only once, and the
// cleared reference makes the next start create a new one.
void RocketDownforce::StopSuction() {
    for (auto& ref : _suctionParticles)
        if (engine::ParticleEmitter* puff = ref.Get(); puff && puff->emitting) puff->emitting = false;
    if (soundevents::EventInstance* sound = _suctionSoundInstance.Get(); sound && _suctionSoundPlaying) {
        sound->Stop(true);
        sound->Release();
    }
    if (_suctionSoundPlaying) _suctionSoundInstance = nullptr;
    _suctionSoundPlaying = false;
}

// The sound sits on the listener, so its loudness does not depend on the camera's distance from
// the car; it must be moved again as the listener moves.
void RocketDownforce::PlaceSuctionSound() {
    if (soundevents::EventInstance* sound = _suctionSoundInstance.Get(); sound && _suctionSoundPlaying)
        sound->Set3D(engine::Audio::ListenerPosition());
}
