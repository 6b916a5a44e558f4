/*
 * Flies a camera with smoothed movement and turning, driven by whichever input mode the recorder
 * has set. OnFrame reads zoom, sticks and keys, then eases the rotation and position towards a
 * goal built from them. OnPhysicsStep adds triggers, height keys and mouse turning to the same
 * height and angle fields, which the next OnFrame consumes. The speed and mouse sensitivity are
 * retuned at the end of each frame, so they take effect afterwards. All frame timing uses unscaled
 * time, so slowed game time does not slow the flight.
 */
#include "game/level/cameras/free_look_camera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/level/car_state/car_state_steps.h"
#include "game/level/controls/ui_joystick.h"
#include "game/level/gameplay_manager.h"
#include "game/level/replay/player_run_recorder.h"
#include "game/level/replay/run_recorder.h"
#include "game/softbody/clocks.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr float kFirstFrameSpeed = 80;
constexpr float kFirstFrameFieldSpeed = 2;
constexpr float kCoarseSpeed = 500, kCoarseMouse = 2.5f;
constexpr float kFineSpeed = 5000, kFineMouse = 0.1f;
constexpr float kStickMouse = 2.5f;  ///< the sensitivity each frame sets before the physics step retunes it
constexpr float kScrollShakeLimit = 20;
constexpr engine::Vec3 kStartOffset{-5, 0, 0};  ///< m in the holder
constexpr engine::Vec3 kStartAngles{0, 90, 0};  ///< degrees in the holder: looking across it
constexpr std::string_view kBoostKey = "Left Shift";
constexpr std::string_view kUpKey = "Space";
constexpr std::string_view kDownKey = "C";

float KeyAxis(std::string_view plus, std::string_view plusToo, std::string_view minus, std::string_view minusToo) {
    using engine::Input::Key;
    // Two keys for the same direction count once, and opposite directions held together cancel to
    // 0.
    return (Key(plus) || Key(plusToo) ? 1.0f : 0.0f) - (Key(minus) || Key(minusToo) ? 1.0f : 0.0f);
}
}  // namespace

float freeLookCamera::Zoomed(float field, float direction, float fieldSpeed, float seconds) {
    if (direction == 0) return field;
    // At a `fieldSpeed` of 2 the field changes by 2 * 8 = 16 degrees a second: from 54, half a
    // second of widening gives 62.
    return std::clamp(field + seconds * direction * fieldSpeed * kZoomRate, kMinField, kMaxField);
}

void freeLookCamera::TuneToStep(float step, float& speed, float& mouseSensitivity, float& verticalSpeedMultiplier) {
    // The comparison is exact, so the step in force has to be one of these two constants
    // themselves, not a value computed close to them.
    if (step == softbody::kCoarseStep) {
        mouseSensitivity = kCoarseMouse;
        speed = kCoarseSpeed;
        verticalSpeedMultiplier = 1;
    } else if (step == softbody::kFineStep) {
        mouseSensitivity = kFineMouse;
        speed = kFineSpeed;
        verticalSpeedMultiplier = 1;
    }
}

void freeLookCamera::OnCreate() {
    if (engine::Object* holder = Owner().Parent()) holder->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    Owner().SetLocalPosition(kStartOffset);
    Owner().SetLocalEulerAngles(kStartAngles);
    field = 54;
}

void freeLookCamera::OnStart() {
    Speed = kFirstFrameSpeed;
    fieldSpeed = kFirstFrameFieldSpeed;
    if (!cam) cam = Owner().Get<engine::Camera>();
    runRecorder* front = runRecorder::instance.Get();
    // Both recorders are needed; without either one the component switches itself off and leaves
    // the references below unset.
    if (!front || !playerRunRecorder::instance) {
        SetEnabled(false);
        return;
    }
    recorder = front;
    gameplayManager* driver = gameplayManager::instance.Get();
    car = driver ? driver->car.Get() : nullptr;
    insideHolder = true;
    copyHolder = Owner().Parent();
    originalRotation = Owner().Rotation();
    // Starting from the current pointer keeps the first frame from seeing the whole screen
    // position as a mouse movement.
    lastPointer_ = engine::Input::PointerPosition();
}

bool freeLookCamera::MobileMode() const {
    const runRecorder* front = recorder.Get();
    return front && front->useMobileButton;
}

bool freeLookCamera::GamepadMode() const {
    const runRecorder* front = recorder.Get();
    return front && front->useGamepad;
}

void freeLookCamera::updValues() {
    if (!MobileMode()) rotationX = 0;
    rotationY = 0;
    // With both offsets at zero, the rotation OnFrame aims for equals the current one, so the
    // camera holds its direction.
    originalRotation = Owner().Rotation();
}

void freeLookCamera::inHolder() {
    // The flag flips even if the holder is gone, in which case the camera simply keeps the parent
    // it has.
    insideHolder = !insideHolder;
    if (insideHolder) {
        if (engine::Object* holder = copyHolder.Get()) Owner().SetParent(holder);
    } else {
        Owner().SetParent(nullptr);
    }
}

// Besides returning the zoom, in mobile mode this sets the height flags and `verticalSpeed`, so
// OnFrame has to call it before it moves the height.
float freeLookCamera::ZoomDirection() {
    const runRecorder* front = recorder.Get();
    if (MobileMode()) {
        float rise = front->upMovement;
        nowUp = rise > 0;
        nowDown = rise < 0;
        // OnFrame multiplies the height movement by this, so letting go of the height control
        // drops what has built up to 0 in the same frame.
        verticalSpeed = rise != 0 ? 1.0f : 0.0f;
        return front->fieldMovement;
    }
    if (GamepadMode()) {
        // The right shoulder wins when both are held.
        if (engine::Input::GamepadButton("rightshoulder")) return -1;
        if (engine::Input::GamepadButton("leftshoulder")) return 1;
    }
    // The pointer's buttons are the player's taps on the replay bar here, so a mouse zooms with the buttons only.
    return 0;
}

