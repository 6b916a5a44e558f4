/*
 * Reads the car list from JSON, sorts the faults found by record, and keeps only the records
 * without any. ShippedCatalogue does this once for the game's own file, and both the body lookup
 * and the registration draw on that one result.
 */
#include "content/cars/car_catalogue_entries.h"

#include <fmt/format.h>

#include <set>

#include "content/cars/car_emblems.h"
#include "content/cars/wheel_rims.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "game/shell/catalogue/car_catalogue.h"

namespace content {

namespace {

constexpr const char* kCatalogueFile = "cars/catalogue.json";
// Must equal the key in CatalogueList::Fields: SplitPath matches paths against it, and a mismatch
// would let mistyped records through as good ones.
constexpr std::string_view kListKey = "cars";

struct CatalogueList {
    std::vector<CatalogueRecord> cars;
    void Fields(engine::Record& r) { r("cars", cars); }
};

/// "cars[3].sheet.weight" becomes the index 3 and "sheet.weight".
bool SplitPath(const std::string& path, size_t& index, std::string& field) {
    if (path.rfind(std::string(kListKey) + "[", 0) != 0) return false;
    size_t close = path.find(']');
    if (close == std::string::npos) return false;
    index = std::stoul(path.substr(kListKey.size() + 1, close - kListKey.size() - 1));
    // Skips the bracket and the dot after it; a path that ends at the bracket names the record
    // itself and leaves the field empty.
    field = close + 2 <= path.size() ? path.substr(close + 2) : "";
    return true;
}

std::string Who(const CatalogueRecord& record, size_t index) {
    return record.id >= 0 ? fmt::format("car {}", record.id) : fmt::format("record {} of the list", index + 1);
}

}  // namespace

CatalogueFile ReadCatalogue(std::string_view text) {
    CatalogueFile file;
    CatalogueList list;
    std::string error;
    std::vector<std::string> mistyped;
    if (!engine::FromJson(text, list, &error, mistyped)) {
        file.problems.push_back("the catalogue is " + error);
        return file;
    }
    std::vector<std::vector<std::string>> faults(list.cars.size());
    for (const std::string& path : mistyped) {
        size_t index = 0;
        std::string field;
        // A path outside the list's records has no car to blame, so it is reported for the file as
        // a whole.
        if (SplitPath(path, index, field) && index < faults.size())
            faults[index].push_back(field + ": the value has the wrong type");
        else
            file.problems.push_back(path + ": the value has the wrong type");
    }
    std::set<int> seen;
    for (size_t i = 0; i < list.cars.size(); ++i) {
        CatalogueRecord& record = list.cars[i];
        Complete(record);
        for (std::string& problem : ProblemsOf(record)) faults[i].push_back(std::move(problem));
        // The first record to use an identifier claims it even if it is itself faulty, so a good
        // second one is still left out. Negative identifiers are not compared.
        if (record.id >= 0 && !seen.insert(record.id).second)
            faults[i].push_back("id: another car has this identifier already");
        for (const std::string& fault : faults[i]) file.problems.push_back(Who(record, i) + ", " + fault);
        // Moving the record out comes last, after the checks and Who have read it.
        if (faults[i].empty()) file.records.push_back(std::move(record));
    }
    return file;
}

const CatalogueFile& ShippedCatalogue() {
    // Never deleted, so the pointers FindCarBody hands out stay valid until the program ends.
    static const CatalogueFile& shipped = *new CatalogueFile([] {
        std::optional<std::string> text = engine::Resources::ReadText(kCatalogueFile);
        CatalogueFile file = text ? ReadCatalogue(*text) : CatalogueFile{{}, {"the catalogue file is missing"}};
        for (const std::string& problem : file.problems)
            engine::Log::Error("The car catalogue {}: {}", kCatalogueFile, problem);
        return file;
    }());
    return shipped;
}

const CarDescription* FindCarBody(int id) {
    for (const CatalogueRecord& record : ShippedCatalogue().records)
        if (record.id == id) return &record.body;
    return nullptr;
}

void RegisterCarCatalogue() {
    RegisterCarEmblems();
    RegisterWheelSets();
    for (const CatalogueRecord& record : ShippedCatalogue().records)
        CarCatalogue::Register(record.id, [sheet = record.sheet] { return sheet; });
}

}  // namespace content
