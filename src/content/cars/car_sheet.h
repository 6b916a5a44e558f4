#pragma once

// A car's sheet and what it drives like are one thing: the driving settings are made from the sheet, and the figures
// a sheet shows (power, torque, top speed) are what those settings give.

#include "content/cars/car_description.h"
#include "game/shell/catalogue/car_data.h"
#include "packages/drive/car_settings.h"

namespace content {

/// The figures of a typical car of the style, before its record says its own.
CarData StyleSheet(BodyStyle style);

/// What the car controller drives with, from the sheet and the body it carries.
drive::CarSettings DriveSettingsOf(const CarData& sheet, const CarDescription& body);

/// The speed, km/h, at which the engine's best pull in any gear no longer beats drag and rolling resistance
/// (ignoring the governor): the most the sheet may claim.
float ReachableTopSpeed(const drive::CarSettings& settings);

/// Performance points, the showroom's one figure of how quick a car is: power per tonne and top speed together, so
/// that a light quick car and a heavy fast one both rank high. About 300 for a city car and 450 for the saloon.
float PerformancePoints(int bhp, float kilograms, float topKmh);

/// Writes onto the sheet what the record leaves to the car: its name, dimensions and picture from the body, its power
/// and torque from the engine curve, its performance points unless it gives its own, and every figure a record hands to
/// the car controller as that controller will actually use it.
void CompleteSheet(CarData& sheet, const CarDescription& body);

}  // namespace content
