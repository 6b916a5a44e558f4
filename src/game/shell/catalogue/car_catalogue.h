#pragma once

// Where content puts the cars: each car's record is a resource under "Data/Cars/car" + identifier, and the catalogue
// keeps the order in which content registered them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/catalogue/car_data.h"

namespace CarCatalogue {

/// "Data/Cars/car24".
std::string RecordPath(int id);
/// "gameplay/car24": the template of the driving car that content makes from the record.
std::string TemplatePath(int id);
/// Registers the record of car `id` under its path, made on first load, and appends it to the authored order.
/// Registering an identifier again replaces its record in place.
void Register(int id, std::function<CarData()> make);
/// Forgets every car registered here, records and order, as in a process that registered none: a test that sets up
/// a catalogue of its own starts from this.
void Clear();
/// The registered identifiers, in authored order.
const std::vector<int>& Identifiers();
/// Every registered record, loaded, in authored order: what the catalogue component holds.
std::vector<std::shared_ptr<CarData>> Load();

}  // namespace CarCatalogue
