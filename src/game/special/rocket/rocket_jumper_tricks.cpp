// The rocket car's air tricks: rolls and flips from the driver's steering and pedals, played as scripted turns
// one physics step at a time, and a yaw turn from the steering.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/special/rocket/rocket_gas_tank.h"
#include "game/special/rocket/rocket_jumper.h"
#include "game/special/rocket/rocket_vfx_holder.h"
#include "packages/drive/car_controller.h"

using L = ThrusterNozzleLocation;
using engine::Vec3;

namespace {
constexpr float kPedalTapThreshold = 0.2f;    ///< throttle or brake that counts as a tap
constexpr float kNozzleSwitchSeconds = 0.5f;  ///< overlapping flips take turns showing their nozzles
constexpr float kMinDivisor = 0.01f;
constexpr float kFullTurn = 360;  ///< degrees
}  // namespace

// Both guards keep the result at 0.01 s or more, so AdvanceFlips can divide by it. A 0.6 s roll at
// multiplier 2 takes 0.3 s; a multiplier of 0 counts as 0.01 and stretches it to 60 s.
float RocketJumper::RollDuration() const {
    return std::max(kMinDivisor, _doubleTapKickflipDuration / std::max(kMinDivisor, _rollFlipSpeedMultiplier));
}

float RocketJumper::PitchDuration() const {
    return std::max(kMinDivisor, _pitchKickflipDuration / std::max(kMinDivisor, _pitchFlipSpeedMultiplier));
}

void RocketJumper::ReadTrickInput(float& steer, float& throttle, float& brake) const {
    const drive::CarInput& input = _car->input;
    steer = input.steer;
    throttle = input.throttle;
    brake = input.brake;
}

void RocketJumper::ClearTapMemory() {
    _leftSteerPressed = _rightSteerPressed = _gasPressed = _brakePressed = false;
    _lastLeftSteerTime = _lastRightSteerTime = _lastGasTapTime = _lastBrakeTapTime = kNever;
}

// Order decides which trick wins: double taps are looked at first, so a second steer tap becomes
// the double-tap roll and not the one a threshold crossing starts. The two rolls exclude each
// other and can therefore share one nozzle list, while a pitch flip may start during either.
void RocketJumper::TrickStep(bool hoverForm) {
    float steer = 0, throttle = 0, brake = 0;
    ReadTrickInput(steer, throttle, brake);
    double now = engine::Time::Now();
    if (_enableDoubleTapKickflip && !_doubleTapKickflipActive && !_kickflipActive) DetectSteerDoubleTap(steer, now);
    if (_enablePitchKickflip && !_pitchKickflipActive) DetectPedalDoubleTap(throttle, brake, now);
    // A crossing needs the previous step inside the threshold. With 0.5, going from 0.3 to 0.8
    // counts, but swinging from -0.8 to 0.8 in one step does not, since only the sizes are
    // compared.
    bool crossed = std::fabs(steer) > _kickflipSteerThreshold && std::fabs(_lastSteerInput) <= _kickflipSteerThreshold;
    // Stored before the early returns, so a crossing made during a flip is used up and cannot
    // start a roll once the flip is over.
    _lastSteerInput = steer;
    bool windowOpen = _kickflipOnAirSteer && _jumpStateTimer > 0;
    if (_kickflipActive) return;
    if (crossed && !_doubleTapKickflipActive && !_pitchKickflipActive && windowOpen) {
        StartSteerRoll(steer < 0);
        if (_kickflipActive) return;
    }
    if (_doubleTapKickflipActive) return;
    // In hover form an open window does not hold back the yaw turn; otherwise steering is reserved
    // for the roll until the window closes.
    bool blocked = _pitchKickflipActive || (!hoverForm && windowOpen);
    if (!blocked && std::fabs(steer) > _airYawSteerThreshold) {
        AirYaw(steer);
        return;
    }
    if (blocked) return;
    if (RocketVFXHolder* vfx = _vfx.Get()) {
        vfx->StopNozzle(L::SideLeft);
        vfx->StopNozzle(L::SideRight);
    }
}

