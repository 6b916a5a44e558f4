/*
 * Answers lookups in three small display tables and loads those tables as resources. The lookups
 * share one linear search, which is told by member pointers which field to compare and which to
 * return, so the row types need no common base. The result is a reference to a string inside the
 * table, so the caller must keep the table alive while using it.
 */
#include "game/shell/catalogue/car_display_tables.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/resources.h"

namespace {

/// The first entry whose key matches; a key without an entry is a caller's mistake.
template <class Entry, class Key, class Value>
const Value& FirstMatch(const std::vector<Entry>& entries, Key Entry::*key, Value Entry::*value, Key wanted,
                        const char* table) {
    // Rows are tried in list order, so with duplicate keys the earlier row wins.
    for (const Entry& entry : entries)
        if (entry.*key == wanted) return entry.*value;
    // An empty table ends here too; the key is printed as its number.
    throw std::logic_error(fmt::format("{} has no entry {}", table, static_cast<int>(wanted)));
}

}  // namespace

const std::string& CarBrandSpriteData::GetBrandSprite(CarBrandNames brand) const {
    // Despite its name, this list holds the brand rows.
    return FirstMatch(_countrySpriteData, &BrandSpriteData::BrandName, &BrandSpriteData::Sprite, brand,
                      "the brand logos");
}

const std::string& CarCountrySpriteData::GetCountrySprite(CarCountry country) const {
    return FirstMatch(_countrySpriteData, &CountrySpriteData::CarCountry, &CountrySpriteData::Sprite, country,
                      "the country flags");
}

const std::string& CarTransmissionNameData::GetTransmissionName(int transmission) const {
    return FirstMatch(_transmissionNameData, &TransmissionNameData::Transmission, &TransmissionNameData::Name,
                      transmission, "the aspiration names");
}

std::shared_ptr<CarCountrySpriteData> GameDataProvider::GetCarCountrySpriteData() {
    return engine::Resources::Load<CarCountrySpriteData>(kCountrySpritePath);
}

std::shared_ptr<CarBrandSpriteData> GameDataProvider::GetCarBrandSpriteData() {
    return engine::Resources::Load<CarBrandSpriteData>(kBrandSpritePath);
}

std::shared_ptr<CarTransmissionNameData> GameDataProvider::GetCarTransmissionNameData() {
    return engine::Resources::Load<CarTransmissionNameData>(kTransmissionNamePath);
}
