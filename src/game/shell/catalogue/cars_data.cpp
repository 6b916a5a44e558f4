/*
 * Finds a car by identifier and reaches the catalogue through the game context.
 */
#include "game/shell/catalogue/cars_data.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"

CarData& carsData::GetCarData(int carID) const {
    // Null slots are skipped. The method is const, but the returned car is the shared, changeable
    // one, so every holder sees a change made through it.
    for (const std::shared_ptr<CarData>& car : _carsData)
        if (car && car->ID == carID) return *car;
    throw std::logic_error(fmt::format("the catalogue has no car {}", carID));
}

const carsData* carsData::OfGame() {
    GameContext* context = GameContext::Instance.Get();
    return context ? context->Owner().Get<carsData>() : nullptr;
}

const std::vector<std::string>& carsData::OpenableBoxes() {
    const carsData* catalogue = OfGame();
    return catalogue ? catalogue->openableBoxes : kOpenableBoxes;
}
