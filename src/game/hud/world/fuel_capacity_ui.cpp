/*
 * Writes the tank's content into a label and keeps that label over the tank. TakeTank picks the
 * object to follow and writes the text, on enabling and at start; OnLateFrame only moves the
 * label, through worldLabel::Follow.
 */
#include "game/hud/world/fuel_capacity_ui.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/visuals/gas_tank.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/world/world_label.h"
#include "game/level/gameplay_manager.h"

std::string fuelCapacityUI::CapacityText(float fill, float maxFuel) {
    // A fill of 0.5 with maxFuel 35 puts 17.5 before the slash.
    return fmt::format(" CAPACITY: {:.1f}/{}L", fill * maxFuel, maxFuel);
}

engine::Vec2 fuelCapacityUI::AnchoredPosition(engine::Vec2 viewport, engine::Vec2 size) {
    return worldLabel::AnchoredPosition(viewport, size);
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
    // The drawn mesh is followed where there is one, otherwise the tank's own object.
    obj = drawn ? static_cast<engine::Transform*>(&drawn->Owner()) : static_cast<engine::Transform*>(&tank->Owner());
    if (engine::Text* text = textCapacity.Get()) text->text = CapacityText(tank->fill, maxFuel);
}

void fuelCapacityUI::OnLateFrame() {
    engine::Transform* tank = obj.Get();
    engine::RectTransform* label = ui.Get();
    if (!label) return;
    if (!tank) {
        // Only the child label is switched off. This component's own object stays active, so
        // OnLateFrame keeps running and can show the label again when there is a tank.
        label->Owner().SetActive(false);
        return;
    }
    if (!label->Owner().ActiveSelf()) label->Owner().SetActive(true);
    engine::Camera* view = cam ? cam.Get() : gameplayManager::PlayerView();
    if (!view) return;
    // Behind the camera Follow scales the label to zero and leaves its active state alone, so the
    // two ways of hiding don't interfere.
    faced = worldLabel::Follow(*label, tank->Position(), *view, canvasRectT.Get());
}
