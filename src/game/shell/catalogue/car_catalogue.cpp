/*
 * Registers each car's record as a lazily made resource and remembers the identifiers in a list
 * beside it. The list supplies the order and tells Clear which resources to withdraw, so both must
 * change together.
 */
#include "game/shell/catalogue/car_catalogue.h"

#include <algorithm>

#include "engine/scene/resources.h"

namespace CarCatalogue {

namespace {
std::vector<int>& RegisteredIdentifiers() {
    static auto& identifiers = *new std::vector<int>;
    return identifiers;
}
}  // namespace

std::string RecordPath(int id) { return "Data/Cars/car" + std::to_string(id); }
std::string TemplatePath(int id) { return "gameplay/car" + std::to_string(id); }

void Register(int id, std::function<CarData()> make) {
    engine::Resources::Register<CarData>(RecordPath(id), [id, make = std::move(make)] {
        auto car = std::make_shared<CarData>(make());
        // Overrides whatever identifier the maker set, so the record agrees with its path.
        car->ID = id;
        return car;
    });
    std::vector<int>& identifiers = RegisteredIdentifiers();
    // A repeated identifier keeps its first position: registering 3, 7, 3 leaves 3, 7.
    if (std::find(identifiers.begin(), identifiers.end(), id) == identifiers.end()) identifiers.push_back(id);
}

void Clear() {
    std::vector<int>& identifiers = RegisteredIdentifiers();
    for (int id : identifiers) engine::Resources::Unregister(RecordPath(id));
    identifiers.clear();
}

const std::vector<int>& Identifiers() { return RegisteredIdentifiers(); }

std::vector<std::shared_ptr<CarData>> Load() {
    std::vector<std::shared_ptr<CarData>> cars;
    // A record that fails to load is skipped, so the result can be shorter than Identifiers and
    // positions may differ.
    for (int id : RegisteredIdentifiers())
        if (auto car = engine::Resources::Load<CarData>(RecordPath(id))) cars.push_back(std::move(car));
    return cars;
}

}  // namespace CarCatalogue