namespace {
/// One input's tap memory: true on the second fresh tap within `window` of the first, which is then forgotten.
bool SecondTap(bool beyond, bool& pressed, double& lastTap, double now, double window) {
    bool fresh = beyond && !pressed;
    pressed = beyond;
    if (!fresh) return false;
    if (now - lastTap <= window) {
        // Minus infinity makes the next gap infinite, so a third tap opens a new pair. With a 0.3
        // s window, taps at 1.0, 1.2 and 1.4 s give false, true, false.
        lastTap = -std::numeric_limits<double>::infinity();
        return true;
    }
    lastTap = now;
    return false;
}
}  // namespace

void RocketJumper::DetectSteerDoubleTap(float steer, double now) {
    bool left = steer<-_kickflipSteerThreshold, right = steer> _kickflipSteerThreshold;
    if (RocketGasTank* tank = _gasTank.Get(); tank && !tank->HasGas(_doubleTapKickflipGasCost)) {
        // The pressed flags still follow the stick while gas is short, so steering held until the
        // tank refills is not taken for a new tap.
        _leftSteerPressed = left;
        _rightSteerPressed = right;
        _lastLeftSteerTime = _lastRightSteerTime = kNever;  // a tap the tank cannot pay is forgotten
        return;
    }
    bool leftTwice = SecondTap(left, _leftSteerPressed, _lastLeftSteerTime, now, _doubleTapWindow);
    if (leftTwice) {
        // The right side skips SecondTap on this path, so its flag is set here; after a swing from
        // right to left it would otherwise stay pressed and hide the next right tap.
        _rightSteerPressed = right;
        StartDoubleTapRoll(+1);
        return;
    }
    if (SecondTap(right, _rightSteerPressed, _lastRightSteerTime, now, _doubleTapWindow)) StartDoubleTapRoll(-1);
}

// Throttle is tested first, so when both pedals complete a double tap in one step the front flip
// wins.
void RocketJumper::DetectPedalDoubleTap(float throttle, float brake, double now) {
    bool gas = throttle > kPedalTapThreshold, stop = brake > kPedalTapThreshold;
    if (RocketGasTank* tank = _gasTank.Get(); tank && !tank->HasGas(_doubleTapKickflipGasCost)) {
        _gasPressed = gas;
        _brakePressed = stop;
        _lastGasTapTime = _lastBrakeTapTime = kNever;
        return;
    }
    if (SecondTap(gas, _gasPressed, _lastGasTapTime, now, _doubleTapWindow)) {
        _brakePressed = stop;
        StartPitchFlip(true);
        return;
    }
    if (SecondTap(stop, _brakePressed, _lastBrakeTapTime, now, _doubleTapWindow)) StartPitchFlip(false);
}

// The axis and rotation are frozen at the start because AdvanceFlips works out every pose from
// them, not from the previous pose. This roll takes no gas and runs without nozzles too.
void RocketJumper::StartSteerRoll(bool left) {
    if (!_rb || _kickflipActive) return;
    engine::Transform& self = Place();
    _kickflipActive = true;
    _kickflipDir = left ? 1 : -1;
    _kickflipAxis = self.Forward();
    _kickflipStartRotation = self.Rotation();
    _kickflipRun = FlipProgress{};
    BeginRollNozzles(left);
}

void RocketJumper::StartDoubleTapRoll(int dir) {
    if (!_rb || _doubleTapKickflipActive) return;
    if (RocketGasTank* tank = _gasTank.Get(); tank && !tank->ConsumeGas(_doubleTapKickflipGasCost)) return;
    if (!_vfx) return;  // without nozzles the roll ends as it starts
    engine::Transform& self = Place();
    _doubleTapKickflipActive = true;
    _doubleTapKickflipDir = dir;
    _doubleTapKickflipRun = FlipProgress{.previousUp = self.Up(), .axis = self.Forward(), .start = self.Rotation()};
    BeginRollNozzles(dir > 0);
}

void RocketJumper::StartPitchFlip(bool front) {
    if (!_rb || _pitchKickflipActive) return;
    if (RocketGasTank* tank = _gasTank.Get(); tank && !tank->ConsumeGas(_doubleTapKickflipGasCost)) return;
    if (!_vfx) return;
    engine::Transform& self = Place();
    _pitchKickflipActive = true;
    _pitchKickflipDir = front ? 1 : -1;
    _pitchKickflipFixedAxis = self.Right();
    _pitchKickflipRun = FlipProgress{.start = self.Rotation()};
    BeginPitchNozzles(front);
}

