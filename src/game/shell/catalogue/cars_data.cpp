#include "game/shell/catalogue/cars_data.h"

#include <fmt/format.h>

#include <stdexcept>

CarData& carsData::GetCarData(int carID) const {
    for (const std::shared_ptr<CarData>& car : _carsData)
        if (car && car->ID == carID) return *car;
    throw std::logic_error(fmt::format("the catalogue has no car {}", carID));
}
