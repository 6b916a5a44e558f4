/*
 * Drives the dashboard's small widgets from the player's car, which they look up again through
 * PlayerCarController whenever they need it, so a car change needs no wiring here. The g-meter is
 * the part with memory: TakeCar notices a different body and MeasureAfresh resets the history,
 * after which MeasureG compares the velocity of one frame with that of the frame before. The graph
 * keeps its own history of samples on a timer, while the other widgets show the present state.
 * Missing labels, sliders and images are skipped, so a partly wired HUD still runs.
 */
#include "game/hud/dashboard_widgets.h"

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/math/numbers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/player_car.h"
#include "game/level/car_state/car_state_steps.h"
#include "game/level/controls/steering_wheel_dial.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr float kStandardGravity = 9.81f;  ///< m/s2: the sideways and forward g are in these units
constexpr float kFullTurn = 360;           ///< degrees

void SetBar(engine::Ref<engine::Slider>& bar, float value) {
    if (engine::Slider* slider = bar.Get()) slider->SetValue(value);
}

void SetText(engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* shown = label.Get()) shown->text = std::move(text);
}

/// Where a widget sits in its parent: a HUD element is placed by its anchored position, anything else by its local
/// position.
engine::Vec3 WidgetPosition(engine::Transform& widget) {
    // static_cast checks nothing at run time, so a widget passed here has to be an engine::Object
    // underneath.
    auto* object = static_cast<engine::Object*>(&widget);
    if (const engine::RectTransform* box = object->Get<engine::RectTransform>())
        return {box->anchoredPosition, object->LocalPosition().z};
    return widget.LocalPosition();
}

void PlaceWidget(engine::Transform& widget, engine::Vec3 at) {
    auto* object = static_cast<engine::Object*>(&widget);
    // Depth reaches a HUD element only through the local position, because anchoredPosition holds
    // just x and y.
    widget.SetLocalPosition(at);
    if (engine::RectTransform* box = object->Get<engine::RectTransform>()) box->anchoredPosition = {at.x, at.y};
}
}  // namespace

void gearButton::gearUp() {
    // An empty reference made for this one call is enough, since a press needs the car only at
    // that moment.
    engine::Ref<drive::CarController> none;
    if (drive::CarController* controller = PlayerCarController(none)) controller->ShiftUp();
}

void gearButton::gearDown() {
    engine::Ref<drive::CarController> none;
    if (drive::CarController* controller = PlayerCarController(none)) controller->ShiftDown();
}

void gearButton::OnLateFrame() {
    engine::Object* shown = buttons.Get();
    if (!shown) return;
    drive::CarController* controller = PlayerCarController(car_);
    bool manual = controller && !controller->settings.gearbox.automatic;
    // The object is switched only when its state differs from the gearbox's, not on every frame.
    // Without a car, manual is false and the buttons hide.
    if (shown->ActiveSelf() != manual) shown->SetActive(manual);
}

void gearLine::OnCreate() { localP = WidgetPosition(Owner()); }

void gearLine::OnLateFrame() {
    drive::CarController* controller = PlayerCarController(car);
    if (!controller) return;
    // The target is the steering share of maxX: a steer of -0.5 with maxX 100 aims at -50. refval
    // carries the smoothing's velocity from frame to frame, so it must not be reset between calls.
    // startX is added only when placing, which keeps it out of the smoothed value.
    x = carState::SmoothDamp(x, controller->input.steer * maxX, refval, damp, engine::Time::Delta());
    PlaceWidget(Owner(), {x + startX, localP.y, localP.z});
}

bool ReadGMeter(engine::Vec3 velocity, float lastSpeed, engine::Vec2 lastLevel, float seconds, float gravity,
                GMeterReading& out) {
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    // On false, out is left untouched.
    if (!(seconds > 0) || !(gravity > 0)) return false;
    // The change of speed, not of direction: going from 20 to 20.1962 m/s in 0.02 s under 9.81
    // gravity gives 0.1962 / 0.1962 = 1 g. A steady-speed corner reads 0 here and shows up only in
    // gForce.
    out.gVal = (glm::length(velocity) - lastSpeed) / (seconds * gravity);
    out.gForce = {(velocity.x - lastLevel.x) / (seconds * kStandardGravity),
                  (velocity.z - lastLevel.y) / (seconds * kStandardGravity)};
    return true;
}

