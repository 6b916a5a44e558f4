#pragma once

// One car of the catalogue file data/cars/catalogue.json, as a person writes it: which car, its style, brand and
// country by name, and only what differs from its style's outline and sheet.

#include <string>
#include <vector>

#include "content/cars/car_description.h"
#include "engine/storage/record.h"
#include "game/shell/catalogue/car_data.h"

namespace content {

struct CatalogueRecord {
    int id = -1;
    std::string style;               ///< a body style by name: "Saloon", "PickUp", "SixWheelTruck", ...
    std::string brand;               ///< a brand by name: "HARRIS"
    std::string country;             ///< a country by name: "Britain"
    std::string engine = "inline4";  ///< the engine's sound: "inline4", "inline6", "v8", "electric", "flatplane8", ...
    bool turbo = false;
    /// The special car this record is ("flying car", "tank", "rocket car"): its template adds that car's gear to an
    /// ordinary car of its style; a kind that has no gear yet drives as the ordinary car.
    std::string reserved;
    CarDescription body;  ///< read over the style's outline
    CarData sheet;        ///< read over the style's sheet

    void Fields(engine::Record& r);
};

/// What is wrong with a record, one line per field: "sheet.weight: ...". Nothing for a good record.
std::vector<std::string> ProblemsOf(const CatalogueRecord& record);

/// The record made whole: identifiers, names and dimensions copied where the game reads them, the outline fitted to
/// the record's own size, the sheet's figures completed from what the car does.
void Complete(CatalogueRecord& record);

}  // namespace content
