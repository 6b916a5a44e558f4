/*
 * Works out the forces that a car's wheels and the air put on its body; it moves no body itself
 * but leaves forces and a torque for the caller to apply. `Step` settles steering, suspension
 * loads, drive shares and pedals, then runs wheel spin and tyres in fine substeps, and last
 * averages the tyre forces into one force per grounded wheel. A scratch contact per wheel carries
 * data from pass to pass, so their order matters. Wheel spin, steering and the powertrain's state
 * live on from step to step.
 */
#include "packages/drive/car_model.h"

#include <algorithm>
#include <cmath>

#include "engine/math/units.h"
#include "engine/physics/tyre_slip.h"
#include "packages/drive/engine_curve.h"
#include "packages/drive/steering.h"
#include "packages/drive/suspension.h"
#include "packages/drive/tyre.h"

namespace drive {

using engine::Vec3;

namespace {
constexpr float kSubstep = 0.001f;             ///< s: the tyres and the engine step at least this finely
constexpr float kSubstepRounding = 1e-3f;      ///< a step a hair over a whole number of substeps takes no extra one
constexpr float kRollingCoefficient = 0.011f;  ///< rolling resistance per unit of load and radius
constexpr float kBumpStopShare = 0.85f;        ///< share of travel where the bump stop begins
constexpr float kBumpStopStiffness = 4;        ///< times the spring, past it
constexpr float kAntiLockSlipShare = 0.8f;     ///< share of the peak slip the anti-lock brakes hold
constexpr float kAntiLockMinSpeed = 1.0f;      ///< m/s below which the anti-lock lets wheels stop
constexpr float kHoldBrakeShare = 0.4f;        ///< share of full brake torque that holds a stopped car
constexpr float kSkidStart = 1.05f;            ///< combined slip where a skid begins
constexpr float kSkidRange = 1.2f;             ///< and how much more makes it full
constexpr float kSkidSpeed = 3;                ///< m/s of sliding for a full skid
constexpr float kSpinProbe = 0.02f;            ///< rad/s step for the tyre force's slope against wheel spin
constexpr float kGravity = 9.81f;
constexpr float kBrakingTorque = 1;         ///< N m of brake that lights the brake flag
constexpr float kAssistSlipShare = 0.9f;    ///< share of the peak slip the stability assist lets the drive use
constexpr float kAssistFloor = 0.2f;        ///< share of it left even when the tyre's sideways grip is spent
constexpr float kCounterSteerMinSpeed = 3;  ///< m/s
constexpr float kCounterSteerMargin = 4;    ///< degrees of lock past the slide's angle
constexpr float kPedalHold = 0.05f;         ///< throttle below which a stopped car is held
constexpr float kDifferentialRate = 0.02f;  ///< share of a locked differential's pull per substep
constexpr float kYawMargin = 1.3f;          ///< yaw rate the assist leaves alone, against what grip sustains
constexpr float kYawMinSpeed = 5;           ///< m/s
constexpr float kYawDamping = 1.5f;         ///< N m s per kg of car per rad/s of excess yaw
}  // namespace

// The order is part of the contract: `AntiRoll` and `LockDifferentials` take wheels 0 and 1, then
// 2 and 3, as the left and right of one axle.
std::vector<WheelSetup> FourWheels(DriveLayout layout) {
    std::vector<WheelSetup> wheels{
        {.front = true, .left = true},
        {.front = true, .left = false},
        {.front = false, .left = true, .canSteer = false, .handbrake = true},
        {.front = false, .left = false, .canSteer = false, .handbrake = true},
    };
    ApplyLayout(wheels, layout);
    return wheels;
}

void ApplyLayout(std::vector<WheelSetup>& wheels, DriveLayout layout) {
    // With a rear layout the first bracket is false, so it equals `front` for the rear wheels
    // alone.
    for (WheelSetup& wheel : wheels)
        wheel.canPower = layout == DriveLayout::AllWheel || (layout == DriveLayout::Front) == wheel.front;
}

// The wheel states are sized from `setups_`, because the `wheels` parameter has been moved from by
// then; this needs `setups_` to be declared before `wheels_`.
CarModel::CarModel(CarSettings settings, std::vector<WheelSetup> wheels)
    : settings_(Sanitised(std::move(settings))), setups_(std::move(wheels)), wheels_(setups_.size()) {
    powertrain_.Reset(settings_);
    for (int i = 0; i < WheelCount(); ++i) wheels_[static_cast<size_t>(i)].radius = Radius(i);
}

// Wheel spin and the powertrain are left as they run; the wheels' radii follow at the next step.
void CarModel::SetSettings(const CarSettings& settings) { settings_ = Sanitised(settings); }

namespace {
using engine::Finite;
// Mass must be above 0 as well, since the substeps divide tyre forces by each wheel's share of it.
bool Finite(const BodyState& body) {
    return Finite(body.centreOfMass) && Finite(body.velocity) && Finite(body.angularVelocity) &&
           std::isfinite(body.rotation.w) && std::isfinite(body.rotation.x) && std::isfinite(body.rotation.y) &&
           std::isfinite(body.rotation.z) && std::isfinite(body.mass) && body.mass > 0;
}
}  // namespace

// A loss of 0.25 turns a 0.32 m tyre into 0.24 m. `RayLength` shrinks with it, so the car sinks at
// that corner before the spring takes up the same load.
float CarModel::Radius(int wheel) const {
    float loss = Setup(wheel).deflated ? settings_.tyres.deflatedRadiusLoss : 0;
    return settings_.tyres.radius * (1 - loss);
}

float CarModel::RayLength(int wheel) const { return settings_.suspension.maxLength + Radius(wheel); }

bool CarModel::Grounded() const {
    return std::any_of(wheels_.begin(), wheels_.end(), [](const WheelState& w) { return w.grounded; });
}

// The wheels' drawn rotation is kept, so a reset does not make them jump.
void CarModel::ResetMotion() {
    for (WheelState& wheel : wheels_) {
        wheel.spin = 0;
        wheel.steerAngle = 0;
    }
    steer_ = 0;
    powertrain_.Reset(settings_);
}

void CarModel::SetRolling(float speed) {
    // Each wheel turns at its own radius, a deflated one faster, while the powertrain below is
    // matched to the sheet's radius. At 20 m/s a 0.32 m wheel spins at 62.5 rad/s. The floor keeps
    // a zero radius from dividing.
    for (WheelState& wheel : wheels_) wheel.spin = speed / std::max(0.01f, wheel.radius);
    speed_ = speed;
    powertrain_.MatchSpeed(settings_, speed / std::max(0.01f, settings_.tyres.radius));
}

// Fills one contact per wheel with its ground, grip, axes and load. The loads are not final: they
// can still be below zero until `AntiRoll` has run. `mounts` and `contacts` need an entry for each
// wheel, which `Step` checks.
void CarModel::Suspend(const BodyState& body, std::span<const WheelMount> mounts,
                       std::span<const WheelContact> contacts, std::vector<Contact>& out, float dt) {
    const SuspensionSettings& suspension = settings_.suspension;
    float massShare = body.mass / static_cast<float>(std::max(1, WheelCount()));
    float steerAngle = steerAngle_;
    for (int i = 0; i < WheelCount(); ++i) {
        size_t k = static_cast<size_t>(i);
        const WheelSetup& setup = setups_[k];
        WheelState& state = wheels_[k];
        Contact& c = out[k];
        // Taken anew each step, as a tyre may have been deflated since the last one.
        state.radius = Radius(i);
        Vec3 up = mounts[k].rotation * engine::kUp;
        float angle = setup.canSteer ? steerAngle * setup.steerMultiplier : 0;
        state.steerAngle = WheelSteerAngle(angle, setup.left, settings_.steering.ackermann);
        Vec3 forward = engine::AngleAxis(state.steerAngle, up) * (mounts[k].rotation * engine::kForward);

        const WheelContact& hit = contacts[k];
        float rayLength = RayLength(i);
        // A hit past the ray's end or with a value that is not finite counts as no ground, so it
        // cannot spread into the body's forces.
        c.grounded = hit.hit && hit.distance <= rayLength && std::isfinite(hit.distance) && Finite(hit.point) &&
                     Finite(hit.normal) && Finite(mounts[k].position);
        float travel = c.grounded ? std::max(0.0f, rayLength - hit.distance) : 0;
        // With 0.5 m of suspension, a 0.3 m tyre and ground at 0.6 m, the ray is 0.8 m and travel
        // 0.2 m, so the centre sits 0.3 m below the mount. In the air travel is 0 and the wheel
        // hangs at full length.
        state.centre = mounts[k].position - up * (rayLength - travel - state.radius);
        c.ground = PropertiesOf(hit.ground);
        c.grip = GripOf(settings_.tyres, suspension.loadRating, c.ground.grip, setup.front, setup.deflated);
        c.inertia = std::max(0.05f, settings_.tyres.inertia);
        state.grounded = c.grounded;
        state.ground = hit.ground;
        state.compression = travel;
        // Grip and inertia are set before this exit because `SpinWheels` divides by the inertia of
        // a wheel in the air too.
        if (!c.grounded) {
            c.compression = 0;
            c.load = 0;
            continue;
        }
        c.point = hit.point;
        c.normal = engine::Normalised(hit.normal);
        if (c.normal == Vec3(0)) c.normal = up;
        // The heading is laid into the ground plane, so that tyre forces act along the surface and
        // the load alone acts across it. A heading straight along the normal leaves nothing, and
        // the wheel's axle then gives the direction.
        Vec3 along = forward - c.normal * glm::dot(forward, c.normal);
        c.forward = engine::Normalised(along);
        if (c.forward == Vec3(0))
            c.forward = engine::Normalised(glm::cross(mounts[k].rotation * engine::kRight, c.normal));
        c.right = glm::cross(c.normal, c.forward);
        // The body's speed at the contact, its turning included. It stays as it was at the start
        // of the step; the substeps move `forwardSpeed` and `sideSpeed` instead.
        c.pointVelocity = body.velocity + glm::cross(body.angularVelocity, c.point - body.centreOfMass);
        c.compression = travel;

        float compressionSpeed = -glm::dot(c.pointVelocity, up);
        // Past the bump stop the suspension stops the wheel's share of the body like a contact does: within the
        // step and without bouncing back, whatever the step's length.
        float stop = suspension.maxLength * kBumpStopShare;
        // With a maximum length of 0.3 m the stop begins at 0.255 m, so a travel of 0.275 m adds
        // 0.02 m at four times the spring. Closing at 1 m/s with a 375 kg share and a 0.02 s step
        // adds 18750 N, just what takes that speed away in the step; a rebounding wheel adds none.
        float bump = 0;
        if (travel > stop)
            bump = (travel - stop) * suspension.spring * kBumpStopStiffness +
                   std::max(0.0f, compressionSpeed) * massShare / dt;
        // A spring set for this wheel acts in plain proportion to travel and replaces the sheet's;
        // 0 means the sheet's.
        float spring = setup.spring > 0 ? setup.spring * std::max(0.0f, travel) : SpringForce(suspension, travel);
        c.load = spring + bump + DamperForce(suspension, compressionSpeed);
        state.contactPoint = c.point;
        state.contactNormal = c.normal;
    }
}

// Reads `steer_`, so it must be called after the steering has moved for this step.
float CarModel::SteerLimit(const BodyState& body) const {
    const SteeringSettings& steering = settings_.steering;
    float limit = MaxSteerAngle(steering, SpeedKmh());
    // Steering into a slide may turn the wheels as far as the car is sliding, and a little more, so that a
    // keyboard can catch what the handbrake started.
    Vec3 forward = body.rotation * engine::kForward, right = body.rotation * engine::kRight;
    float along = glm::dot(body.velocity, forward), across = glm::dot(body.velocity, right);
    // At a crawl a trace of sideways speed would already read as a large angle.
    if (std::hypot(along, across) < kCounterSteerMinSpeed) return limit;
    // At 10 m/s forwards and 4 m/s to the right the slide is about 22 degrees, so steering right
    // may use about 26, but not more than the low-speed lock. Steering the other way keeps the
    // usual limit. The absolute value makes reversing measure the same angle.
    float slide = std::atan2(across, std::fabs(along)) * engine::kDegreesPerRadian;
    if (steer_ * slide > 0)
        limit = std::max(limit, std::min(steering.lowSpeedAngle, std::fabs(slide) + kCounterSteerMargin));
    return limit;
}

// Expects wheels in left-right pairs; a last wheel without a partner gets no transfer. A wheel in
// the air takes part with a compression of 0 but receives no load.
void CarModel::AntiRoll(std::vector<Contact>& contacts) const {
    for (size_t left = 0; left + 1 < contacts.size(); left += 2) {
        size_t right = left + 1;
        float stiffness = setups_[left].front ? settings_.suspension.antiRollFront : settings_.suspension.antiRollRear;
        float force = AntiRollForce(stiffness, contacts[left].compression, contacts[right].compression);
        if (contacts[left].grounded) contacts[left].load += force;
        if (contacts[right].grounded) contacts[right].load -= force;
    }
    // The ground can push but not pull. Rebound damping or the transfer above may have brought a
    // load below zero, so the cut comes after both and before brakes and tyres read it.
    for (Contact& c : contacts) c.load = std::max(0.0f, c.load);
}

float CarModel::DriveShares(std::vector<Contact>& contacts) const {
    float frontPower = 0, rearPower = 0;
    for (const WheelSetup& setup : setups_)
        if (setup.canPower) (setup.front ? frontPower : rearPower) += std::max(0.0f, setup.powerMultiplier);
    // The sheet's split applies only when both axles are powered; otherwise the powered axle gets
    // everything.
    float frontShare = frontPower > 0 && rearPower > 0 ? settings_.drive.frontShare : (frontPower > 0 ? 1.0f : 0.0f);
    float spinSum = 0, weightSum = 0;
    for (size_t k = 0; k < contacts.size(); ++k) {
        const WheelSetup& setup = setups_[k];
        contacts[k].driveShare = 0;
        if (!setup.canPower) continue;
        float axlePower = setup.front ? frontPower : rearPower;
        float axleShare = setup.front ? frontShare : 1 - frontShare;
        contacts[k].driveShare = axlePower > 0 ? axleShare * std::max(0.0f, setup.powerMultiplier) / axlePower : 0;
        spinSum += contacts[k].driveShare * wheels_[k].spin;
        weightSum += contacts[k].driveShare;
    }
    return weightSum > 0 ? spinSum / weightSum * kRpmPerRadianPerSecond : 0;
}

void CarModel::Step(const CarInput& rawInput, const BodyState& body, std::span<const WheelMount> mounts,
                    std::span<const WheelContact> contacts, float dt) {
    // Cleared before the checks, so a refused step leaves no forces of the step before for the
    // caller to apply again.
    forces_.clear();
    torque_ = Vec3(0);
    // Written as `!(dt > 0)` so that a NaN step is refused too.
    if (!(dt > 0) || mounts.size() < setups_.size() || contacts.size() < setups_.size() || !Finite(body)) return;
    CarInput input = Sanitised(rawInput);
    Vec3 forward = body.rotation * engine::kForward;
    speed_ = glm::dot(body.velocity, forward);

    float steerTarget =
        std::clamp(input.steer * settings_.body.steeringSensitivity * SensitivityScale(settings_.steering, SpeedKmh()),
                   -1.0f, 1.0f);
    steer_ = SteerTowards(settings_.steering, steer_, steerTarget, SpeedKmh(), dt);
    // `steer_` is a share of the lock, -1..1, and the limit is in degrees: 0.5 of 30 gives 15.
    steerAngle_ = steer_ * SteerLimit(body);

    std::vector<Contact>& now = contacts_;
    now.assign(setups_.size(), Contact{});
    Suspend(body, mounts, contacts, now, dt);
    AntiRoll(now);
    float wheelRpm = DriveShares(now);
    // Must come before `Brake`, which works from the pedals the powertrain returns and takes only
    // the handbrake from the raw input.
    Pedals pedals = powertrain_.Control(settings_, input, speed_, wheelRpm, dt);

    Brake(input, pedals, now);
    // A step of 0.0165 s gives 17 substeps of about 0.97 ms. One of 0.02 s may divide to a hair
    // over 20 in floating point, and the margin keeps it at 20.
    int substeps = std::max(1, static_cast<int>(std::ceil(dt / kSubstep - kSubstepRounding)));
    float massShare = body.mass / static_cast<float>(now.size());
    for (int step = 0; step < substeps; ++step) SpinWheels(now, massShare, dt / static_cast<float>(substeps));
    Report(now, massShare, substeps, dt);
    Aerodynamics(body);
    YawStability(body);
}

using engine::tyre::kLowSpeed;
using engine::tyre::Slip;
using engine::tyre::SlipOf;
using engine::tyre::SpinAfterFriction;

// Splits what slows a wheel into `brake`, which brings in the anti-lock, and `friction`, which
// does not. Both are torques that hold for the whole step. It also sets the speeds and clears the
// sums that the substeps build on.
void CarModel::Brake(const CarInput& input, const Pedals& pedals, std::vector<Contact>& contacts) {
    const CarSettings& s = settings_;
    int frontWheels = 0, rearWheels = 0;
    for (const WheelSetup& setup : setups_) (setup.front ? frontWheels : rearWheels) += setup.canBrake ? 1 : 0;
    // With the throttle released at very low speed the brakes come on by themselves, so a parked
    // car does not creep.
    bool holding = pedals.throttle < kPedalHold && std::fabs(speed_) < s.brakes.holdSpeed;
    for (size_t k = 0; k < contacts.size(); ++k) {
        const WheelSetup& setup = setups_[k];
        Contact& c = contacts[k];
        c.forwardSpeed = glm::dot(c.pointVelocity, c.forward);
        c.sideSpeed = glm::dot(c.pointVelocity, c.right);
        c.sumLongitudinal = c.sumLateral = 0;
        float axleBias = setup.front ? s.brakes.frontBias : 1 - s.brakes.frontBias;
        int axleWheels = std::max(1, setup.front ? frontWheels : rearWheels);
        // 3000 N m with a front bias of 0.6 gives each of two front wheels 900, and at least 360
        // while holding. Only wheels that can brake are counted, so they carry their axle's whole
        // share.
        float full = setup.canBrake ? s.brakes.maxTorque * axleBias / static_cast<float>(axleWheels) : 0;
        c.brake = full * pedals.brake;
        if (holding) c.brake = std::max(c.brake, full * kHoldBrakeShare);
        float hand = setup.handbrake && setup.canBrake ? s.brakes.handbrakeTorque * input.handbrake : 0;
        float rolling = s.suspension.rollingResistanceTorque + c.load * wheels_[k].radius * kRollingCoefficient;
        // The ground scales the rolling resistance but not the handbrake.
        c.friction = hand + rolling * c.ground.rollingResistance;
        wheels_[k].braking = c.brake + hand > kBrakingTorque;
        if (hand > 0) {  // a handbrake locks: no anti-lock on that wheel
            c.friction += c.brake;
            c.brake = 0;
        }
    }
}

// Advances all wheels by one substep of `h` seconds: the powertrain first, from spins no wheel has
// changed yet, then each wheel with its tyre, then the differentials.
void CarModel::SpinWheels(std::vector<Contact>& contacts, float massShare, float h) {
    const CarSettings& s = settings_;
    float ratio = powertrain_.Ratio(s);
    float efficiency = std::clamp(s.gearbox.efficiency, 0.0f, 1.0f);
    float wheelSpeed = 0, wheelInverseInertia = 0;
    for (size_t k = 0; k < contacts.size(); ++k) {
        wheelSpeed += contacts[k].driveShare * wheels_[k].spin;
        // The inertia the clutch feels through the shares: two wheels of inertia 1 with half the
        // drive each sum to 0.5, as if they were one wheel of inertia 2.
        wheelInverseInertia += contacts[k].driveShare * contacts[k].driveShare / contacts[k].inertia;
    }
    float clutchTorque = powertrain_.Substep(s, wheelSpeed, wheelInverseInertia, h);

    for (size_t k = 0; k < contacts.size(); ++k) {
        Contact& c = contacts[k];
        WheelState& wheel = wheels_[k];
        float radius = wheel.radius;
        float drive = clutchTorque * ratio * efficiency * c.driveShare;
        wheel.driveTorque = drive;
        float spin = wheel.spin;
        // Without load there is no tyre force, so only drive, brakes and friction change the spin.
        if (!c.grounded || c.load <= 0) {
            float free = spin + h * drive / c.inertia;
            wheel.spin = SpinAfterFriction(free, h * (c.brake + c.friction) / c.inertia);
            continue;
        }
        auto force = [&](float w) {
            Slip slip = SlipOf(w, radius, c.forwardSpeed, c.sideSpeed);
            return CombinedTyreForce(c.grip, c.load, slip.ratio, slip.angle);
        };
        // Implicit in the spin: the tyre's slope against spin joins the wheel's inertia, so a stiff tyre on a
        // light wheel cannot ring at any substep.
        TyreForce now = force(spin);
        // Past the tyre's peak the force falls as spin grows. That negative slope would take
        // inertia away and could bring the divisor to zero, so it counts as 0. A slope of 2000 N
        // per rad/s at a 0.3 m radius and 1 ms adds 0.6 to the inertia.
        float slope = std::max(0.0f, (force(spin + kSpinProbe).longitudinal - now.longitudinal) / kSpinProbe);
        float inertia = c.inertia + h * radius * slope;
        float free = spin + h * (drive - radius * now.longitudinal) / inertia;
        float next = SpinAfterFriction(free, h * (c.brake + c.friction) / inertia);
        if (s.brakes.antiLock && c.brake > 0 && std::fabs(c.forwardSpeed) > kAntiLockMinSpeed) {
            // At 20 m/s with a peak slip of 0.1 and a 0.32 m radius this is 57.5 rad/s, where free
            // rolling is 62.5.
            float held = c.forwardSpeed * (1 - kAntiLockSlipShare * c.grip.peakSlipRatio) / radius;
            bool forwards = c.forwardSpeed > 0;
            // The anti-lock steps in only if the brakes took the wheel past the held spin in this
            // substep. A wheel already slower, as after landing, is left for the tyre to spin up
            // and is not set to speed at once.
            if (forwards ? (next < held && free >= held) : (next > held && free <= held)) next = held;
        }
        if (c.driveShare > 0) next = HoldTraction(c, drive, radius, next);
        wheel.spin = next;
        // The force also moves the car's share at this wheel, which the next substep's slip sees.
        TyreForce applied = force(next);
        // 1000 N over 1 ms on a 400 kg share changes the speed by 0.0025 m/s. This is a local
        // estimate; the body itself moves when the caller applies the averaged force.
        c.forwardSpeed += applied.longitudinal * h / massShare;
        c.sideSpeed += applied.lateral * h / massShare;
        c.sumLongitudinal += applied.longitudinal;
        c.sumLateral += applied.lateral;
    }
    LockDifferentials(contacts);
}

// Returns `spin` limited so that the drive does not push the tyre past its useful slip. No assist
// or no drive torque leaves it as it is.
float CarModel::HoldTraction(const Contact& c, float drive, float radius, float spin) const {
    float assist = settings_.drive.stabilityAssist;
    if (assist <= 0 || drive == 0) return spin;
    // What the friction ellipse leaves for driving once the tyre corners, and a little less.
    float reference = std::max(std::fabs(c.forwardSpeed), kLowSpeed);
    // 1 here means cornering at the tyre's peak slip angle. At 0.6 the room left is 0.8, and a
    // peak slip ratio of 0.1 with full assist allows 0.072; half the assist doubles that.
    float cornering = std::atan(c.sideSpeed / reference) / c.grip.peakSlipAngle;
    float room = std::sqrt(std::max(0.0f, 1 - cornering * cornering));
    float allowed = c.grip.peakSlipRatio * kAssistSlipShare * std::max(kAssistFloor, room) / assist;
    float limit = (c.forwardSpeed + std::copysign(allowed * reference, drive)) / radius;
    // The bound at 0 matters when the car rolls against the drive: the wheel may always come to a
    // stand and is not forced to turn backwards with the car.
    return drive > 0 ? std::min(spin, std::max(limit, 0.0f)) : std::max(spin, std::min(limit, 0.0f));
}

// Publishes each wheel's readings and turns the substeps' sums into one force per grounded wheel.
// It must run after the last substep, as it uses the final spin.
void CarModel::Report(std::vector<Contact>& contacts, float massShare, int substeps, float dt) {
    for (size_t k = 0; k < contacts.size(); ++k) {
        Contact& c = contacts[k];
        WheelState& wheel = wheels_[k];
        // `fmod` keeps the sign, so a wheel rolling backwards has an angle between -360 and 0 once
        // it passes zero.
        wheel.rotation = std::fmod(wheel.rotation + wheel.spin * dt * engine::kDegreesPerRadian, 360.0f);
        wheel.load = c.load;
        if (!c.grounded) {
            wheel.slipRatio = wheel.slipAngle = wheel.combinedSlip = wheel.skid = wheel.smoke = wheel.dust = 0;
            continue;
        }
        // Measured from the body's speed at the start of the step, not from the speeds the
        // substeps have moved on.
        float startForward = glm::dot(c.pointVelocity, c.forward);
        float startSide = glm::dot(c.pointVelocity, c.right);
        Slip slip = SlipOf(wheel.spin, wheel.radius, startForward, startSide);
        TyreForce measure = CombinedTyreForce(c.grip, std::max(c.load, 1.0f), slip.ratio, slip.angle);
        wheel.slipRatio = slip.ratio;
        wheel.slipAngle = slip.angle;
        wheel.combinedSlip = measure.combinedSlip;
        float slideSpeed = std::hypot(wheel.spin * wheel.radius - startForward, startSide);
        // A combined slip of 1.65 gives 0.5, and sliding at 1.5 m/s gives another 0.5, so the skid
        // is 0.25. The speed factor keeps a creeping car quiet, where a tiny slide can be a large
        // slip ratio.
        float skid = std::clamp((measure.combinedSlip - kSkidStart) / kSkidRange, 0.0f, 1.0f) *
                     std::clamp(slideSpeed / kSkidSpeed, 0.0f, 1.0f) * (c.load > 0 ? 1.0f : 0.0f);
        wheel.skid = skid;
        wheel.smoke = c.ground.smokes ? skid : 0;
        wheel.dust = c.ground.smokes ? 0 : skid;

        float inverse = 1.0f / static_cast<float>(substeps);
        // The caller applies one force over the whole step, so the mean over the substeps gives
        // the same push as they did.
        Vec3 tyre = c.forward * (c.sumLongitudinal * inverse) + c.right * (c.sumLateral * inverse);
        // Soft ground drags at the wheel, never more than stops it within the step.
        Vec3 planeVelocity = c.forward * startForward + c.right * startSide;
        Vec3 drag = -planeVelocity * std::min(c.ground.drag, massShare / dt);
        // Acting at the contact and not at the centre of mass, this force is what pitches, rolls
        // and turns the body.
        forces_.push_back({c.normal * c.load + tyre + drag, c.point});
    }
}

// Draws each powered pair's spins together without changing their sum. At full lock 60 and 50
// rad/s become 59.9 and 50.1 in one substep. The rate is per substep, so changing `kSubstep`
// changes how hard the differential locks.
void CarModel::LockDifferentials(std::vector<Contact>& contacts) {
    float lock = std::clamp(settings_.drive.differentialLock, 0.0f, 1.0f) * kDifferentialRate;
    for (size_t left = 0; left + 1 < contacts.size(); left += 2) {
        size_t right = left + 1;
        if (!setups_[left].canPower || !setups_[right].canPower) continue;
        float mean = (wheels_[left].spin + wheels_[right].spin) / 2;
        wheels_[left].spin += (mean - wheels_[left].spin) * lock;
        wheels_[right].spin += (mean - wheels_[right].spin) * lock;
    }
}

// Runs in the air as well. Drag follows the whole velocity, while down-force follows the forward
// speed alone, so a car sliding sideways gets little. With a density of 1.2 and a drag area of
// 0.7, 30 m/s gives 378 N. Acting at the centre of mass, neither turns the car.
void CarModel::Aerodynamics(const BodyState& body) {
    const BodySettings& b = settings_.body;
    Vec3 up = body.rotation * engine::kUp;
    float speed = glm::length(body.velocity);
    Vec3 drag = -body.velocity * (0.5f * b.airDensity * b.dragArea * speed);
    Vec3 down = -up * (0.5f * b.airDensity * b.downforceArea * speed_ * speed_);
    forces_.push_back({drag + down, body.centreOfMass});
}

void CarModel::YawStability(const BodyState& body) {
    float strength = std::clamp(settings_.body.yawStability, 0.0f, 1.0f);
    if (strength <= 0 || !Grounded()) return;
    Vec3 up = body.rotation * engine::kUp;
    float yawRate = glm::dot(body.angularVelocity, up);
    // Grip allows a sideways acceleration of grip times gravity, and dividing by speed gives the
    // yaw rate it can hold. With a grip of 1 at 20 m/s, margin included, that is about 0.64 rad/s.
    // The least speed keeps the divisor off zero.
    float sustainable = kYawMargin * settings_.tyres.sideGrip * kGravity / std::max(std::fabs(speed_), kYawMinSpeed);
    // Zero inside the band, so ordinary cornering meets no torque; a yaw rate of 1 against 0.64
    // leaves 0.36 to be damped.
    float excess = yawRate - std::clamp(yawRate, -sustainable, sustainable);
    torque_ = -up * (strength * excess * kYawDamping * body.mass);
}

}  // namespace drive