void inputStats::OnCreate() { Listen(resetButton::OnResetCarDelayEvent, &inputStats::CarPutBack); }

void inputStats::OnStart() { TakeCar(); }

void inputStats::CarPutBack() {
    // The jump to the respawn stops the car dead: read as one frame's braking, it would throw the dot and its trail
    // far out of the meter.
    if (const engine::RigidBody* body = rigid.Get()) MeasureAfresh(*body);
}

bool inputStats::TakeCar() {
    drive::CarController* controller = PlayerCarController(car);
    // False means there is no car at all. A car whose body is not found still gives true, so the
    // input bars work while MeasureG checks the body for itself.
    if (!controller) return false;
    // The car's own body, which the controller takes only at its own start, after the HUD's.
    if (engine::RigidBody* body = controller->Owner().Get<engine::RigidBody>(); body && rigid.Get() != body) {
        rigid = body;
        MeasureAfresh(*body);
    }
    return true;
}

void inputStats::MeasureAfresh(const engine::RigidBody& body) {
    // A new car reads from its own motion on: nothing of the car before it, neither its speed nor its figures.
    const engine::Vec3 velocity = body.Velocity();
    // Last and current values are made equal, so the next reading measures only what changes after
    // this moment. Leaving the old last values in place would turn the jump between two cars into
    // a huge g.
    currentVelocity = lastFrameVelocity = glm::length(velocity);
    currentVelocityX = lastFrameVelocityX = velocity.x;
    currentVelocityY = lastFrameVelocityY = velocity.z;
    // gForceRef is the smoothing's velocity; left as it was, it would keep pushing the dot away
    // from the middle after the reset.
    gForce = gForceMover = gForceRef = engine::Vec2(0);
    gVal = 0;
    poses.clear();
    if (engine::PolyLine* trail = lineRend.Get()) trail->points.clear();
    if (engine::Transform* dot = gPos.Get()) PlaceWidget(*dot, engine::Vec3(0));
    frameN = 0;
    ShowFigures();
}

void inputStats::ShowFigures() {
    SetText(gX, engine::FormatFixed(gForce.x, 2) + "gx");
    SetText(gY, engine::FormatFixed(gForce.y, 2) + "gy");
    SetText(gF, engine::FormatFixed(gVal, 2) + "g");
}

void inputStats::OnFrame() {
    if (!TakeCar()) return;
    const drive::CarController& controller = *car;
    // At a time scale of 0 the meter is left alone, while the bars and the steering mark still
    // follow the input.
    if (engine::Time::Scale() != 0) MeasureG();
    ShowInputs(controller);
}

void inputStats::MeasureG() {
    const engine::RigidBody* body = rigid.Get();
    if (!body) return;
    const float seconds = engine::Time::Delta();
    const engine::Vec3 velocity = body->Velocity();
    GMeterReading reading;
    // A refused reading returns before the last-frame values are stored, so the next good frame is
    // still measured against the last good one.
    if (!ReadGMeter(velocity, lastFrameVelocity, {lastFrameVelocityX, lastFrameVelocityY}, seconds,
                    glm::length(engine::Physics::Gravity()), reading))
        return;
    currentVelocity = glm::length(velocity);
    currentVelocityX = velocity.x;
    currentVelocityY = velocity.z;
    gVal = reading.gVal;
    gForce = reading.gForce;
    lastFrameVelocity = currentVelocity;
    lastFrameVelocityX = currentVelocityX;
    lastFrameVelocityY = currentVelocityY;

    // Only the dot is smoothed; the figures in ShowFigures use the raw gForce and gVal.
    gForceMover.x = carState::SmoothDamp(gForceMover.x, gForce.x, gForceRef.x, gForceDamp, seconds);
    gForceMover.y = carState::SmoothDamp(gForceMover.y, gForce.y, gForceRef.y, gForceDamp, seconds);
    if (engine::Transform* dot = gPos.Get()) {
        PlaceWidget(*dot, {gForceMover * size, 0});
        // The oldest point goes before the new one is added, so with sizeTail 20 the trail settles
        // at 20 points. The empty test keeps a sizeTail of 0 from erasing out of an empty list.
        if (!poses.empty() && static_cast<int>(poses.size()) >= sizeTail) poses.erase(poses.begin());
        const engine::Vec3 at = WidgetPosition(*dot);
        poses.push_back({at.x, at.y});
        if (engine::PolyLine* trail = lineRend.Get()) trail->points = poses;
    }
    // With maxFrameCheck 5, five measured frames only count up and the sixth rewrites the text,
    // which keeps the digits readable.
    if (frameN < maxFrameCheck) {
        ++frameN;
        return;
    }
    frameN = 0;
    ShowFigures();
}

