#pragma once

// The lines of a car's data sheet, made from its catalogue record alone.

#include <functional>
#include <string>
#include <string_view>

struct CarData;

struct CarSheet {
    std::string brandName, nameYear, PP, displacement, maxPower, maxTorque, length, width, height, weight, driveTrain,
        aspiration;
};

/// `word` gives the player's language for the few words the sheet shows ("sheet_electric", "sheet_no_data",
/// "aspiration_<n>" when the catalogue's table has no name for the car's aspiration).
CarSheet MakeCarSheet(const CarData& car, const std::function<std::string(std::string_view key)>& word);
