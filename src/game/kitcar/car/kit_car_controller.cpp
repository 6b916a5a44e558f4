/*
 * Sets the car up once, then drives it from the engine's callbacks. The start checks the body, the
 * gears and the wheels, derives the constants the later steps divide by, and raises `ready_` only
 * when all of that has worked. The physics, frame and late-frame callbacks return at once while
 * `ready_` is false, so a car that fails a check stays parked. Two endless routines run beside
 * them: one eases the clutch `CR` towards the `TargetCR` that the drivetrain sets, the other
 * blinks the lamps from `TurnSignalStatus`.
 */
#include "game/kitcar/car/kit_car_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/kitcar/effects/kit_skid_controller.h"

namespace {

constexpr float kTau = 6.2831855f;
constexpr float kTorqueSearchStep = 50;    ///< rpm between two samples of the maximum-torque search
constexpr float kClutchFollowRate = 0.2f;  ///< share of the way to its target the clutch moves each frame
constexpr double kBlinkHalfPeriod = 0.5;   ///< seconds a turn signal is lit, then dark

}  // namespace

void KitCarController::OnCreate() {}

// The empty check must precede the ratio check, because `back()` on an empty vector is undefined.
// The comparisons are written as `!(x > 0)` so that a NaN setting is refused too.
std::string KitCarController::MissingForSetUp() const {
    if (!Owner().Get<engine::RigidBody>()) return "no rigid body on the car";
    if (GearRatios.empty()) return "no gears";
    if (!(MinEngineRpm > 0) || !(MaxEngineRpm > MinEngineRpm)) return "the rpm range is empty";
    if (!(finalRatio > 0) || !(GearRatios.back() > 0)) return "a gear ratio is not positive";
    return {};
}

void KitCarController::OnStart() {
    qInitial = engine::Input::Gyroscope();
    if (std::string missing = MissingForSetUp(); !missing.empty()) {
        engine::Log::Warning("[KitCarController] {}: {}; the car stays parked", Owner().name, missing);
        return;
    }
    rb = Owner().Get<engine::RigidBody>();
    if (centerOfMass) rb->SetCentreOfMass(centerOfMass->LocalPosition());
    // `initialize` returns an empty string on success, else the reason, which is logged. It has to
    // run before `SetInitialvariables`, which reads the radius of wheel 0.
    if (std::string layout =
            wheelProperties.initialize(GroundMaterials, rb.Get(), ForwardSkidRateTreshold, SideSkidRateTreshold,
                                       TireHeatingCoEff, TireCoolingCoEff, BrakeHeatingCoEff, BrakeCoolingCoEff);
        !layout.empty()) {
        engine::Log::Warning("[KitCarController] {}: {}; the car stays parked", Owner().name, layout);
        return;
    }
    // A missing default ground only warns; unlike the two checks above, it does not park the car.
    if (!DefaultGround(GroundMaterials))
        engine::Log::Warning(
            "[KitCarController] {}: no ground is named \"default\": a ground that matches none "
            "raises no dust and lays no marks",
            Owner().name);
    SetInitialvariables();
    SetSoundSystem();
    ready_ = true;
    StartCarRoutines();
}

void KitCarController::OnEnable() {
    // The first enable comes before the start, which starts the routines itself.
    if (ready_) StartCarRoutines();
}

void KitCarController::StartCarRoutines() {
    // Routines end with their object; a disable of this component alone leaves them running, and one copy of each
    // is all the car needs.
    if (!blinker_.Running()) blinker_ = StartRoutine(BlinkTurnSignals());
    if (!clutchFollower_.Running()) clutchFollower_ = StartRoutine(FollowClutch());
}

