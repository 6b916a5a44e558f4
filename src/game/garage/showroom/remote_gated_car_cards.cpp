/*
 * Switches off, once at creation, the car tiles below this object whose cars RemoteGatedCars does
 * not report as available.
 */
#include "game/garage/showroom/remote_gated_car_cards.h"

#include "engine/scene/object.h"
#include "game/garage/showroom/car_element_view.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_unlock_rules.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/shell/save/player_progress_service.h"

void RemoteGatedCarCards::OnCreate() {
    GameContext* context = GameContext::Instance.Get();
    // Progress stays null when the context or the save service is absent, and the gate is then
    // asked without it.
    PlayerProgressService* save = context ? context->PlayerProgressService.Get() : nullptr;
    const PlayerProgress* progress = save ? save->Progress.get() : nullptr;
    const carsData* catalogue = carsData::OfGame();
    // Passing true takes in inactive tiles too; available ones are left as they are, never
    // switched on.
    for (CarElementView* card : Owner().GetAllInChildren<CarElementView>(true))
        if (!RemoteGatedCars::IsAvailable(card->CarID(), progress, catalogue)) card->Owner().SetActive(false);
}