// Turns the starting rotation about the axis by the total angle so far. As no small turns are
// added up, rounding does not build up and 360 degrees comes back to the start; a turn made by
// physics in between is overwritten.
void RocketJumper::SetFlipRotation(Vec3 axis, engine::Quat start, float degrees) {
    engine::Quat turned = engine::AngleAxis(degrees, axis) * start;
    Place().SetRotation(turned);
}

// Takes away only the part of the spin along the axis: spin (0, 3, 5) about (0, 0, 1) becomes (0,
// 3, 0). An axis with no direction leaves the spin alone.
void RocketJumper::RemoveSpinAbout(Vec3 axis) {
    engine::RigidBody* body = _rb.Get();
    Vec3 unit = engine::Normalised(axis);
    if (!body || unit == Vec3(0)) return;
    Vec3 spin = body->AngularVelocity();
    body->SetAngularVelocity(spin - unit * glm::dot(spin, unit));
}

// Each flip sets the whole rotation, so when a roll and a pitch flip overlap, the pitch flip,
// written last, decides the pose. Both clocks still run, and each flip ends on its own.
void RocketJumper::AdvanceFlips(float dt) {
    if (_kickflipActive) {
        float duration = RollDuration();
        _kickflipRun.elapsed += dt;
        // With a 0.5 s roll, 0.1 s elapsed gives t = 0.2; the easing bends that and the full turn
        // scales it to degrees. The clamp keeps a late last step at t = 1.
        float t = std::clamp(_kickflipRun.elapsed / duration, 0.0f, 1.0f);
        SetFlipRotation(_kickflipAxis, _kickflipStartRotation,
                        KickflipEase(_kickflipEaseType, t) * kFullTurn * float(_kickflipDir));
        if (_kickflipRun.elapsed >= duration) FinishSteerRoll(true);
    }
    if (_doubleTapKickflipActive) {
        FlipProgress& run = _doubleTapKickflipRun;
        float duration = RollDuration();
        run.elapsed += dt;
        float t = std::clamp(run.elapsed / duration, 0.0f, 1.0f);
        float degrees = KickflipEase(_kickflipEaseType, t) * kFullTurn * float(_doubleTapKickflipDir);
        SetFlipRotation(run.axis, run.start, degrees);
        Vec3 up = engine::AngleAxis(degrees, run.axis) * (run.start * engine::kUp);
        // The turn made in this step, measured between the two up vectors and signed about the
        // axis. atan2 tells angles within half a turn either way, so a single step has to stay
        // under 180 degrees to be counted right.
        Vec3 cross = glm::cross(run.previousUp, up);
        float signedAngle = std::atan2(glm::dot(cross, engine::Normalised(run.axis)), glm::dot(run.previousUp, up)) *
                            engine::kDegreesPerRadian;
        run.completed += signedAngle * float(_doubleTapKickflipDir);
        run.previousUp = up;
        bool fullTurn = std::fabs(run.completed) >= kFullTurn - 0.01f;
        if (run.elapsed >= duration || fullTurn) FinishDoubleTapRoll(fullTurn || t >= 1);
    }
    if (_pitchKickflipActive) {
        FlipProgress& run = _pitchKickflipRun;
        float duration = PitchDuration();
        run.elapsed += dt;
        float t = std::clamp(run.elapsed / duration, 0.0f, 1.0f);
        SetFlipRotation(_pitchKickflipFixedAxis, run.start,
                        KickflipEase(_kickflipEaseType, t) * kFullTurn * float(_pitchKickflipDir));
        // Here completed is a signed share of the flip from -1 to 1, unlike the double-tap roll's,
        // which is in degrees.
        run.completed = t * float(_pitchKickflipDir);
        if (run.elapsed >= duration || std::fabs(run.completed) >= 1) FinishPitchFlip(true);
    }
}