void KitCarController::SetInitialvariables() {
    std::vector<engine::Ref<engine::Transform>> cockpit{SteeringWheel, LeftBrakeSystem, RightBrakeSystem, RpmNeedle,
                                                        SpeedNeedle};
    std::vector<engine::Vec3*> rest{&SOP, &LFBOP, &RFBOP, &RPMNEEDLEOP, &SPEEDNEEDLEOP};
    // The two lists run in parallel, so entry i of one must match entry i of the other. A cockpit
    // part that is not assigned leaves its rest angle as it was.
    for (size_t i = 0; i < cockpit.size(); ++i)
        if (cockpit[i]) *rest[i] = cockpit[i]->LocalEulerAngles();
    wheelProperties.TireParticleSytems.InitializeTireDustVfxs();
    mcgo = &engine::NewObject("mcgo");
    exhaustPatCoEff = 0;
    TurnSignalStatus = Enums::TurnSignal::Off;
    // Every engine speed starts at idle, not zero, because the torque formula divides by rpm.
    soundRpm = EngineRpm = AvgERpm = GBERpm = MinEngineRpm;
    velocityBasedEngineRpm = velocityBasedWheelRpm = currentShiftMaxSpeed = currentShiftMinSpeed = 0;
    wheelTork = wheelRpm = forwardSpeed = 0;
    airResistance = rollingResistance = innerResistance = totalResistance = downForce = 0;
    CR = MaxTorqueERpm = 0;
    isGearShifting = isCarOnAir = false;
    currentGear = 0;
    wheelRadius = wheelProperties.Wheel(0).radius;
    wheelCircumference = kTau * wheelRadius;
    // With a circumference of 2 m, 7000 rpm, a top gear of 1 and a final ratio of 4, this is 2 *
    // 116.67 / 4, about 58.3 m/s.
    RpmBasedMaxSpeed = wheelCircumference * (MaxEngineRpm / 60) / (GearRatios.back() * finalRatio);
    massOfCar = rb->Mass();
    SearchMaxTorque();
    MakeSkidBuilders();
}

// Samples the full-throttle torque curve from idle to the highest rpm and keeps the best point.
// With 900 and 7000 rpm that is 123 samples, the last exactly at 7000. The division by `r` relies
// on the set-up check that `MinEngineRpm` is positive. If no sample beats the `MaxTorque` already
// held, `MaxTorqueERpm` becomes 0.
void KitCarController::SearchMaxTorque() {
    float best = -1;
    for (float r = MinEngineRpm; r / MaxEngineRpm <= 1; r += kTorqueSearchStep) {
        const float x = r / MaxEngineRpm;
        const float t = MaxEnginePower * std::abs(HpCurve.Evaluate(x)) * HPMultiplier *
                        (GasPedalEfficiency.Evaluate(x) * TorkMultiplier * kKitPowerToTorque) / r;
        if (t > MaxTorque) {
            MaxTorque = t;
            best = x;
        }
    }
    MaxTorqueERpm = best < 0 ? 0 : best * MaxEngineRpm;
}

// Gives every wheel its own strip object under one holder, named after the wheel. Each builder
// gets a pointer back to this controller, and its `initializeComplate` flag is set after the other
// fields.
void KitCarController::MakeSkidBuilders() {
    engine::Object& holder = engine::NewObject("SkidmarksController");
    for (const auto& wheel : wheelProperties.wheelColliders) {
        engine::Object& strip = engine::NewObject(wheel->Owner().name, &holder);
        strip.Add<KitSkidController>([&](KitSkidController& skid) {
            skid.wc = wheel;
            skid.width = SkidController.Width;
            skid.length = SkidController.Length;
            skid.maxSection = SkidController.MaxSection;
            skid.height = SkidController.Height;
            skid.m = SkidController.Material;
            skid.mainScript = this;
            skid.initializeComplate = true;
        });
    }
}

void KitCarController::SetSoundSystem() {
    SelectSoundFilterSet();
    highGearRpm = highGearRpmRate * MaxEngineRpm;
    lowGearRpm = lowGearRpmRate * MaxEngineRpm;
}

