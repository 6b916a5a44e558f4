#include "game/level/replay/cinematic_follow.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

void cinematicFollow::OnLateFrame() {
    const engine::Camera* camera = Owner().GetInChildren<engine::Camera>();
    if (!camera || !camera->Enabled()) return;
    gameplayManager* driver = gameplayManager::instance.Get();
    const engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    if (!car) return;
    const engine::Vec3 target = car->Position() + engine::kUp * lookHeight;
    engine::Vec3 at = Owner().Position();
    const engine::Vec3 away = at - target;
    const float distance = glm::length(away);
    if (distance > reach) at = target + away * (reach / distance);
    at.y = std::max(at.y, car->Position().y + minHeight);
    Owner().SetPosition(at);
    Owner().LookAt(target);
}
