#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/tyre_slip.h"
#include "engine/scene/object.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kRpmPerRadianPerSecond = 60 / kTwoPi;
constexpr float kBumpStopStiffness = 4;      ///< times the spring, past the end of the travel
constexpr float kSpinProbe = 0.02f;          ///< rad/s step for the tyre force's slope against wheel spin
constexpr float kMinInertia = 0.05f;         ///< kg m², so that a weightless wheel still has a spin to step
constexpr float kPresenceClearance = 0.01f;  ///< m the tyre's trigger sphere stays clear of flat ground
constexpr float kPresenceMove = 0.002f;      ///< m the wheel moves before its trigger sphere is moved after it
constexpr float kPlaneGrazing = 0.1f;        ///< cosine between ray and normal below which the last plane is not met
}  // namespace

namespace {
/// A friction curve worked out for a step: its corners and the span between them.
class PreparedCurve {
public:
    explicit PreparedCurve(const WheelFrictionCurve& curve)
        : peak_(std::max(curve.extremumSlip, 1e-4f)),
          slide_(std::max(curve.asymptoteSlip, peak_)),
          span_(slide_ - peak_),
          extremum_(curve.extremumValue),
          asymptote_(curve.asymptoteValue),
          stiffness_(curve.stiffness) {}

    /// Grip at slip `s` >= 0.
    float Grip(float s) const {
        float value = asymptote_;
        if (s <= peak_) {
            value = extremum_ * tyre::RisingGrip(s / peak_);
        } else if (s < slide_) {
            float t = (s - peak_) / span_;
            value = extremum_ + (asymptote_ - extremum_) * t * t * (3 - 2 * t);
        }
        return std::max(0.0f, value * stiffness_);
    }
    /// The force at the peak under `load` N.
    float PeakUnder(float load) const { return load * extremum_ * stiffness_; }

private:
    float peak_, slide_, span_, extremum_, asymptote_, stiffness_;
};
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const { return PreparedCurve(*this).Grip(std::fabs(slip)); }

void WheelCollider::ConfigureSubsteps(float speedThreshold, int below, int above) {
    substepSpeed_ = std::max(0.0f, speedThreshold);
    substepsBelow_ = std::max(1, below);
    substepsAbove_ = std::max(1, above);
}

void WheelCollider::SetGroundLookEvery(int steps) {
    lookEvery_ = std::max(1, steps);
    if (lookEvery_ == 1) planeHeld_ = false;
}

void WheelCollider::SetWorkEvery(int steps) {
    workEvery_ = std::max(1, steps);
    if (workEvery_ == 1) pushHeld_ = false;
}

bool WheelCollider::HoldPush(RigidBody& body, float dt) {
    if (!pushHeld_ || sinceWork_ + 1 >= workEvery_) return false;
    ++sinceWork_;
    if (!body.IsKinematic()) body.AddForceAtPosition(heldPush_, body.Owner().TransformPoint(heldAt_));
    rotation_ = std::fmod(rotation_ + spin_ * dt * kDegreesPerRadian, 360.0f);
    return true;
}

int WheelCollider::Substeps(float speed) const { return speed < substepSpeed_ ? substepsBelow_ : substepsAbove_; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

float WheelCollider::Rpm() const { return spin_ * kRpmPerRadianPerSecond; }
void WheelCollider::SetRpm(float rpm) { spin_ = std::isfinite(rpm) ? rpm / kRpmPerRadianPerSecond : 0; }

float WheelCollider::SprungMass() const {
    float gravity = glm::length(Physics::Gravity());
    return grounded_ && gravity > 0 ? hit_.force / gravity : 0;
}

RigidBody* WheelCollider::AttachedBody() const {
    if (RigidBody* body = body_.Get()) return body;
    return Owner().GetInParent<RigidBody>();
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    position = Owner().TransformPoint(centre) - Owner().Up() * (suspensionDistance - compression_);
    rotation = Owner().Rotation() * AngleAxis(steerAngle, kUp) * AngleAxis(rotation_, kRight);
}

void WheelCollider::OnCreate() {
    if (!meetsZones) return;
    Object& tyre = NewObject("tyre", &Owner());
    tyre.SetLayer(Owner().Layer());
    tyre.SetLocalPosition(centre - kUp * suspensionDistance);
    presence_ = tyre.Add<SphereCollider>([&](SphereCollider& sphere) {
        sphere.SetTrigger(true);
        sphere.SetRadius(std::max(0.01f, radius - kPresenceClearance));
    });
}

// A wheel switched off (torn away, a car parked for show) stands on nothing and no zone meets it.
void WheelCollider::OnEnable() {
    if (SphereCollider* sphere = presence_.Get()) sphere->SetEnabled(true);
}

void WheelCollider::OnDisable() {
    grounded_ = false;
    planeHeld_ = pushHeld_ = false;
    hasLastMount_ = false;  // switched on again, it may stand anywhere (a pooled car put on the road anew)
    if (SphereCollider* sphere = presence_.Get()) sphere->SetEnabled(false);
}

void WheelCollider::PlacePresence() {
    SphereCollider* sphere = presence_.Get();
    if (!sphere) return;
    Vec3 wanted = centre - kUp * (suspensionDistance - compression_);
    Transform& place = sphere->Place();
    if (glm::length(place.LocalPosition() - wanted) > kPresenceMove) place.SetLocalPosition(wanted);
}

void WheelCollider::ShareRays(RigidBody& body) {
    std::vector<WheelCollider*> wheels = body.Owner().GetAllInChildren<WheelCollider>();
    for (WheelCollider* wheel : wheels)
        if (wheel != this && wheel->near_ && wheel->body_.Get() == &body) {
            near_ = wheel->near_;
            return;
        }
    // Whichever wheel looks first, the look takes in every other wheel's ray.
    float widest = 0, longest = 0;
    for (WheelCollider* a : wheels) {
        longest = std::max(longest, a->suspensionDistance + a->radius);
        for (WheelCollider* b : wheels)
            widest = std::max(widest,
                              glm::length(a->Owner().TransformPoint(a->centre) - b->Owner().TransformPoint(b->centre)));
    }
    float reach = widest + longest;
    near_ = std::make_shared<RayNeighbourhood>(std::isfinite(reach) ? reach : 0);
    near_->exactBoxes = true;
    // The wheels' rays find the nearest ground; which of two grounds at the same distance is met is no matter.
    near_->anyOrder = true;
}

bool WheelCollider::FindGround(RaycastHit& found, Vec3 mount, Vec3 down, float length, const RigidBody* own) {
    if (near_) return Physics::RaycastPast(*near_, own, mount, down, found, length, groundMask);
    return Physics::RaycastPast(own, mount, down, found, length, groundMask);
}

bool WheelCollider::LookForGround(RaycastHit& found, Vec3 mount, Vec3 down, float length, const RigidBody* own) {
    if (planeHeld_ && sinceLook_ + 1 < lookEvery_ && MeetLastPlane(found, mount, down, length)) {
        ++sinceLook_;
        return true;
    }
    sinceLook_ = 0;
    bool hit = FindGround(found, mount, down, length, own);
    // Only still ground keeps its plane: a body under the wheel may move away between casts.
    planeHeld_ = hit && lookEvery_ > 1 && !found.body;
    if (planeHeld_) lastCast_ = found;
    return hit;
}

bool WheelCollider::MeetLastPlane(RaycastHit& found, Vec3 mount, Vec3 down, float length) const {
    Vec3 normal = Normalised(lastCast_.normal);
    float along = glm::dot(down, normal);
    if (!(along < -kPlaneGrazing)) return false;
    float distance = glm::dot(lastCast_.point - mount, normal) / along;
    if (!(distance >= 0 && distance <= length)) return false;
    found = lastCast_;
    found.point = mount + down * distance;
    found.distance = distance;
    return true;
}

float WheelCollider::Suspend(const RigidBody& body, const RaycastHit& found, Vec3 up, float length, float massShare,
                             float dt) {
    float reach = length - found.distance;  // may pass the end of the travel: the bump stop's share
    compression_ = std::clamp(reach, 0.0f, suspensionDistance);
    Vec3 velocity = body.PointVelocity(found.point);
    if (RigidBody* ground = found.body.Get()) velocity -= ground->PointVelocity(found.point);
    float compressionSpeed = -glm::dot(velocity, up);
    float relaxed = std::clamp(suspension.targetPosition, 0.0f, 1.0f) * suspensionDistance;
    float spring = suspension.spring * std::max(0.0f, compression_ - relaxed);
    // A damper can stop the wheel's share of the body within the step, but not throw it back.
    float stopping = massShare * std::fabs(compressionSpeed) / dt;
    float damper = std::clamp(suspension.damper * compressionSpeed, -stopping, stopping);
    float bump = 0;
    if (reach > suspensionDistance)
        bump = (reach - suspensionDistance) * suspension.spring * kBumpStopStiffness +
               std::max(0.0f, compressionSpeed) * massShare / dt;
    return std::max(0.0f, spring + damper + bump);
}

namespace {
struct TyreForce {
    float forward, side;
};

/// A tyre's forces in one sub-step. The ground's speeds under it hold through the sub-step, so the sideways slip
/// and its grip are worked out once, and only the forward force is asked again at each spin the sub-step tries.
class TyreAtSubstep {
public:
    TyreAtSubstep(const PreparedCurve& forward, const PreparedCurve& sideways, float load, float radius,
                  float forwardSpeed, float sideSpeed)
        : forward_(forward),
          load_(load),
          radius_(radius),
          forwardSpeed_(forwardSpeed),
          reference_(std::max(std::fabs(forwardSpeed), tyre::kLowSpeed)),
          gx_(forward.PeakUnder(load)),
          gy_(sideways.PeakUnder(load)) {
        float angle = std::atan(sideSpeed / reference_);
        side_ = -std::copysign(load * sideways.Grip(std::fabs(angle)), angle);
    }
    /// The forward and sideways force with the tyre turning at `spin`, sharing one friction ellipse.
    TyreForce At(float spin) const {
        float ratio = (spin * radius_ - forwardSpeed_) / reference_;
        TyreForce force{std::copysign(load_ * forward_.Grip(std::fabs(ratio)), ratio), side_};
        if (gx_ > 0 && gy_ > 0) {
            // The share of the ellipse used, as the float hypotenuse rounds it (float squares are exact in double),
            // worked out only where the forces leave the ellipse.
            double x = force.forward / gx_, y = force.side / gy_, squared = x * x + y * y;
            if (squared > 1) {
                auto used = static_cast<float>(std::sqrt(squared));
                force.forward /= used;
                force.side /= used;
            }
        }
        return force;
    }

private:
    const PreparedCurve& forward_;
    float load_, radius_, forwardSpeed_, reference_, gx_, gy_;
    float side_ = 0;
};
}  // namespace

void WheelCollider::Roll(Ground& ground, float massShare, float dt, int substeps) {
    float inertia = std::max(kMinInertia, 0.5f * mass * radius * radius);
    float h = dt / static_cast<float>(substeps);
    float brake = std::max(0.0f, brakeTorque);
    // The curves may be written between steps, not within one.
    const PreparedCurve forwardCurve(forwardFriction), sideCurve(sidewaysFriction);
    for (int step = 0; step < substeps; ++step) {
        const TyreAtSubstep tyre(forwardCurve, sideCurve, ground.load, radius, ground.forwardSpeed, ground.sideSpeed);
        // Implicit in the spin: the tyre's slope against spin joins the wheel's inertia, so a stiff tyre on a
        // light wheel cannot ring at any sub-step.
        TyreForce now = tyre.At(spin_);
        float slope = std::max(0.0f, (tyre.At(spin_ + kSpinProbe).forward - now.forward) / kSpinProbe);
        float effective = inertia + h * radius * slope;
        float free = spin_ + h * (motorTorque - radius * now.forward) / effective;
        spin_ = tyre::SpinAfterFriction(free, h * brake / effective) / (1 + h * dampingRate / effective);
        TyreForce applied = tyre.At(spin_);
        // Neither force may push the body's share at the contact past the tyre within the sub-step.
        float slide = spin_ * radius - ground.forwardSpeed;
        float forwardLimit = massShare * std::fabs(slide) / h;
        float sideLimit = massShare * std::fabs(ground.sideSpeed) / h;
        applied.forward = std::clamp(applied.forward, -forwardLimit, forwardLimit);
        applied.side = std::clamp(applied.side, -sideLimit, sideLimit);
        ground.forwardSpeed += applied.forward * h / massShare;
        ground.sideSpeed += applied.side * h / massShare;
        ground.forwardSum += applied.forward;
        ground.sideSum += applied.side;
    }
}

void WheelCollider::OnPhysicsStep() {
    float dt = Time::Delta();
    grounded_ = false;
    if (!body_) {
        body_ = Owner().GetInParent<RigidBody>();
        if (RigidBody* body = body_.Get()) {
            shareOf_ = std::max<size_t>(1, body->Owner().GetAllInChildren<WheelCollider>().size());
            ShareRays(*body);
        }
    }
    RigidBody* body = body_.Get();
    if (!body || !(dt > 0)) return;
    if (HoldPush(*body, dt)) {
        grounded_ = true;  // on the ground of the last work
        return;
    }
    // On the ground the work covers the steps up to the next one; in the air the wheel works at every step.
    const float stepTime = dt;
    dt = stepTime * static_cast<float>(workEvery_);
    const float sinceMount = stepTime * static_cast<float>(sinceWork_ + 1);  // s since the last work took the mount
    sinceWork_ = 0;
    pushHeld_ = false;
    Vec3 up = Owner().Up();
    Vec3 mount = Owner().TransformPoint(centre);
    float length = suspensionDistance + radius;
    float massShare = body->Mass() / static_cast<float>(shareOf_);
    RaycastHit found;
    if (!Finite(mount) || !Finite(up) || !(length > 0) || !LookForGround(found, mount, -up, length, body)) {
        compression_ = 0;
        lastMount_ = mount;
        hasLastMount_ = Finite(mount);
        if (!body->IsKinematic()) {
            float inertia = std::max(kMinInertia, 0.5f * mass * radius * radius);
            float free = spin_ + stepTime * motorTorque / inertia;
            spin_ = tyre::SpinAfterFriction(free, stepTime * std::max(0.0f, brakeTorque) / inertia) /
                    (1 + stepTime * dampingRate / inertia);
        }
        rotation_ = std::fmod(rotation_ + spin_ * stepTime * kDegreesPerRadian, 360.0f);
        PlacePresence();
        return;
    }

    Vec3 normal = Normalised(found.normal);
    if (normal == Vec3(0)) normal = up;
    Vec3 heading = AngleAxis(steerAngle, up) * Owner().Forward();
    Vec3 forward = Normalised(heading - normal * glm::dot(heading, normal));
    if (forward == Vec3(0)) forward = Normalised(glm::cross(AngleAxis(steerAngle, up) * Owner().Right(), normal));
    Vec3 right = glm::cross(normal, forward);
    // A kinematic body is moved by its transform and has no velocity of its own: its wheels measure how far
    // their mounts went since their last work.
    Vec3 velocity = body->IsKinematic() ? (hasLastMount_ ? (mount - lastMount_) / sinceMount : Vec3(0))
                                        : body->PointVelocity(found.point);
    if (RigidBody* ground = found.body.Get()) velocity -= ground->PointVelocity(found.point);
    lastMount_ = mount;
    hasLastMount_ = true;

    Ground ground;
    ground.load = Suspend(*body, found, up, length, massShare, dt);
    ground.forwardSpeed = glm::dot(velocity, forward);
    ground.sideSpeed = glm::dot(velocity, right);
    tyre::Slip slip = tyre::SlipOf(spin_, radius, ground.forwardSpeed, ground.sideSpeed);
    grounded_ = true;
    hit_ = {.point = found.point,
            .normal = normal,
            .forwardDir = forward,
            .sidewaysDir = right,
            .force = ground.load,
            .forwardSlip = slip.ratio,
            .sidewaysSlip = slip.angle,
            .collider = found.collider,
            .body = found.body,
            .surface = found.surface};

    if (body->IsKinematic()) {
        spin_ = ground.forwardSpeed / radius;  // carried along: it rolls with the ground and pushes nothing
        hit_.forwardSlip = hit_.sidewaysSlip = 0;
        pushHeld_ = workEvery_ > 1;  // nothing to push: the steps between keep this ground
    } else {
        int substeps = Substeps(glm::length(body->Velocity()));
        Roll(ground, massShare, dt, substeps);
        float inverse = 1.0f / static_cast<float>(substeps);
        Vec3 push = normal * ground.load + forward * (ground.forwardSum * inverse) + right * (ground.sideSum * inverse);
        if (Finite(push) && Finite(found.point)) {
            Vec3 at = found.point + up * forceRaise;
            body->AddForceAtPosition(push, at);
            if (workEvery_ > 1) {
                pushHeld_ = true;
                heldPush_ = push;
                heldAt_ = body->Owner().InverseTransformPoint(at);
            }
        } else if (!warnedNonFinite_) {
            warnedNonFinite_ = true;
            Log::Warning("WheelCollider on '{}': a non-finite tyre force was left out", Owner().name);
        }
        if (!std::isfinite(spin_)) spin_ = 0;
    }
    rotation_ = std::fmod(rotation_ + spin_ * stepTime * kDegreesPerRadian, 360.0f);
    PlacePresence();
}

}  // namespace engine
