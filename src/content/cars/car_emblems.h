#pragma once

// Brand logos and country flags, drawn in code as small pictures, and the tables that name them for the garage.

#include <string>

#include "game/shell/catalogue/car_data.h"

namespace content {

/// "CarLogos/HARRIS": the resource path of a brand's logo.
std::string LogoPath(CarBrandNames brand);
/// "CarFlags/Britain": the resource path of a country's flag.
std::string FlagPath(CarCountry country);

/// Registers every logo and flag, made on first load, and the brand and country tables that point at them.
void RegisterCarEmblems();

}  // namespace content
