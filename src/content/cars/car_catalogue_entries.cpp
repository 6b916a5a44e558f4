#include "content/cars/car_catalogue_entries.h"

#include <cmath>

#include "content/cars/car_description.h"
#include "game/shell/catalogue/car_catalogue.h"

namespace content {

namespace {

constexpr float kMillimetresPerMetre = 1000;

/// The sheet's dimensions, from the outline the car is generated from.
void TakeDimensions(CarData& car, const CarDescription& outline) {
    car.name = outline.name;
    car.length = static_cast<int>(std::lround(outline.length * kMillimetresPerMetre));
    car.width = static_cast<int>(std::lround(outline.width * kMillimetresPerMetre));
    car.height = static_cast<int>(std::lround(outline.height * kMillimetresPerMetre));
    car.PreviewSprite = "CarPreviews/car" + std::to_string(outline.id);
}

/// Car 24, everyone's first car: a rear-driven four-door saloon of 1400 kg with a two-litre four.
CarData Meridian() {
    CarData car;
    TakeDimensions(car, CarDescription{});
    car.CarBrand = CarBrandNames::HARRIS;
    car.CarCountry = CarCountry::Britain;
    car.year = "2016";
    car.UnlockType = CarUnlockType::Free;
    car.weight = 1400;
    car.drivetrain = 1;  // FR
    car.displacement = 1998;
    car.maxPowerBhp = 201;
    car.maxPowerRpm = 6000;
    car.maxTorqueKgfm = 29;
    car.maxTorqueRpm = 4000;
    car.maxEngineTorque = 280;
    car.maxEngineTorqueAtRPM = 4000;
    car.maxSpeed = 230;
    car.minEngineRPM = 900;
    car.maxEngineRPM = 6800;
    car.gearShiftUpRPM = 6300;
    car.gearShiftDownRPM = 3000;
    car.gears = {3.30f, 2.05f, 1.45f, 1.12f, 0.93f, 0.80f};
    car.finalRatio = 3.9f;
    car.highSpeedSteerAngle = 5;
    car.highSpeedSteerAtSpeed = 130;
    car.IsHaveRims = true;
    return car;
}

}  // namespace

void RegisterCarCatalogue() { CarCatalogue::Register(24, Meridian); }

}  // namespace content
