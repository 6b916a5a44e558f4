#include "content/cars/car_sheet.h"

#include <algorithm>
#include <cmath>

#include "content/cars/car_materials.h"
#include "content/cars/wheel_rims.h"
#include "engine/math/units.h"
#include "packages/drive/engine_curve.h"

namespace content {

namespace {

constexpr float kWattsPerBhp = 745.7f;
constexpr float kNewtonMetresPerKgfm = 9.80665f;
constexpr float kMillimetresPerMetre = 1000;
constexpr float kMetresPerSecondPerKmh = 1 / engine::kKmhPerMetrePerSecond;
constexpr float kSpeedSearchLimit = 600;       ///< km/h, past anything a car here can do
constexpr float kReferenceTyreRadius = 0.32f;  ///< m, the saloon's, against which wheel inertia scales
constexpr float kClutchMargin = 1.8f;          ///< the clutch carries this many times the engine's peak torque
constexpr float kElectricIdleShare = 1.0f;     ///< an electric motor pulls with its full torque from a standstill
constexpr float kElectricLimitShare = 0.45f;
// The chase camera stands back and up by the car's size, so that a long or tall car leaves the road ahead and the
// speedometer's corner clear as the saloon does.
constexpr float kChaseShortest = 0.8f;      ///< of the saloon's distance: a microcar's camera comes no closer
constexpr float kChaseLongest = 2.0f;       ///< and a lorry's goes no farther
constexpr float kChaseRisePerMetre = 1.2f;  ///< m higher per metre the car stands taller than the saloon
constexpr float kTurboIdleShare = 0.40f;    ///< a turbo engine has little boost off idle
constexpr int kTurbo = 1;                   ///< the aspiration type of a turbocharged engine
constexpr int kSixWheelDrive = 5;
constexpr float kPointsPerBhpPerTonne = 1.5f;
constexpr float kPointsPerKmh = 1;
constexpr float kKilogramsPerTonne = 1000;
constexpr float kSixWheelFrontShare = 0.3f;  ///< one axle of three drives the front

/// Drag coefficients, against the saloon's, of each style: frontal area comes from the body itself.
float DragAgainstSaloon(BodyStyle style) {
    switch (style) {
        case BodyStyle::Supercar:
            return 0.85f;
        case BodyStyle::Coupe:
            return 0.95f;
        case BodyStyle::MuscleCar:
            return 1.15f;
        case BodyStyle::Classic:
            return 1.35f;
        case BodyStyle::Suv:
            return 1.2f;
        case BodyStyle::OffRoader:
            return 1.5f;
        case BodyStyle::PickUp:
            return 1.45f;
        case BodyStyle::Van:
            return 1.25f;
        case BodyStyle::SixWheelTruck:
            return 1.7f;
        default:
            return 1;
    }
}

drive::DriveLayout LayoutOf(int drivetrain) {
    switch (drivetrain) {
        case 0:
            return drive::DriveLayout::Front;
        case 1:
        case 2:
        case 3:
            return drive::DriveLayout::Rear;
        default:
            return drive::DriveLayout::AllWheel;
    }
}

/// How each style rides, against the saloon at the same weight: its springs' rate and its anti-roll bars'. A supercar
/// sits flat and firm through a bend, a van and the tall cars lean over on soft springs.
struct Ride {
    float spring = 1;
    float antiRoll = 1;
};

Ride RideAgainstSaloon(BodyStyle style) {
    switch (style) {
        case BodyStyle::Supercar:
            return {1.5f, 1.7f};
        case BodyStyle::Coupe:
            return {1.15f, 1.2f};
        case BodyStyle::Classic:
            return {0.85f, 0.7f};
        case BodyStyle::Suv:
            return {0.85f, 0.65f};
        case BodyStyle::OffRoader:
            return {0.7f, 0.4f};
        case BodyStyle::PickUp:
            return {0.8f, 0.55f};
        case BodyStyle::Van:
            return {0.9f, 0.5f};
        case BodyStyle::SixWheelTruck:
            return {0.8f, 0.5f};
        default:
            return {};
    }
}

/// `value` when a record set it, else the settings' own figure scaled to the car.
float Given(float value, float scaled) { return value != 0 ? value : scaled; }

}  // namespace

CarData StyleSheet(BodyStyle style) {
    CarData sheet;
    sheet.highSpeedSteerAngle = 5;
    sheet.highSpeedSteerAtSpeed = 130;
    sheet.IsHaveRims = true;
    sheet.DefaultRimColor = {kRimMetal.x, kRimMetal.y, kRimMetal.z, kRimMetal.w};
    bool high = style == BodyStyle::Suv || style == BodyStyle::OffRoader || style == BodyStyle::PickUp ||
                style == BodyStyle::SixWheelTruck;
    sheet.isOffroad = style == BodyStyle::OffRoader || style == BodyStyle::SixWheelTruck;
    sheet.suspensionMaxLength = high ? 0.26f : 0.18f;
    if (style == BodyStyle::Supercar) sheet.suspensionMaxLength = 0.14f;
    sheet.forwardGrip = high ? 0.98f : style == BodyStyle::Supercar ? 1.15f : 1.05f;
    sheet.sideGrip = high ? 0.92f : style == BodyStyle::Supercar ? 1.1f : 1.0f;
    sheet.forwardStiffness = 1;
    sheet.sideStiffness = high ? 0.85f : 1;
    return sheet;
}

drive::CarSettings DriveSettingsOf(const CarData& sheet, const CarDescription& body) {
    drive::CarSettings s = drive::DefaultSaloon();
    const drive::CarSettings d = drive::DefaultSaloon();
    const float mass = sheet.weight > 0 ? sheet.weight : d.body.mass;
    const float scale = mass / d.body.mass;  // springs, dampers and brakes keep the saloon's feel at any weight

    drive::EngineSettings& e = s.engine;
    e.idleRpm = sheet.minEngineRPM;
    e.peakTorque = sheet.maxEngineTorque;
    e.peakTorqueRpm = sheet.maxEngineTorqueAtRPM;
    e.maxRpm = sheet.maxEngineRPM;
    e.electric = sheet.electric;
    if (sheet.electric) {
        e.idleTorqueFraction = kElectricIdleShare;
        e.limitTorqueFraction = kElectricLimitShare;
    } else if (sheet.aspirationType == kTurbo) {
        e.idleTorqueFraction = kTurboIdleShare;
    }

    drive::GearboxSettings& g = s.gearbox;
    if (!sheet.gears.empty()) g.ratios = sheet.gears;
    g.reverseRatio = g.ratios.front();
    g.finalDrive = sheet.finalRatio;
    g.shiftUpRpm = sheet.gearShiftUpRPM;
    g.shiftDownRpm = sheet.gearShiftDownRPM;
    g.clutchTorque = std::max(d.gearbox.clutchTorque, kClutchMargin * sheet.maxEngineTorque);
    g.launchRpm = std::min(d.gearbox.launchRpm, (sheet.minEngineRPM + sheet.maxEngineRPM) / 2);

    s.drive.layout = LayoutOf(sheet.drivetrain);
    if (sheet.drivetrain == kSixWheelDrive) s.drive.frontShare = kSixWheelFrontShare;
    s.drive.maxSpeed = sheet.maxSpeed;

    s.steering.highSpeedSteerAngle = sheet.highSpeedSteerAngle;
    s.steering.highSpeedSteerAtSpeed = sheet.highSpeedSteerAtSpeed;

    s.brakes.maxTorque = d.brakes.maxTorque * scale;
    s.brakes.handbrakeTorque = d.brakes.handbrakeTorque * scale;

    drive::SuspensionSettings& u = s.suspension;
    const Ride ride = RideAgainstSaloon(body.style);
    u.spring = d.suspension.spring * scale * ride.spring;
    u.antiRollFront = d.suspension.antiRollFront * scale * ride.antiRoll;
    u.antiRollRear = d.suspension.antiRollRear * scale * ride.antiRoll;
    u.maxLength = Given(sheet.suspensionMaxLength, d.suspension.maxLength);
    u.bumpRate = Given(sheet.suspensionBumpRate, d.suspension.bumpRate);
    u.reboundRate = Given(sheet.suspensionReboundRate, d.suspension.reboundRate);
    u.slowBump = Given(sheet.suspensionSlowBump, d.suspension.slowBump * scale);
    u.fastBump = Given(sheet.suspensionFastBump, d.suspension.fastBump * scale);
    u.bumpDivisionVelocity = Given(sheet.suspensionBumpDivisionVelocity, d.suspension.bumpDivisionVelocity);
    u.slowRebound = Given(sheet.suspensionSlowRebound, d.suspension.slowRebound * scale);
    u.fastRebound = Given(sheet.suspensionFastRebound, d.suspension.fastRebound * scale);
    u.reboundDivisionVelocity = Given(sheet.suspensionReboundDivisionVelocity, d.suspension.reboundDivisionVelocity);
    u.loadRating = Given(sheet.suspensionLoadRating, d.suspension.loadRating * scale);
    u.rollingResistanceTorque =
        Given(sheet.suspensionRolingResistanceTorque, d.suspension.rollingResistanceTorque * scale);

    drive::TyreSettings& t = s.tyres;
    float size = body.wheelRadius / kReferenceTyreRadius;
    t.radius = body.wheelRadius;
    t.width = body.tyreWidth;
    t.inertia = d.tyres.inertia * size * size * size;
    t.forwardGrip = Given(sheet.forwardGrip, d.tyres.forwardGrip);
    t.sideGrip = Given(sheet.sideGrip, d.tyres.sideGrip);
    t.forwardStiffness = Given(sheet.forwardStiffness, d.tyres.forwardStiffness);
    t.sideStiffness = Given(sheet.sideStiffness, d.tyres.sideStiffness);

    const CarDescription saloon;
    s.body.mass = mass;
    s.body.dragArea =
        d.body.dragArea * DragAgainstSaloon(body.style) * (body.width * body.height) / (saloon.width * saloon.height);
    return s;
}

float ReachableTopSpeed(const drive::CarSettings& s) {
    const drive::CarSettings settings = drive::Sanitised(s);
    const float r = settings.tyres.radius;
    float best = 0;
    const size_t gears = settings.engine.electric ? 1 : settings.gearbox.ratios.size();
    for (float kmh = 1; kmh < kSpeedSearchLimit; kmh += 1) {
        float v = kmh * kMetresPerSecondPerKmh;
        float wheelRpm = v / r * drive::kRpmPerRadianPerSecond;
        float resist = 0.5f * settings.body.airDensity * settings.body.dragArea * v * v +
                       4 * settings.suspension.rollingResistanceTorque / r;
        bool pulls = false;
        for (size_t i = 0; i < gears && !pulls; ++i) {
            float ratio = settings.gearbox.ratios[i] * settings.gearbox.finalDrive;
            float rpm = wheelRpm * ratio;
            if (rpm > settings.engine.maxRpm) continue;
            float force = drive::EngineTorque(settings.engine, rpm, 1) * ratio * settings.gearbox.efficiency / r;
            pulls = force > resist;
        }
        if (pulls) best = kmh;
    }
    return best;
}

float PerformancePoints(int bhp, float kilograms, float topKmh) {
    if (!(kilograms > 0) || !std::isfinite(topKmh)) return 0;
    float perTonne = static_cast<float>(bhp) / (kilograms / kKilogramsPerTonne);
    return std::round(perTonne * kPointsPerBhpPerTonne + std::max(topKmh, 0.0f) * kPointsPerKmh);
}

namespace {
/// The chase camera's distance and height for a car of this body.
void ChaseCameraFor(const CarDescription& body, CarData& sheet) {
    const CarData standard;
    const CarDescription saloon;  // the body the standard chase camera was set for
    float longer = std::clamp(body.length / saloon.length, kChaseShortest, kChaseLongest);
    sheet.distCam = standard.distCam * longer;
    sheet.heightCam = standard.heightCam + std::max(0.0f, body.height - saloon.height) * kChaseRisePerMetre;
}
}  // namespace

void CompleteSheet(CarData& sheet, const CarDescription& body) {
    sheet.ID = body.id;
    sheet.name = body.name;
    sheet.length = static_cast<int>(std::lround(body.length * kMillimetresPerMetre));
    sheet.width = static_cast<int>(std::lround(body.width * kMillimetresPerMetre));
    sheet.height = static_cast<int>(std::lround(body.height * kMillimetresPerMetre));
    sheet.PreviewSprite = "CarPreviews/car" + std::to_string(body.id);
    sheet.wheelsNodeRadius = body.wheelRadius;  // a wheel's soft node is the size of its tyre
    ChaseCameraFor(body, sheet);
    if (sheet.electric) sheet.displacement = 0;
    sheet.DefaultTireIndex = TyreSetOf(body.rim);
    sheet.DefaultRimIndex = body.rim;
    PaintFinish finish = PaintFinishOf(body);
    sheet.metalBody = finish.metal;
    sheet.smoothnessBody = finish.gloss;
    sheet.metalDecal = finish.decalTransparency;
    sheet.smoothnessDecal = finish.decalReflection;

    drive::CarSettings settings = DriveSettingsOf(sheet, body);
    drive::PowerPeak peak = drive::PeakPower(settings.engine);
    sheet.maxPowerBhp = static_cast<int>(std::lround(peak.watts / kWattsPerBhp));
    sheet.maxPowerRpm = static_cast<int>(std::lround(peak.rpm));
    sheet.maxTorqueKgfm = static_cast<int>(std::lround(sheet.maxEngineTorque / kNewtonMetresPerKgfm));
    sheet.maxTorqueRpm = static_cast<int>(std::lround(sheet.maxEngineTorqueAtRPM));
    if (sheet.pp <= 0) sheet.pp = PerformancePoints(sheet.maxPowerBhp, sheet.weight, sheet.maxSpeed);

    const drive::SuspensionSettings& u = settings.suspension;
    const drive::TyreSettings& t = settings.tyres;
    sheet.forwardGrip = t.forwardGrip;
    sheet.forwardStiffness = t.forwardStiffness;
    sheet.sideGrip = t.sideGrip;
    sheet.sideStiffness = t.sideStiffness;
    sheet.suspensionMaxLength = u.maxLength;
    sheet.suspensionBumpRate = u.bumpRate;
    sheet.suspensionReboundRate = u.reboundRate;
    sheet.suspensionSlowBump = u.slowBump;
    sheet.suspensionFastBump = u.fastBump;
    sheet.suspensionBumpDivisionVelocity = u.bumpDivisionVelocity;
    sheet.suspensionSlowRebound = u.slowRebound;
    sheet.suspensionFastRebound = u.fastRebound;
    sheet.suspensionReboundDivisionVelocity = u.reboundDivisionVelocity;
    sheet.suspensionLoadRating = u.loadRating;
    sheet.suspensionRolingResistanceTorque = u.rollingResistanceTorque;
}

}  // namespace content
