/*
 * Shows an explosion when the tank's dents report a hard enough hit, and hides it again on a car
 * reset. OnCreate makes the subscriptions, so Damaged and Restore run only as answers to those
 * events.
 */
#include "game/damage/props/cistern.h"

#include "engine/scene/object.h"
#include "game/damage/props/object_deformation.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_controller.h"

static constexpr float kExplodingSpeed = 5;  ///< m/s an impact must exceed

void Cistern::OnCreate() {
    if (ObjectDeformation* dents = _objectDeformation.Get()) Listen(*dents, dents->OnGetDamage, &Cistern::Damaged);
    Listen(resetButton::OnResetCar, &Cistern::Restore);
    Listen(gameplayManager::OnChangeCar, &Cistern::CarChanged);
}

void Cistern::Damaged(float magnitude) {
    // The limit itself does not count: 5 m/s does nothing, 5.1 sets it off.
    if (magnitude <= kExplodingSpeed) return;
    if (engine::Object* explosion = _explosion.Get()) explosion->SetActive(true);
}

void Cistern::Restore() {
    if (ObjectDeformation* dents = _objectDeformation.Get()) dents->ResetObject();
    if (engine::Object* explosion = _explosion.Get()) explosion->SetActive(false);
}
