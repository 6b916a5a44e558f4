/*
 * Ties a HUD button to something on the player's car. Creation, Initialize and each car change
 * lead to BindTo, which lets the derived class look for its target through Bind and then updates
 * the button's visibility and colour.
 */
#include "game/special/vehicle_button.h"

#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

void VehicleButton::OnCreate() {
    AddClick();
    Listen(gameplayManager::OnChangeCar, &VehicleButton::BindToCar);
}

void VehicleButton::AddClick() {
    // OnCreate and Initialize both come here, so the flag keeps one press from clicking twice;
    // with no button yet, a later call can still add it.
    if (clickAdded_ || !button) return;
    button->onClick.Add(this, [this] { Click(); });
    clickAdded_ = true;
}

void VehicleButton::Initialize(gameplayManager& level) {
    AddClick();
    drive::CarController* car = level.car.Get();
    // A level without a car falls back to the current manager's.
    if (!car)
        if (gameplayManager* driver = gameplayManager::instance.Get()) car = driver->car.Get();
    BindTo(car);
}

// The HUD is made before the first car: whatever `Initialize` found then, the car is there by the first frame.
void VehicleButton::OnStart() {
    gameplayManager* driver = gameplayManager::instance.Get();
    if (!HasTarget() && driver)
        BindTo(driver->car.Get());
    else
        RefreshState();
}

void VehicleButton::OnEnable() { RefreshState(); }

void VehicleButton::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (engine::Button* pressed = button.Get(); pressed && clickAdded_) pressed->onClick.RemoveAll(this);
}

void VehicleButton::BindTo(drive::CarController* car) {
    Bind(car);
    RefreshState();
}

void VehicleButton::RefreshState() {
    const bool shown = HasTarget();
    if (engine::Button* pressed = button.Get()) pressed->Owner().SetActive(shown);
    if (engine::Graphic* icon = image.Get()) icon->color = shown && Ready() ? enabledColor : disabledColor;
}
