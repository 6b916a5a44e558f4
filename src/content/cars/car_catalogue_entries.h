#pragma once

// The catalogue file data/cars/catalogue.json: every car's record, read once and checked field by field.

#include <string>
#include <string_view>
#include <vector>

#include "content/cars/catalogue_record.h"

namespace content {

struct CatalogueFile {
    std::vector<CatalogueRecord> records;  ///< the good ones, completed, in the file's order
    std::vector<std::string> problems;     ///< "car 37, sheet.weight: ..." for every fault found
};

/// Reads a catalogue's text. A record with a fault is left out and each of its faults reported.
CatalogueFile ReadCatalogue(std::string_view text);

/// The shipped catalogue, read on first use; its problems are logged as errors then.
const CatalogueFile& ShippedCatalogue();

/// The body of car `id` in the shipped catalogue, or nullptr.
const CarDescription* FindCarBody(int id);

/// Puts every car's catalogue record into the car catalogue, in catalogue order.
void RegisterCarCatalogue();

}  // namespace content