engine::Vec2 freeLookCamera::MoveInput() const {
    if (MobileMode()) {
        // `recorder` needs no check here, because MobileMode is true only when it is set.
        const UIJoystick* stick = recorder->joyLeft.Get();
        return stick ? stick->inputVector : engine::Vec2(0);
    }
    using engine::GamepadAxis;
    engine::Vec2 move{KeyAxis("D", "Right", "A", "Left"), KeyAxis("W", "Up", "S", "Down")};
    move += engine::Vec2(engine::Input::Axis(GamepadAxis::LeftX), engine::Input::Axis(GamepadAxis::LeftY));
    // Keys and left stick add up, so each axis is limited to 1. The limit is per axis: a full
    // diagonal stays (1, 1), longer than a straight move.
    return glm::clamp(move, engine::Vec2(-1), engine::Vec2(1));
}

engine::Vec2 freeLookCamera::LookStick() const {
    const runRecorder* front = recorder.Get();
    if (front && front->useMobileButton) {
        const UIJoystick* stick = front->joyRight.Get();
        return stick ? stick->inputVector : engine::Vec2(0);
    }
    using engine::GamepadAxis;
    return {engine::Input::Axis(GamepadAxis::RightX), engine::Input::Axis(GamepadAxis::RightY)};
}

void freeLookCamera::OnFrame() {
    const float seconds = engine::Time::UnscaledDelta();
    const engine::Vec2 pointer = engine::Input::PointerPosition();
    mouseMove_ = pointer - lastPointer_;
    lastPointer_ = pointer;

    fieldMultiplier = ZoomDirection();
    field = Zoomed(field, fieldMultiplier, fieldSpeed, seconds);
    if (engine::Camera* camera = cam.Get()) camera->fieldOfView = field;

    if (nowUp) verticalMovement += seconds * verticalSpeed * verticalSpeedMultiplier;
    if (nowDown) verticalMovement -= seconds * verticalSpeed * verticalSpeedMultiplier;

    const float speed = EnableBoostSpeed && engine::Input::Key(kBoostKey) ? BoostSpeed : Speed;
    // Reset before the retuning at the end of the frame, which leaves this value in place when the
    // physics step is neither of its two.
    MouseSensitivity = kStickMouse;
    const engine::Vec2 look = LookStick();
    rotationX += look.x * kStickLook;
    // This clamp also covers the pitch that OnPhysicsStep added without a limit since the last
    // frame.
    rotationY = std::clamp(rotationY + look.y * kStickLook, -kPitchLimit, kPitchLimit);
    t_rotation += seconds * dampPos;
    // Yaw turns about the starting rotation's own up axis and pitch about the axis that yaw has
    // already turned, so looking up or down adds no roll relative to the start.
    const engine::Quat target =
        originalRotation * engine::AngleAxis(rotationX, {0, 1, 0}) * engine::AngleAxis(rotationY, {-1, 0, 0});
    Owner().SetRotation(glm::slerp(Owner().Rotation(), target, std::min(t_rotation, 1.0f)));

    verticalMovement *= verticalSpeed;
    const engine::Vec2 move = MoveInput();
    // At speed 80 a frame of 0.02 s gives 80 * 0.02 * 0.05 = 0.08 m at full input.
    const float step = speed * seconds * kStepShare;
    const engine::Vec3 at = Owner().Position();
    const engine::Vec3 goal =
        at + Owner().Forward() * (step * move.y) + Owner().Right() * (step * move.x) + engine::kUp * verticalMovement;
    engine::Vec3 next;
    // Each axis is smoothed on its own and keeps its velocity in `refPos`, which must survive
    // between frames for the motion to stay even.
    for (int axis = 0; axis < 3; ++axis)
        next[axis] = carState::SmoothDamp(at[axis], goal[axis], refPos[axis], kPositionSmoothing, seconds);
    Owner().SetPosition(next);

    // `speed` was read earlier in the frame, so a new `Speed` moves the camera from the next frame
    // on.
    TuneToStep(engine::Time::PhysicsStep(), Speed, MouseSensitivity, verticalSpeedMultiplier);
    // The car may not have existed at the start, so the search repeats each frame until one is
    // found.
    if (!car) {
        gameplayManager* driver = gameplayManager::instance.Get();
        if (!driver || !driver->car) return;
        car = driver->car.Get();
    }
}

void freeLookCamera::OnPhysicsStep() {
    // Mobile height and look are read in OnFrame, through ZoomDirection and LookStick.
    if (MobileMode()) return;
    using engine::GamepadAxis;
    if (GamepadMode()) {
        verticalMovement += engine::Input::Axis(GamepadAxis::RightTrigger) * verticalSpeed * kTriggerRise;
        verticalMovement -= engine::Input::Axis(GamepadAxis::LeftTrigger) * verticalSpeed * kTriggerRise;
    } else {
        if (engine::Input::Key(kUpKey)) verticalMovement += verticalSpeed;
        if (engine::Input::Key(kDownKey)) verticalMovement -= verticalSpeed;
    }
    // Height was handled above, so clearing `IsEnabled` stops the turning done here but not the
    // rise and fall.
    if (!IsEnabled) return;
    // `mouseMove_` changes once a frame, so several physics steps within one frame each add the
    // same movement; the sensitivity therefore has to suit the step length.
    const engine::Vec2 turn = GamepadMode() ? LookStick() : mouseMove_;
    rotationX += turn.x * MouseSensitivity;
    rotationY += turn.y * MouseSensitivity;
}
