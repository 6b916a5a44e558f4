/*
 * Trails a chase camera behind a moving target with exponential smoothing. Update eases the
 * heading, orbit and flag offsets first because Goal reads them all, then trails the position from
 * last frame's goal to this one's. Shake and felt acceleration stay out of position_ and are added
 * when Position() is read, so they never feed back into the smoothing.
 */
#include "packages/drive/follow_camera_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/math/units.h"

namespace drive {

using engine::Vec3;

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kLookHeightShare = FollowCameraRig::kLookHeightShare;
/// Incommensurate frequencies so the shake never repeats visibly.
constexpr float kShakeRatios[3] = {1.0f, 1.37f, 0.73f};
}  // namespace

void FollowCameraSettings::Fields(engine::Record& r) {
    r("distance", distance);
    r("height", height);
    r("pitch", pitch);
    r("headingLag", headingLag);
    r("positionLag", positionLag);
    r("travelShare", travelShare);
    r("travelSpeed", travelSpeed);
    r("fieldOfView", fieldOfView);
    r("speedFieldOfView", speedFieldOfView);
    r("fieldOfViewSpeed", fieldOfViewSpeed);
    r("orbitSensitivity", orbitSensitivity);
    r("orbitReturnDelay", orbitReturnDelay);
    r("orbitReturnLag", orbitReturnLag);
    r("minPitch", minPitch);
    r("maxPitch", maxPitch);
    r("shakeFrequency", shakeFrequency);
    r("shakeDecay", shakeDecay);
    r("shakeAngle", shakeAngle);
    r("shakeOffset", shakeOffset);
    r("gForceShift", gForceShift);
    r("gForceLag", gForceLag);
    r("gasPullBack", gasPullBack);
    r("nitroPullBack", nitroPullBack);
    r("brakePullIn", brakePullIn);
    r("airborneLift", airborneLift);
    r("gearChangeShake", gearChangeShake);
    r("flagLag", flagLag);
}

float Approach(float current, float target, float lag, float dt) {
    if (!(lag > 0)) return target;
    // When dt equals lag, exp(-1) leaves about 37% of the gap. Decay factors multiply, so two half
    // steps land where one whole step does.
    return target + (current - target) * std::exp(-std::max(0.0f, dt) / lag);
}

Vec3 Approach(Vec3 current, Vec3 target, float lag, float dt) {
    if (!(lag > 0)) return target;
    return target + (current - target) * std::exp(-std::max(0.0f, dt) / lag);
}

Vec3 Trail(Vec3 current, Vec3 from, Vec3 to, float lag, float dt) {
    if (!(lag > 0) || !(dt > 0)) return to;
    // At 30 m/s with a lag of 0.06 s this is 1.8 m.
    Vec3 lead = (to - from) / dt * lag;  // how far a steady chase trails the target
    // A camera already trailing by `lead` makes the bracket zero and stays exactly that far
    // behind; any other error decays.
    return to - lead + (current - from + lead) * std::exp(-dt / lag);
}

float ApproachAngle(float current, float target, float lag, float dt) {
    // From 170 to -170 the raw difference is -340, which wraps to 20, so the turn crosses 180
    // instead of going all the way back.
    float difference = std::remainder(target - current, 360.0f);
    return std::remainder(Approach(current, current + difference, lag, dt), 360.0f);
}

float FollowCameraRig::TargetHeading(const CameraTarget& target) const {
    // Heading 0 points along +z and 90 along +x; the travel angle below uses the same convention,
    // so the two can be subtracted.
    float nose = std::atan2(target.forward.x, target.forward.z) * engine::kDegreesPerRadian;
    Vec3 flat{target.velocity.x, 0, target.velocity.z};
    float speed = glm::length(flat);
    // Near standstill the direction of travel is mostly noise, and at zero speed it has none.
    if (speed < 0.5f) return nose;
    float travel = std::atan2(flat.x, flat.z) * engine::kDegreesPerRadian;
    // Reversing: keep looking along the nose rather than swinging round to face the car.
    if (glm::dot(flat, target.forward) < 0) return nose;
    // With the defaults, 4 m/s gives 0.6 * 0.5 = 0.3, so a slide 40 degrees off the nose turns the
    // heading by 12.
    float share = settings.travelShare * std::clamp(speed / std::max(0.1f, settings.travelSpeed), 0.0f, 1.0f);
    return nose + std::remainder(travel - nose, 360.0f) * share;
}

Vec3 FollowCameraRig::Goal(const CameraTarget& target) const {
    float yaw = heading_ + orbitYaw_;
    // Clamped again here because the settings may have changed since the orbit was stored.
    // minPitch must not exceed maxPitch, or std::clamp is undefined.
    float pitch = std::clamp(settings.pitch + orbitPitch_, settings.minPitch, settings.maxPitch);
    engine::Quat turn = engine::FromEuler({pitch, yaw, 0});
    Vec3 look = target.position + Vec3(0, settings.height * kLookHeightShare, 0);
    // The camera keeps this radius from the look point at any pitch, so orbiting does not change
    // the distance: by default hypot(5.6, 0.935), about 5.68 m.
    float along = std::hypot(settings.distance + pull_, settings.height * (1 - kLookHeightShare));
    return look + turn * Vec3(0, 0, -along) + Vec3(0, lift_, 0);
}

