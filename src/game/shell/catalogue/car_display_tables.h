#pragma once

// The small tables the garage and the HUD show beside a car: brand logos, country flags and aspiration names.

#include <memory>
#include <string>
#include <vector>

#include "game/shell/catalogue/car_data.h"

struct BrandSpriteData {
    CarBrandNames BrandName = CarBrandNames::None;
    std::string Sprite;  ///< resource path of the logo
};

struct CarBrandSpriteData {
    std::vector<BrandSpriteData> _countrySpriteData;
    /// The logo of the first entry of that brand; a brand without one throws.
    const std::string& GetBrandSprite(CarBrandNames brand) const;
};

struct CountrySpriteData {
    ::CarCountry CarCountry = ::CarCountry::None;
    std::string Sprite;  ///< resource path of the flag
};

struct CarCountrySpriteData {
    std::vector<CountrySpriteData> _countrySpriteData;
    /// The flag of the first entry of that country; a country without one throws.
    const std::string& GetCountrySprite(CarCountry country) const;
};

struct TransmissionNameData {
    int Transmission = 0;  ///< a car's aspirationType
    std::string Name;
};

struct CarTransmissionNameData {
    std::vector<TransmissionNameData> _transmissionNameData;
    /// The name of the first entry of that aspiration type; a type without one throws.
    const std::string& GetTransmissionName(int transmission) const;
};

/// Loads the display tables from their resource paths, on every call.
class GameDataProvider {
public:
    static constexpr const char* kCountrySpritePath = "Data/CarCountrySpriteData";
    static constexpr const char* kBrandSpritePath = "Data/CarBrandSpriteData";
    static constexpr const char* kTransmissionNamePath = "Data/CarTransmissionNameData";

    static std::shared_ptr<CarCountrySpriteData> GetCarCountrySpriteData();
    static std::shared_ptr<CarBrandSpriteData> GetCarBrandSpriteData();
    static std::shared_ptr<CarTransmissionNameData> GetCarTransmissionNameData();
};
