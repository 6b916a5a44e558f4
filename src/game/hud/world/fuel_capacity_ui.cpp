#include "game/hud/world/fuel_capacity_ui.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/visuals/gas_tank.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"

namespace {
constexpr float kShortest = 1e-5f;  ///< a camera closer to the tank than this sees it from nowhere
}

std::string fuelCapacityUI::CapacityText(float fill, float maxFuel) {
    return fmt::format(" CAPACITY: {:.1f}/{}L", fill * maxFuel, maxFuel);
}

engine::Vec2 fuelCapacityUI::AnchoredPosition(engine::Vec2 viewport, engine::Vec2 size) {
    return {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
}

void fuelCapacityUI::OnCreate() {
    deform = deformationTest::instance;
    Owner().SetActive(false);
}

void fuelCapacityUI::OnEnable() {
    if (gasTank::instance) TakeTank();
}

void fuelCapacityUI::OnStart() {
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        canvasRectT = hud->Owner().Get<engine::RectTransform>();
    TakeTank();
}

void fuelCapacityUI::TakeTank() {
    gasTank* tank = gasTank::instance.Get();
    if (!tank) return;
    tankGas = tank;
    engine::MeshRenderer* drawn = tank->mesh.Get();
    obj = drawn ? static_cast<engine::Transform*>(&drawn->Owner()) : static_cast<engine::Transform*>(&tank->Owner());
    if (engine::Text* text = textCapacity.Get()) text->text = CapacityText(tank->fill, maxFuel);
}

void fuelCapacityUI::OnLateFrame() {
    engine::Transform* tank = obj.Get();
    engine::RectTransform* label = ui.Get();
    if (!label) return;
    if (!tank) {
        label->Owner().SetActive(false);
        return;
    }
    if (!label->Owner().ActiveSelf()) label->Owner().SetActive(true);
    engine::Camera* view = cam ? cam.Get() : gameplayManager::PlayerView();
    if (!view) return;
    const engine::Vec3 at = tank->Position();
    engine::Vec3 toTank = at - view->Owner().Position();
    engine::Vec3 dir = glm::length(toTank) > kShortest ? glm::normalize(toTank) : engine::Vec3(0);
    faced = glm::dot(dir, view->Owner().Forward()) > 0;
    // Behind the camera the projection would mirror the label onto the screen: it shrinks to nothing instead.
    label->Owner().SetLocalScale(faced ? engine::Vec3(1) : engine::Vec3(0));
    if (!faced) return;
    const engine::Vec3 seen = view->WorldToScreenPoint(at);
    if (!(seen.z > 0)) return;
    engine::Vec2 viewport = engine::Vec2(seen) / glm::max(view->PictureSize(), engine::Vec2(1));
    engine::RectTransform* hud = canvasRectT.Get();
    engine::Vec2 size = hud ? hud->Area().Size() : engine::Vec2(0);
    label->anchoredPosition = AnchoredPosition(viewport, size);
}