void FollowCameraRig::FollowFlags(float dt) {
    float pull = 0;
    if (flags.gas) pull += settings.gasPullBack;
    if (flags.nitro) pull += settings.nitroPullBack;
    // The flag is true while the brakes are released, hence the negation. Gas and brake together
    // leave 0.3 - 0.25 = 0.05 m of pull back.
    if (!flags.brake) pull -= settings.brakePullIn;
    pull_ = Approach(pull_, pull, settings.flagLag, dt);
    lift_ = Approach(lift_, flags.airborneAddition ? settings.airborneLift : 0.0f, settings.flagLag, dt);
    // Shakes on the rising edge, so a flag held over many frames shakes once.
    if (flags.gearChange && !wasChangingGear_) Shake(settings.gearChangeShake);
    wasChangingGear_ = flags.gearChange;
}

// Heading, orbit, pull and lift must be set before Goal reads them. Setting goal_ as well keeps
// the next Trail from seeing the jump as motion. A shake under way carries on.
void FollowCameraRig::Snap(const CameraTarget& target) {
    heading_ = TargetHeading(target);
    orbitYaw_ = orbitPitch_ = 0;
    pull_ = lift_ = 0;
    position_ = goal_ = Goal(target);
    lookAt_ = target.position + Vec3(0, settings.height * kLookHeightShare, 0);
    lastVelocity_ = target.velocity;  // a respawn's jump in speed is no jolt
    gForce_ = gForceOffset_ = Vec3(0);
    placed_ = true;
}

void FollowCameraRig::Shake(float amount) { shake_ = std::clamp(shake_ + std::max(0.0f, amount), 0.0f, 1.0f); }

void FollowCameraRig::Update(const CameraTarget& target, OrbitInput orbit, float dt) {
    // The first Update places the camera itself, so it does not sweep in from the origin.
    if (!placed_) Snap(target);
    dt = std::max(0.0f, dt);
    heading_ = ApproachAngle(heading_, TargetHeading(target), settings.headingLag, dt);

    if (orbit.yaw != 0 || orbit.pitch != 0) {
        orbitYaw_ = std::remainder(orbitYaw_ + orbit.yaw * settings.orbitSensitivity, 360.0f);
        float pitchRoom = settings.maxPitch - settings.pitch;
        // Limits the stored orbit, not just the result, so dragging past the end builds up no
        // excess to undo. By default the range is -19 to 61 degrees around the set pitch of 9.
        orbitPitch_ = std::clamp(orbitPitch_ + orbit.pitch * settings.orbitSensitivity,
                                 settings.minPitch - settings.pitch, pitchRoom);
        sinceOrbit_ = 0;
    } else {
        sinceOrbit_ += dt;
        if (sinceOrbit_ > settings.orbitReturnDelay) {
            orbitYaw_ = ApproachAngle(orbitYaw_, 0, settings.orbitReturnLag, dt);
            orbitPitch_ = Approach(orbitPitch_, 0, settings.orbitReturnLag, dt);
        }
    }

    FollowFlags(dt);
    Vec3 goal = Goal(target);
    // goal_ must still hold last frame's goal here; it is replaced just after.
    position_ = Trail(position_, goal_, goal, settings.positionLag, dt);
    goal_ = goal;
    lookAt_ = target.position + Vec3(0, settings.height * kLookHeightShare, 0);

    float speed = glm::length(target.velocity);
    fieldOfView_ = settings.fieldOfView + settings.speedFieldOfView *
                                              std::clamp(speed / std::max(1.0f, settings.fieldOfViewSpeed), 0.0f, 1.0f);

    // Braking swings the camera towards the car and speeding up drags it back, as a body in the seat feels it.
    constexpr float kGravity = 9.81f;  ///< m/s2
    constexpr float kMostG = 2;        ///< a crash's jolt swings no farther than this much acceleration
    // A frame with no time would divide by zero, so the smoothed value is kept.
    if (dt > 0) {
        Vec3 felt = (target.velocity - lastVelocity_) / (dt * kGravity);
        // Stopping from 10 m/s within 0.02 s would read as about 51 g; it keeps its direction but
        // is cut to 2.
        if (glm::length(felt) > kMostG) felt = glm::normalize(felt) * kMostG;
        gForce_ = engine::Vec3(Approach(gForce_.x, felt.x, settings.gForceLag, dt),
                               Approach(gForce_.y, felt.y, settings.gForceLag, dt),
                               Approach(gForce_.z, felt.z, settings.gForceLag, dt));
    }
    lastVelocity_ = target.velocity;
    gForceOffset_ = -gForce_ * settings.gForceShift;

    // At the default decay of 3.5 a shake halves about every 0.2 s, whatever the frame rate.
    shake_ *= std::exp(-settings.shakeDecay * dt);
    shakeTime_ += dt;
    float phase = shakeTime_ * settings.shakeFrequency * kTwoPi;
    Vec3 wave{std::sin(phase * kShakeRatios[0]), std::sin(phase * kShakeRatios[1] + 1.3f),
              std::sin(phase * kShakeRatios[2] + 2.1f)};
    shakePosition_ = wave * (shake_ * settings.shakeOffset);
    // The wave's axes are rotated so that tilt and offset about the same axis do not move in step.
    shakeAngles_ = Vec3(wave.y, wave.z, wave.x) * (shake_ * settings.shakeAngle);
}

engine::Quat FollowCameraRig::Rotation() const {
    // Aims from the position without shake or g-force swing, so those shift the view instead of
    // being cancelled by re-aiming. The shake's angles then turn about the camera's own axes.
    engine::Quat look = engine::LookRotation(lookAt_ - position_);
    return look * engine::FromEuler(shakeAngles_);
}

}  // namespace drive
