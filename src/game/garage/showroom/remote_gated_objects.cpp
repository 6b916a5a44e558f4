/*
 * Decides once, at creation, whether garage objects show: one component asks the gate about a
 * single car, the other follows the saved new-cars switch for a whole list.
 */
#include "game/garage/showroom/remote_gated_objects.h"

#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_unlock_rules.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/shell/save/player_progress.h"

void RemoteGatedObject::OnCreate() {
    if (!RemoteGatedCars::IsAvailable(_carId, GameContext::LoadedProgress(), carsData::OfGame()))
        Owner().SetActive(false);
}

void GarageNewCarsAvailability::OnCreate() {
    const PlayerProgress* progress = GameContext::LoadedProgress();
    // Without loaded progress the switch counts as off, so the listed objects are hidden.
    bool enabled = progress && progress->AvailabilityOfNewCars.Enabled;
    for (const engine::Ref<engine::Object>& car : _cars)
        if (engine::Object* object = car.Get()) object->SetActive(enabled);
}