void RocketJumper::FinishSteerRoll(bool fullTurn) {
    // Puts the exact starting rotation back, so neither the easing's last value nor rounding
    // leaves the car tilted. The spin about the axis goes too, or the body could keep rolling
    // after the script ends.
    if (fullTurn) Place().SetRotation(_kickflipStartRotation);
    RemoveSpinAbout(_kickflipAxis);
    _kickflipActive = false;
    EndRollNozzles();
}

void RocketJumper::FinishDoubleTapRoll(bool fullTurn) {
    const FlipProgress& run = _doubleTapKickflipRun;
    if (fullTurn && run.axis != Vec3(0)) Place().SetRotation(run.start);
    RemoveSpinAbout(run.axis);
    EndRollNozzles();
    _doubleTapKickflipActive = false;
}

void RocketJumper::FinishPitchFlip(bool fullTurn) {
    if (fullTurn && _pitchKickflipFixedAxis != Vec3(0)) Place().SetRotation(_pitchKickflipRun.start);
    RemoveSpinAbout(_pitchKickflipFixedAxis);
    EndPitchNozzles();
    _pitchKickflipActive = false;
}

void RocketJumper::AirYaw(float steer) {
    engine::RigidBody* body = _rb.Get();
    if (!body) return;
    // The trick step runs once a frame: the turn is the acceleration over the frame, whatever the physics step, or a
    // short step would see only its own share of it.
    body->AddTorque(engine::kUp * (_airYawTorque * steer * engine::Time::Delta()), engine::ForceMode::VelocityChange);
    Vec3 spin = body->AngularVelocity();
    float yaw = spin.y;
    // Cuts only the excess: with a limit of 2, a yaw of -2.6 loses -0.6 and ends at -2, while the
    // spin about the other axes stays.
    if (std::fabs(yaw) > _maxAirYawRate)
        body->SetAngularVelocity(spin - engine::kUp * (yaw - std::copysign(_maxAirYawRate, yaw)));
    if (RocketVFXHolder* vfx = _vfx.Get()) {
        vfx->StopNozzle(steer > 0 ? L::SideRight : L::SideLeft);
        vfx->PlayNozzle(steer > 0 ? L::SideLeft : L::SideRight);
    }
}

// Ends the flips where they stand, with no return to the starting rotation. The saved nozzles are
// dropped and not relit, unlike at the normal end of a flip.
void RocketJumper::StopAllKickflips() {
    if (_rb) {
        if (_kickflipAxis != Vec3(0)) RemoveSpinAbout(_kickflipAxis);
        if (_pitchKickflipFixedAxis != Vec3(0)) RemoveSpinAbout(_pitchKickflipFixedAxis);
    }
    _kickflipActive = _doubleTapKickflipActive = _pitchKickflipActive = false;
    if (RocketVFXHolder* vfx = _vfx.Get()) {
        vfx->SetNozzlesFiring(_rollKickflipNozzles, false);
        vfx->SetNozzlesFiring(_pitchKickflipNozzles, false);
        vfx->StopAllAttitudeNozzles();
    }
    _rollKickflipNozzles.clear();
    _pitchKickflipNozzles.clear();
    _suppressedNozzles.clear();
    _kickflipNozzleSwitchTimer = 0;
    ApplyBottomNozzleRule();
}

void RocketJumper::CancelKickflipsForAirBrake() {
    RocketVFXHolder* vfx = _vfx.Get();
    // Taken before the flips stop, since stopping them puts nozzles out; the same set is then lit
    // again, flip nozzles included.
    std::vector<L> firing = vfx ? vfx->GetActiveNozzleLocations() : std::vector<L>{};
    StopAllKickflips();
    if (vfx) vfx->SetNozzlesFiring(firing, true);
    _isDescending = false;
}

void RocketJumper::FlipPhysicsDuties(float dt) {
    if (!_rollKickflipNozzles.empty() && !_pitchKickflipNozzles.empty()) {
        _kickflipNozzleSwitchTimer += dt;
        if (_kickflipNozzleSwitchTimer >= kNozzleSwitchSeconds) {
            _kickflipNozzleSwitchTimer = 0;
            _showRollNozzles = !_showRollNozzles;
            RefreshFlipNozzles();
        }
    }
    // Checked before advancing, so a wheel on the ground ends the flips without one more scripted
    // pose turning the car against it.
    if (IsKickflipActive() && AnyWheelGrounded()) {
        StopAllKickflips();
        return;
    }
    if (_rb) AdvanceFlips(dt);
}

