/*
 * Two independent parts make up a floating health bar. One follows the car late in each frame and
 * sets the bar's place, scale and facing from the player's camera; the other redraws the fill at
 * the start and on each health or death event, not per frame.
 */
#include "game/arena/hud/health_bar_rotator.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/health/health_controller.h"
#include "game/level/gameplay_manager.h"

void HealthBarRotator::OnLateFrame() {
    engine::Transform* car = _car.Get();
    if (!car) return;
    // Moved first, because the scale and facing below are worked out from the new position.
    // Without a camera the bar still follows its car.
    Owner().SetPosition(car->Position() + engine::Vec3(0, _height, 0));
    engine::Camera* camera = gameplayManager::PlayerView();
    if (!camera) return;
    // Square to the line of sight, with its long side level: from above or below a bot it still reads as a bar, not
    // as the dark edge of its frame.
    const engine::Vec3 away = Owner().Position() - camera->Owner().Position();
    Owner().SetLocalScale(engine::Vec3(ScaleAt(glm::length(away), _fullSizeDistance)));
    // Within a millimetre of straight above or below the camera the line of sight gives no level
    // direction, so the last rotation stays.
    if (away.x * away.x + away.z * away.z < 1e-6f) return;
    Owner().SetRotation(engine::LookRotation(glm::normalize(away)));
}

float HealthBarRotator::ScaleAt(float distance, float fullSizeDistance) {
    constexpr float kSmallest = 0.02f;  // a bar at the camera itself still has a size
    // Also keeps the division below from meeting a zero distance. With 12 m as the full size
    // distance, 6 m gives 0.5 and 0.1 m is held at 0.02.
    if (fullSizeDistance <= 0) return 1;
    return std::clamp(distance / fullSizeDistance, kSmallest, 1.0f);
}

engine::Vec2 BotHealthBar::FillScaleAndOffset(float share, float width) {
    const float kept = std::clamp(share, 0.0f, 1.0f);
    // The shift keeps the left end still: share 0.25 of width 1.6 gives an offset of -0.6, and
    // half the remaining 0.4 puts the left end at -0.8, as at full health.
    return {kept, -(1 - kept) * width * 0.5f};
}

void BotHealthBar::OnCreate() {
    if (::HealthController* health = _health.Get()) {
        Listen(*health, health->OnHealthChanged, &BotHealthBar::Changed);
        Listen(*health, health->OnDeath, &BotHealthBar::Died);
    }
}

void BotHealthBar::Refresh() {
    engine::Object* fill = _fill.Get();
    const ::HealthController* health = _health.Get();
    if (!fill || !health) return;
    for (engine::MeshRenderer* drawn : Owner().GetAllInChildren<engine::MeshRenderer>(true))
        drawn->SetEnabled(health->IsAlive());
    const float share = health->HealthPercentage();
    const engine::Vec2 shape = FillScaleAndOffset(share, _width);
    // The floor keeps the scale off zero when no health is left.
    fill->SetLocalScale({std::max(shape.x, 1e-3f), 1, 1});
    fill->SetLocalPosition({shape.y, 0, 0});
    if (engine::MeshRenderer* renderer = fill->Get<engine::MeshRenderer>())
        renderer->OwnMaterial().SetColor("_Color", _colours.GetColor(share));
}
