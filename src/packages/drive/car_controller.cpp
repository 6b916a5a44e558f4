#include "packages/drive/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/scene/object.h"
#include "packages/drive/car_wheel.h"

namespace drive {

using engine::Vec3;

namespace {
constexpr float kGlowOnKmh = 30;           ///< km/h above which a braking wheel's disc starts to glow
constexpr float kGlowOffKmh = 0.5f;        ///< km/h below which it stops
constexpr float kDirtSkid = 0.2f;          ///< skid amount from which a wheel throws dirt on the car
constexpr float kDriftMinKmh = 15;         ///< km/h
constexpr float kDriftSlipAngle = 0.17f;   ///< radians (about 10 degrees) of tyre slip that reads as a drift
constexpr float kMaxCancelledDrag = 0.9f;  ///< per second; damping beyond this is the content's wish, not noise
}  // namespace

KeyReader& CarController::Keyboard() {
    static KeyReader reader;
    return reader;
}

void CarController::OnCreate() {
    model_ = std::make_unique<CarModel>(settings, std::vector<WheelSetup>{});
    // The wheels' rays find the nearest ground whichever piece they try first: their look into the broadphase serves
    // from step to step while nothing comes into it. They meet boxes as the car was tuned on, where the general cast
    // stops, up to a few millimetres short of the face.
    rays_.anyOrder = true;
}

void CarController::FindWheels() {
    if (wheels.empty())
        for (CarWheel* wheel : Owner().GetAllInChildren<CarWheel>(true)) wheels.emplace_back(wheel);
    if (wheels.size() % 2 != 0)
        engine::Log::Warning("{}: a car's wheels come in pairs; the last one has no partner", Owner().name);
}

void CarController::ApplySettings() {
    engine::RigidBody* body = body_.Get();
    if (body) body->SetMass(settings.body.mass);
    std::vector<WheelSetup> setups;
    Vec3 centre = body ? body->CentreOfMass() : Vec3(0);
    for (size_t i = 0; i < wheels.size(); ++i) {
        CarWheel& wheel = *wheels[i];
        Vec3 local = Owner().InverseTransformPoint(wheel.Place().Position()) - centre;
        setups.push_back(wheel.Setup(local.z > 0, local.x < 0, settings.drive.layout));
        wheel.index_ = static_cast<int>(i);
        wheel.car_ = this;
    }
    auto model = std::make_unique<CarModel>(settings, std::move(setups));
    if (model_) model->Drive() = model_->Drive();
    model_ = std::move(model);
}

void CarController::OnStart() {
    body_ = Owner().Get<engine::RigidBody>();
    if (!body_) {
        engine::Log::Error("{}: a car controller needs a rigid body on its object", Owner().name);
        SetEnabled(false);
        return;
    }
    FindWheels();
    ApplySettings();
}

std::function<GamepadState()>& CarController::Gamepad() {
    static std::function<GamepadState()> reader;
    return reader;
}

/// Whichever of two drivers asks for more, control by control.
static CarInput Stronger(const CarInput& a, const CarInput& b) {
    CarInput both = a;
    if (std::fabs(b.steer) > std::fabs(a.steer)) both.steer = b.steer;
    both.throttle = std::max(a.throttle, b.throttle);
    both.brake = std::max(a.brake, b.brake);
    both.handbrake = a.handbrake || b.handbrake;
    both.nitro = a.nitro || b.nitro;
    both.gearUp = a.gearUp || b.gearUp;
    both.gearDown = a.gearDown || b.gearDown;
    return both;
}

void CarController::ReadInputOncePerFrame() {
    // The devices are polled as the frame begins; the frame's first physics step is the first to read them here.
    if (inputFrame_ == engine::Time::FrameCount()) return;
    inputFrame_ = engine::Time::FrameCount();
    if (externalInput) return;
    KeyReader& keyboard = Keyboard();
    if (!(keyboard.held && keyboard.pressed) && !Gamepad() && OnReadInput.Count() == 0) return;
    CarInput asked = DriverInput();
    asked.gearUp = asked.gearUp || input.gearUp;  // a press waits for the next physics step
    asked.gearDown = asked.gearDown || input.gearDown;
    input = asked;
}

CarInput CarController::DriverInput() {
    KeyReader& keyboard = Keyboard();
    auto& pad = Gamepad();
    CarInput asked;
    if (keyboard.held && keyboard.pressed) asked = InputFromKeys(this->keys, keyboard.held, keyboard.pressed);
    if (pad) asked = Stronger(asked, InputFromGamepad(gamepad, pad()));
    OnReadInput.Raise(asked);
    return asked;
}

void CarController::SetDirection(int direction) { model_->Drive().HoldDirection(direction); }

// A frame without a physics step (the game paused or slowed right down) still reads, so that no gear press is lost
// and whoever shows the controls sees them.
void CarController::OnFrame() { ReadInputOncePerFrame(); }

void CarController::Cast(std::vector<WheelMount>& mounts, std::vector<WheelContact>& contacts) {
    mounts.resize(wheels.size());
    contacts.resize(wheels.size());
    engine::RigidBody* own = body_.Get();
    if (rays_.reach == 0)
        for (size_t i = 0; i < wheels.size(); ++i)
            for (size_t j = 0; j < wheels.size(); ++j)
                if (CarWheel* a = wheels[i].Get(), *b = wheels[j].Get(); a && b)
                    rays_.reach = std::max(rays_.reach, glm::distance(a->Place().Position(), b->Place().Position()) +
                                                            model_->RayLength(static_cast<int>(i)));
    for (size_t i = 0; i < wheels.size(); ++i) {
        CarWheel* wheel = wheels[i].Get();
        contacts[i] = {};
        if (!wheel) continue;
        wheel->hit_ = {};
        const engine::Transform& place = wheel->Place();
        mounts[i] = {place.Position(), place.Rotation()};
        WheelSetup& setup = model_->Setup(static_cast<int>(i));
        setup = wheel->Setup(setup.front, setup.left, settings.drive.layout);
        if (!wheel->Running()) continue;  // torn off: no ground, no force
        Vec3 down = mounts[i].rotation * -engine::kUp;
        float length = model_->RayLength(static_cast<int>(i));
        if (castRadius > 0 && castRadius < length) {
            engine::RaycastHit hit;
            if (engine::Physics::SphereCast(mounts[i].position, castRadius, down, hit, length - castRadius,
                                            wheelMask) &&
                !(own && hit.body == own)) {
                Touch(*wheel, contacts[i], hit, hit.distance + castRadius);
                continue;
            }
        }
        if (engine::RaycastHit hit;
            engine::Physics::RaycastPast(rays_, own, mounts[i].position, down, hit, length, wheelMask))
            Touch(*wheel, contacts[i], hit, hit.distance);
    }
}

void CarController::Touch(CarWheel& wheel, WheelContact& contact, const engine::RaycastHit& hit, float distance) {
    int kind = std::clamp(hit.surface, 0, static_cast<int>(GroundKind::Count) - 1);
    contact = {.hit = true,
               .distance = distance,
               .point = hit.point,
               .normal = hit.normal,
               .ground = static_cast<GroundKind>(kind)};
    wheel.hit_ = hit;
}

void CarController::OnPhysicsStep() {
    ReadInputOncePerFrame();
    engine::RigidBody* body = body_.Get();
    if (!body || body->IsKinematic()) return;
    Cast(mounts_, contacts_);
    BodyState motion{body->WorldCentreOfMass(), body->Rotation(), body->Velocity(), body->AngularVelocity(),
                     body->Mass()};
    CarInput asked = canControl ? input : CarInput{.brake = 1, .handbrake = 1};
    model_->Step(asked, motion, mounts_, contacts_, engine::Time::Delta());
    input.gearUp = input.gearDown = false;
    for (const AppliedForce& applied : model_->Forces()) body->AddForceAtPosition(applied.force, applied.point);
    if (model_->Torque() != Vec3(0)) body->AddTorque(model_->Torque());
    CancelDamping(*body);

    float kmh = std::fabs(model_->SpeedKmh());
    for (size_t i = 0; i < wheels.size(); ++i) {
        CarWheel* wheel = wheels[i].Get();
        if (!wheel) continue;
        const WheelState& state = model_->Wheel(static_cast<int>(i));
        if (!state.braking || kmh < kGlowOffKmh)
            wheel->brakeGlow_ = false;
        else if (kmh > kGlowOnKmh)
            wheel->brakeGlow_ = true;
        if (state.grounded && state.ground == GroundKind::Dirt && state.skid > kDirtSkid) OnSkidOnDirt.Raise(*wheel);
    }
    PlaceVisuals();
}

void CarController::CancelDamping(engine::RigidBody& body) const {
    // The body's damping calms a car in the air or on its roof; on its wheels the driving model is the whole of
    // its resistance, or the top speed and the slides would not be the sheet's. Each grounded wheel cancels its share.
    int grounded = 0;
    for (int i = 0; i < model_->WheelCount(); ++i) grounded += model_->Wheel(i).grounded ? 1 : 0;
    if (grounded == 0) return;
    float share = static_cast<float>(grounded) / static_cast<float>(model_->WheelCount());
    // Beyond the cap the drag is the content's wish (deep mud): only the cap's worth is cancelled, as a rate, so
    // that it never cancels more than the body loses.
    auto rate = [](float drag) {
        return drag > kMaxCancelledDrag ? kMaxCancelledDrag : -std::log(1 - std::clamp(drag, 0.0f, kMaxCancelledDrag));
    };
    body.AddForce(body.Velocity() * (body.Mass() * rate(body.Drag()) * share));
    engine::Mat3 basis = glm::mat3_cast(body.Rotation());
    Vec3 local = glm::transpose(basis) * body.AngularVelocity();
    body.AddTorque(basis * (body.Inertia() * local) * (rate(body.AngularDrag()) * share));
}

void CarController::PlaceVisuals() {
    for (size_t i = 0; i < wheels.size(); ++i) {
        CarWheel* wheel = wheels[i].Get();
        if (!wheel || !wheel->visual) continue;
        const WheelState& state = model_->Wheel(static_cast<int>(i));
        engine::Quat mount = mounts_[i].rotation;
        // Camber leans the wheel's top towards the car: about the rolling axis, the left wheels the other way.
        float lean = model_->Setup(static_cast<int>(i)).left ? -wheel->camber : wheel->camber;
        engine::Quat turn = engine::AngleAxis(state.steerAngle, engine::kUp) *
                            engine::AngleAxis(lean, engine::kForward) *
                            engine::AngleAxis(state.rotation, engine::kRight);
        wheel->visual->SetPose(state.centre, mount * turn);
    }
}

void CarController::MatchWheelsToBody() {
    if (!body_) return;
    model_->SetRolling(glm::dot(body_->Velocity(), Owner().Forward()));
}

float CarController::WheelSpring(int wheel) const {
    if (!model_ || wheel < 0 || wheel >= model_->WheelCount()) return 0;
    float own = model_->Setup(wheel).spring;
    return own > 0 ? own : model_->Settings().suspension.spring;
}

void CarController::SetWheelSpring(int wheel, float newtonsPerMetre) {
    if (!model_ || wheel < 0 || wheel >= model_->WheelCount() || !std::isfinite(newtonsPerMetre)) return;
    model_->Setup(wheel).spring = std::max(0.0f, newtonsPerMetre);
}

void CarController::SetDownforceArea(float area) {
    if (!std::isfinite(area)) return;
    settings.body.downforceArea = area;
    if (model_) model_->SetDownforceArea(area);
}

float CarController::SpeedKmh() const { return model_->SpeedKmh(); }
bool CarController::Grounded() const { return model_->Grounded(); }
int CarController::Gear() const { return model_->Drive().Gear(); }
int CarController::Direction() const { return model_->Drive().Direction(); }
bool CarController::ChangingGear() const { return model_->Drive().Shifting(); }
bool CarController::Drifting() const {
    engine::RigidBody* body = body_.Get();
    if (!body || !model_->Grounded()) return false;
    Vec3 velocity = body->Velocity();
    float along = glm::dot(velocity, Owner().Forward()), across = glm::dot(velocity, Owner().Right());
    if (std::hypot(along, across) * engine::kKmhPerMetrePerSecond < kDriftMinKmh) return false;
    return std::atan2(std::fabs(across), std::fabs(along)) > kDriftSlipAngle;
}
float CarController::Rpm() const { return model_->Drive().Rpm(); }
float CarController::EngineLoad() const { return model_->Drive().Load(); }
bool CarController::EngineRunning() const { return model_->Drive().EngineRunning(); }
void CarController::StartEngine() { model_->Drive().StartEngine(); }
void CarController::StopEngine() { model_->Drive().StopEngine(); }
void CarController::ToggleEngine() { model_->Drive().ToggleEngine(); }
void CarController::KillEngine() { model_->Drive().KillEngine(); }
void CarController::RepairEngine() { model_->Drive().Repair(); }

}  // namespace drive
