/*
 * Flies a free camera: each frame it settles the zoom and then, if enabled, the height, the look
 * angles and the position. The look is rebuilt from originalRotation and two running angles, so
 * updValues has to follow any outside placement of the rig, or the next frame turns it back.
 * Rotation is written before the move is worked out, because the move follows the new forward and
 * right axes.
 */
#include "game/level/cameras/freelook_camera.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/level/controls/ui_joystick.h"

namespace {
constexpr float kStill = 0.001f;  ///< m: a shorter move is no move
constexpr float kSkin = 0.01f;    ///< m left between the sphere and what it meets
constexpr std::string_view kBoostKey = "Left Shift";
constexpr std::string_view kUpKey = "Space";
constexpr std::string_view kDownKey = "C";
constexpr std::string_view kFlyingKeys[] = {"W", "A", "S", "D", kUpKey, kDownKey, kBoostKey};
}  // namespace

engine::Vec3 SlideMove(engine::Vec3 from, engine::Vec3 to, float radius, engine::LayerMask mask) {
    engine::Vec3 way = to - from;
    float length = glm::length(way);
    if (length < kStill) return from;
    engine::Vec3 direction = way / length;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(from, radius, direction, hit, length, mask)) return to;
    // A hit at 3 m stops the sphere at 2.99 m; one nearer than the skin gives 0, not a step
    // backwards.
    engine::Vec3 stop = from + direction * std::max(hit.distance - kSkin, 0.0f);
    engine::Vec3 rest = to - stop;
    // Takes out the part of the rest that points into the surface: (3, 0, -4) against normal (0,
    // 0, 1) leaves (3, 0, 0).
    rest -= hit.normal * glm::dot(rest, hit.normal);
    float restLength = glm::length(rest);
    if (restLength <= kStill) return stop;
    engine::Vec3 along = rest / restLength;
    if (engine::Physics::SphereCast(stop, radius, along, hit, restLength, mask))
        return stop + along * std::max(hit.distance - kSkin, 0.0f);
    return stop + rest;
}

void FreelookCamera::OnEnable() {
    heldSinceTakeover_.clear();
    for (std::string_view key : kFlyingKeys)
        if (engine::Input::Key(key)) heldSinceTakeover_.push_back(key);
}

bool FreelookCamera::Flying(std::string_view key) const {
    return engine::Input::Key(key) &&
           std::find(heldSinceTakeover_.begin(), heldSinceTakeover_.end(), key) == heldSinceTakeover_.end();
}

void FreelookCamera::OnStart() {
    if (!cam) cam = Owner().Get<engine::Camera>();
    updValues();
}

void FreelookCamera::updValues() {
    rotationX = rotationY = 0;
    originalRotation = Place().LocalRotation();
}

engine::Vec2 FreelookCamera::MoveInput() const {
    engine::Vec2 move{0};
    if (const UIJoystick* stick = joystick.Get()) move = stick->inputVector;
    if (Flying("W")) move.y += 1;
    if (Flying("S")) move.y -= 1;
    if (Flying("D")) move.x += 1;
    if (Flying("A")) move.x -= 1;
    // W and D together give (1, 1), cut to about (0.71, 0.71), so a diagonal is no faster; a
    // half-pushed stick keeps its smaller value.
    return glm::length(move) > 1 ? glm::normalize(move) : move;
}

void FreelookCamera::OnFrame() {
    float seconds = engine::Time::UnscaledDelta();
    // Comes before the IsEnabled test, so a key let go while flying is off is forgotten too.
    std::erase_if(heldSinceTakeover_, [](std::string_view key) { return !engine::Input::Key(key); });
    float wheel = 0;
    for (const engine::InputEvent& event : engine::Input::Events())
        if (event.kind == engine::InputEvent::Kind::Scroll) wheel += event.scroll.y;
    // With no zoom button held, two wheel steps away give -6, taking a field of 54 to 48.
    float zoom = fieldMultiplier * fieldSpeed - wheel * fieldPerWheelStep;
    if (zoom != 0) field = std::clamp(field + zoom, kMinField, kMaxField);
    if (engine::Camera* camera = cam.Get()) camera->fieldOfView = field;
    if (!IsEnabled) return;

    float speed = EnableBoostSpeed && Flying(kBoostKey) ? BoostSpeed : Speed;
    float rise = 0;
    if (nowUp || Flying(kUpKey)) rise += 1;
    if (nowDown || Flying(kDownKey)) rise -= 1;
    verticalMovement = rise * verticalSpeed * seconds;

    rotationX += inputsCam.x;
    rotationY = std::clamp(rotationY + inputsCam.y, -kPitchLimit, kPitchLimit);
    // The drag is used up here; left in place it would turn the view again next frame.
    inputsCam = engine::Vec2(0);
    engine::Quat look =
        originalRotation * engine::AngleAxis(rotationX, {0, 1, 0}) * engine::AngleAxis(rotationY, {-1, 0, 0});
    Place().SetLocalRotation(look);

    engine::Vec2 move = MoveInput();
    float step = speed * seconds;
    engine::Transform& place = Place();
    engine::Vec3 wanted = place.Position() + place.Forward() * (step * move.y) + place.Right() * (step * move.x) +
                          engine::Vec3(0, verticalMovement, 0);
    place.SetPosition(SlideMove(place.Position(), wanted, CollisionRadius, CollisionLayers));
}