void inputStats::ShowInputs(const drive::CarController& controller) {
    const drive::CarInput& input = controller.input;
    steerN = input.steer;
    // Both sides are cleared first so that the bar of the side just left does not stay filled. A
    // steer of -0.4 then leaves the right bar at 0 and sets the left one to 0.4.
    SetBar(leftSteer, 0);
    SetBar(rightSteer, 0);
    if (steerN > 0) SetBar(rightSteer, steerN);
    if (steerN < 0) SetBar(leftSteer, -steerN);
    SetBar(throttle, input.throttle);
    SetBar(clutch, input.clutch);
    SetBar(brake, input.brake);
    SetBar(handBrake, input.handbrake);
    steerAngle.z = steerN * kSteerMarkDegrees;
    if (engine::Transform* mark = steerUI.Get())
        mark->SetLocalEulerAngles({-steerAngle.x, -steerAngle.y, -steerN * kSteerMarkDegrees});
}

void telemetry::OnStart() {
    positionGreen.clear();
    positionRed.clear();
    for (int i = 0; i < size; ++i) {
        // Starts as a flat line: with maxX 300 and size 50 the points stand 6 units apart, from 0
        // to 294.
        const engine::Vec2 point{maxX / static_cast<float>(size) * static_cast<float>(i), 0};
        positionGreen.push_back(point);
        positionRed.push_back(point);
    }
    PlayerCarController(car);
    // A rendTick of zero or less starts no sampling, and the graph is then fed only by outside
    // calls to fUpdate.
    if (rendTick > 0) Every("telemetry", 0, rendTick, [this] { fUpdate(); });
}

void telemetry::fUpdate() {
    drive::CarController* controller = PlayerCarController(car);
    // The empty test protects the erase calls below and also stops a size of 0 before it becomes a
    // divisor.
    if (!controller || positionGreen.empty() || positionRed.empty()) return;
    const float step = maxX / static_cast<float>(size);
    // One point leaves for each that enters, so the number of points stays as OnStart made it.
    // Both lists shift by the same step, which keeps throttle and brake samples of the same moment
    // above one another.
    positionGreen.erase(positionGreen.begin());
    positionRed.erase(positionRed.begin());
    for (engine::Vec2& point : positionGreen) point.x -= step;
    for (engine::Vec2& point : positionRed) point.x -= step;
    positionGreen.push_back({maxX, controller->input.throttle * maxY});
    positionRed.push_back({maxX, controller->input.brake * maxY});
    if (engine::PolyLine* line = greenLine.Get()) line->points = positionGreen;
    if (engine::PolyLine* line = redLine.Get()) line->points = positionRed;
}

void timeFiller::OnFrame() {
    const steeringWheelDial* wheel = rotator.Get();
    if (!wheel) return;
    val = wheel->Angle() + addition;
    // A val of 90 leaves the ring 0.75 full, and a whole turn empties it.
    if (engine::Image* ring = img.Get()) ring->fillAmount = 1 - val / kFullTurn;
}

void scoreAdd::SetValue(const std::string& value) { SetText(text, value); }

// Takes down the whole object that carries the label, not just this component.
void scoreAdd::destroy() { engine::Destroy(Owner()); }