void RocketJumper::BeginFlipNozzles(std::vector<L>& list, std::vector<L> places, bool showRoll) {
    RocketVFXHolder* vfx = _vfx.Get();
    if (!vfx) return;
    // Read before the list is filled, or it could not be true. A second, overlapping flip finds it
    // false and keeps the set saved by the first; saving again would record flip nozzles as ones
    // to relight.
    bool bothEmpty = _rollKickflipNozzles.empty() && _pitchKickflipNozzles.empty();
    list = std::move(places);
    if (bothEmpty) {
        _suppressedNozzles.clear();
        for (L at : vfx->GetActiveNozzleLocations())
            if (at != L::SideLeft && at != L::SideRight) _suppressedNozzles.push_back(at);
        vfx->StopAllNozzles();
        _kickflipNozzleSwitchTimer = 0;
        _showRollNozzles = showRoll;
    }
    RefreshFlipNozzles();
}

void RocketJumper::BeginRollNozzles(bool left) {
    BeginFlipNozzles(_rollKickflipNozzles,
                     left ? std::vector<L>{L::FrontRightBottom, L::RearRightBottom, L::SideLeft}
                          : std::vector<L>{L::FrontLeftBottom, L::RearLeftBottom, L::SideRight},
                     true);
}

void RocketJumper::BeginPitchNozzles(bool front) {
    BeginFlipNozzles(_pitchKickflipNozzles,
                     front ? std::vector<L>{L::RearLeftBottom, L::RearRightBottom}
                           : std::vector<L>{L::FrontLeftBottom, L::FrontRightBottom},
                     false);
}

void RocketJumper::RefreshFlipNozzles() {
    RocketVFXHolder* vfx = _vfx.Get();
    if (!vfx) return;
    bool roll = !_rollKickflipNozzles.empty(), pitch = !_pitchKickflipNozzles.empty();
    if (roll && pitch) {
        // Off comes before on because the lists can share a nozzle: a left roll and a front flip
        // both use RearRightBottom, and the reverse order would put it out.
        vfx->SetNozzlesFiring(_showRollNozzles ? _pitchKickflipNozzles : _rollKickflipNozzles, false);
        vfx->SetNozzlesFiring(_showRollNozzles ? _rollKickflipNozzles : _pitchKickflipNozzles, true);
    } else if (roll) {
        vfx->SetNozzlesFiring(_rollKickflipNozzles, true);
    } else if (pitch) {
        vfx->SetNozzlesFiring(_pitchKickflipNozzles, true);
    }
}

void RocketJumper::EndRollNozzles() {
    if (RocketVFXHolder* vfx = _vfx.Get()) {
        for (L at : _rollKickflipNozzles)
            if (std::find(_pitchKickflipNozzles.begin(), _pitchKickflipNozzles.end(), at) ==
                _pitchKickflipNozzles.end())
                vfx->StopNozzle(at);
        vfx->StopAllAttitudeNozzles();
    }
    _rollKickflipNozzles.clear();
    RestoreSuppressedNozzles();
}

void RocketJumper::EndPitchNozzles() {
    if (RocketVFXHolder* vfx = _vfx.Get())
        for (L at : _pitchKickflipNozzles)
            if (std::find(_rollKickflipNozzles.begin(), _rollKickflipNozzles.end(), at) == _rollKickflipNozzles.end())
                vfx->StopNozzle(at);
    _pitchKickflipNozzles.clear();
    RestoreSuppressedNozzles();
}

// The last flip to end relights what burned before the first. Callers clear their own list
// beforehand, since nothing is restored while either still holds a nozzle.
void RocketJumper::RestoreSuppressedNozzles() {
    if (!_rollKickflipNozzles.empty() || !_pitchKickflipNozzles.empty()) return;
    if (RocketVFXHolder* vfx = _vfx.Get()) vfx->SetNozzlesFiring(_suppressedNozzles, true);
    _suppressedNozzles.clear();
}