void KitCarController::SelectSoundFilterSet() {
    const auto count = static_cast<int>(CamSetup.SoundsAtCamPositions.size());
    if (SelectedCamPositionIndex >= 0 && SelectedCamPositionIndex < count) {
        SelectedSoundFilterSet = CamSetup.SoundsAtCamPositions[static_cast<size_t>(SelectedCamPositionIndex)];
        return;
    }
    // A car without a filter set for this camera keeps the plain filters rather than reading past the list.
    SelectedSoundFilterSet = SoundFilters{};
}

// The order matters. The wheel update and `SetEngineRpm` run before the pedal is evaluated, so
// they work with the throttle, brake rate and gear ratio of the previous step. `FindBestShift`
// comes last because it compares the speed with the shift limits that `VelocityBasedVariables` has
// just worked out.
void KitCarController::OnPhysicsStep() {
    if (!ready_) return;
    wheelProperties.UpdateWheelData(Throttle, ActiveBrakeRate);
    SetEngineRpm();
    CalculateSteerAngles();
    CalculateThrottleAndTorques(gas);
    DetectBumps();
    CalculateDynamicData();
    AddForces();
    VelocityBasedVariables();
    FindBestShift();
}

void KitCarController::OnFrame() {
    if (ready_) ReadInput();
}

void KitCarController::OnLateFrame() {
    if (!ready_) return;
    UpdateDust();
    UpdateBurnout();
}

// Contacts can arrive for a parked car, whose `rb` may never have been assigned, hence the check.
void KitCarController::OnContactEnter(const engine::Contact&) {
    if (rb) rb->SetAngularDrag(0);
}

// Closes a fifth of the remaining gap each frame: from 0 towards 1, `CR` goes 0.2, 0.36, 0.488.
// Other code should set `TargetCR` and let this routine move `CR`, so the clutch never jumps.
engine::Routine KitCarController::FollowClutch() {
    while (true) {
        CR += (TargetCR - CR) * kClutchFollowRate;
        co_await engine::NextFrame();
    }
}

// Drives two kinds of lamp: `dress` swaps the material in every slot of the renderers under a
// lamp, while `light` switches whole objects on and off. Lamps or materials that are not assigned
// are skipped.
void KitCarController::ShowSignals(bool left, bool right) {
    auto dress = [this](const engine::Ref<engine::Object>& lamp, bool lit) {
        if (!lamp) return;
        const std::shared_ptr<engine::Material>& look = lit ? LightsOnMaterial : LightsOffMaterial;
        if (!look) return;
        for (engine::MeshRenderer* renderer : lamp->GetAllInChildren<engine::MeshRenderer>(true))
            std::fill(renderer->materials.begin(), renderer->materials.end(), look);
    };
    auto light = [](const engine::Ref<engine::Object>& lamp, bool lit) {
        if (lamp) lamp->SetActive(lit);
    };
    dress(LeftSignalLightObject, left);
    dress(RightSignalLightObject, right);
    light(SignalLightFrontLeft, left);
    light(SignalLightRearLeft, left);
    light(SignalLightFrontRight, right);
    light(SignalLightRearRight, right);
}

// The status is read once per one-second cycle, at the start of the lit half. A signal switched
// off 0.2 s into that half therefore stays lit for the other 0.3 s, and a new one can take up to a
// second to show.
engine::Routine KitCarController::BlinkTurnSignals() {
    while (true) {
        switch (TurnSignalStatus) {
            case Enums::TurnSignal::Off:
                ShowSignals(false, false);
                break;
            case Enums::TurnSignal::Left:
                ShowSignals(true, false);
                break;
            case Enums::TurnSignal::Right:
                ShowSignals(false, true);
                break;
            case Enums::TurnSignal::All:
                ShowSignals(true, true);
                break;
        }
        co_await engine::Seconds(kBlinkHalfPeriod);
        ShowSignals(false, false);
        co_await engine::Seconds(kBlinkHalfPeriod);
    }
}
