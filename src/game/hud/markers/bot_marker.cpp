/*
 * Points the HUD at the leading opponent of a race. Initialize supplies the opponents and the
 * player, and a car change replaces only the player. Each physics step picks the leader, projects
 * it to the screen, clamps the pointer to its holder, and turns the arrow by the gap between the
 * clamped and the unclamped place.
 */
#include "game/hud/markers/bot_marker.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/markers/marker_math.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr float kSameSpot = 1e-3f;  ///< canvas units: a pointer this close to its wanted place has no direction
}

void BotMarker::OnCreate() {
    _camera = gameplayManager::PlayerView();
    Listen(gameplayManager::OnChangeCar, &BotMarker::OnChangeCar);
}

void BotMarker::OnChangeCar(drive::CarController& car) { _player = &car.Owner(); }

void BotMarker::Initialize(std::vector<engine::Ref<engine::Transform>> opponents, engine::Transform* player) {
    _opponents = std::move(opponents);
    _player = player;
    if (_icons.size() < 2) {
        engine::Log::Warning("[BotMarker] " + Owner().name + " needs two icons to choose from; it shows " +
                             (_icons.empty() ? std::string("none") : "its only one"));
        if (!_icons.empty() && _iconImage) _iconImage->text = _icons.front();
        return;
    }
    // The early return above guarantees at least two icons, so the range starting at 1 is never
    // empty.
    const int chosen = engine::Random::Range(1, static_cast<int>(_icons.size()));
    if (_iconImage) _iconImage->text = _icons[static_cast<size_t>(chosen)];
}

engine::Transform* BotMarker::GetTrackedOpponent() const {
    engine::Transform* leader = nullptr;
    // Empty references are passed over, so an opponent that is gone cannot lead.
    for (const engine::Ref<engine::Transform>& opponent : _opponents)
        if (opponent && (!leader || opponent->Position().z > leader->Position().z)) leader = opponent.Get();
    return leader;
}

float BotMarker::ArrowDegrees(engine::Vec2 placed, engine::Vec2 wanted) {
    const engine::Vec2 toward = wanted - placed;
    // Without this, a tiny rounding difference between the two places would swing the arrow at
    // random.
    if (std::abs(toward.x) < kSameSpot && std::abs(toward.y) < kSameSpot) return 0;
    // Down, (0, -1), turned counter-clockwise by a, is (sin a, -cos a).
    return glm::degrees(std::atan2(toward.x, -toward.y));
}

void BotMarker::OnPhysicsStep() {
    if (!_camera) _camera = gameplayManager::PlayerView();
    engine::Transform* opponent = GetTrackedOpponent();
    if (!_player || !_camera || !opponent) return;
    if (!holder || !pointer || !pointerArrow) {
        if (!_toldMissingParts)
            engine::Log::Warning("[BotMarker] " + Owner().name + " lacks its holder, pointer or arrow; it stays still");
        // The flag keeps the warning to one line in the log instead of one per physics step.
        _toldMissingParts = true;
        return;
    }
    const engine::Vec3 seen = _camera->WorldToScreenPoint(opponent->Position());
    // A point behind the camera projects mirrored, so its sign is flipped to send the pointer to
    // the side the opponent is really on.
    const float side = seen.z < 0 ? -1.0f : 1.0f;
    const engine::Vec2 raw = markers::LocalPoint(*holder, engine::Vec2(seen)) * side;

    const engine::Rect area = holder->Area();
    // Local points count from the holder's pivot. With a central pivot and a size of 800 by 400
    // the limits are -400..400 and -200..200, so a raw (600, 100) is placed at (400, 100) and the
    // arrow turns 90 degrees, to the right.
    const engine::Vec2 low = -holder->pivot * area.Size();
    const engine::Vec2 placed = glm::clamp(raw, low, low + area.Size());
    markers::PlaceInParent(*pointer, *holder, placed);

    const engine::Quat turn = engine::FromEuler({0, 0, ArrowDegrees(placed, raw)});
    const engine::Vec2 size = pointer->Area().Size();
    // The step from the pointer's pivot to its middle, so that the arrow circles the middle
    // whatever the pivot is.
    const engine::Vec2 centre = (engine::Vec2(0.5f) - pointer->pivot) * size;
    const engine::Vec2 around = engine::Vec2(turn * engine::Vec3(0, -1, 0)) * pointerRadius;
    markers::PlaceInParent(*pointerArrow, *pointer, centre + around);
    pointerArrow->Owner().SetRotation(turn);

    if (distanceText)
        distanceText->text = markers::GroupedWhole(glm::distance(opponent->Position(), _player->Position())) + " m";
}
