/*
 * Projects a world target onto the HUD each frame, aims an image at it and writes the player's
 * car's distance from it. OnFrame runs Position before Rotation because Rotation aims from the
 * place that Position has just given the marker. The car comes from the level on enabling and from
 * the car-change event after that. A missing target, camera or rectangle switches the object off,
 * and nothing in this class switches it back on.
 */
#include "game/hud/markers/checkpoint_marker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/numbers.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/markers/marker_math.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

using engine::Vec2;
using engine::Vec3;

namespace {

/// The straight blend of two rotations along the shorter way, normalised.
engine::Quat LinearTurn(engine::Quat from, engine::Quat to, float share) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the longer way.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - share) + to * share);
}

}  // namespace

void CheckpointMarker::OnCreate() {
    _parentRect = Owner().Get<engine::RectTransform>();
    if (!playerCamera) playerCamera = gameplayManager::PlayerView();
    if (!markerImage) markerImage = Owner().Get<engine::Image>();
    Listen(gameplayManager::OnChangeCar, &CheckpointMarker::OnChangeCar);
}

void CheckpointMarker::OnEnable() {
    // With false left over from an earlier hide, ApplyVisible(false) would return early and leave
    // the marker showing.
    _isVisible = true;  // whoever switched it on made it visible
    if (gameplayManager* level = gameplayManager::instance.Get())
        if (drive::CarController* car = level->car.Get()) _car = &car->Owner();
}

void CheckpointMarker::OnStart() {
    if (_parentRect) _parentSize = _parentRect->Area().Size();
    if (markerRoot) _markerSize = markerRoot->Area().Size();
}

void CheckpointMarker::OnChangeCar(drive::CarController& car) { _car = &car.Owner(); }

void CheckpointMarker::ApplyVisible(bool visible) {
    if (visible == _isVisible) return;
    _isVisible = visible;
    Owner().SetActive(visible);
}

void CheckpointMarker::OnFrame() {
    if (!target || !playerCamera) {
        ApplyVisible(false);
        return;
    }
    if (!_parentRect || !markerRoot) {
        engine::Log::Warning("[CheckpointMarker] " + Owner().name + " has no rectangle or marker to move; it hides");
        ApplyVisible(false);
        return;
    }
    Position();
    if (rotateTowardsTarget) Rotation();
    Distance();
}

void CheckpointMarker::Position() {
    Vec3 seen = playerCamera->WorldToScreenPoint(target->Position() + TargetOffset);
    const Vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
    // A point behind the camera projects mirrored, so it is flipped about the screen's centre: on
    // 1920 by 1080, (600, 300) becomes (1320, 780).
    if (seen.z < 0) seen = {screen.x - seen.x, screen.y - seen.y, seen.z};
    const bool onScreen = seen.x >= 0 && seen.x <= screen.x && seen.y >= 0 && seen.y <= screen.y;
    Vec2 local = markers::LocalPoint(*_parentRect, Vec2(seen));

    // A size that was zero at start is read again until layout gives one; after that the stored
    // size is kept.
    if (_markerSize == Vec2(0)) _markerSize = markerRoot->Area().Size();
    if (_parentSize == Vec2(0)) _parentSize = _parentRect->Area().Size();
    // Limits for the marker's centre, taking both pivots as centred: a parent 1000 wide, an offset
    // of 50 and a marker 100 wide give -400 to 400. The max below keeps the range valid when the
    // parent is too small for the margins.
    const Vec2 low = -_parentSize / 2.0f + edgeOffset + _markerSize / 2.0f;
    const Vec2 high = glm::max(_parentSize / 2.0f - edgeOffset - _markerSize / 2.0f, low);
    local = glm::clamp(local, low, high);
    markers::PlaceInParent(*markerRoot, *_parentRect, local);
    markerRoot->Owner().SetActive(true);
    if (ForwardDifferentColorMarker && markerImage)
        markerImage->color = seen.z >= 0 && onScreen ? _markerForwardColor : _markerDefaultColor;
}

void CheckpointMarker::Rotation() {
    if (!markerImage) return;
    const Vec3 seen = playerCamera->WorldToScreenPoint(target->Position());
    const Vec2 local = markers::LocalPoint(*_parentRect, Vec2(seen));
    // The image's place from the pivot of the area it moves in: the marker's when the image rides on it.
    engine::RectTransform* image = markerImage->Owner().Get<engine::RectTransform>();
    // PlaceInParent anchors the marker at the parent's pivot, so its anchoredPosition already is a
    // point from that pivot.
    const Vec2 imageAt = image == markerRoot.Get() || !image
                             ? markerRoot->anchoredPosition
                             : markers::LocalPoint(*_parentRect, image->ScreenArea().Center());
    const Vec2 toward = engine::Normalised(local - imageAt);
    float degrees = glm::degrees(std::atan2(toward.y, toward.x));
    // Unlike in Position, this projection is not flipped, so a target behind needs the opposite
    // direction: 0 degrees becomes -180.
    if (seen.z < 0) degrees -= 180;
    const engine::Quat wanted = engine::FromEuler({0, 0, degrees});
    engine::Transform& turned = markerImage->Owner();
    // At speed 5 a frame of 0.02 s makes a tenth of the remaining turn; the clamp stops frames
    // over 0.2 s from overshooting.
    const float share = std::clamp(rotationSpeed * engine::Time::Delta(), 0.0f, 1.0f);
    turned.SetRotation(LinearTurn(turned.Rotation(), wanted, share));
}

void CheckpointMarker::Distance() {
    if (!_car) {
        // Warned once per marker; the distance and its text keep their last values until there is
        // a car.
        if (!_toldNoCar) engine::Log::Warning("[CheckpointMarker] No player's car to measure the distance from");
        _toldNoCar = true;
        return;
    }
    _distanceToCheckpoint = glm::distance(target->Position(), _car->Position());
    if (distanceText) distanceText->text = engine::FormatFixed(_distanceToCheckpoint, 0) + "  m";
}
