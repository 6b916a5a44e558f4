#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/shell/catalogue/car_data.h"

/// The car catalogue on the game context: every drivable car in authored order, looked up by identifier.
class carsData : public engine::Component {
public:
    /// The cars in authored order; the context's template fills it from `CarCatalogue::Load`.
    std::vector<std::shared_ptr<CarData>> _carsData;
    uint32_t floorMask = 0;  ///< physics layers that count as floor
    uint32_t wheelMask = 0;  ///< physics layers the wheels' soft nodes meet
    /// The car body hull's material, set by the soft body's contact modifier: it grips hard and never bounces.
    static inline const engine::PhysicsMaterial kHardFriction{
        .name = "hard friction", .dynamicFriction = 0.9f, .staticFriction = 0.9f, .bounciness = 0};
    engine::PhysicsMaterial hardFrictionMaterial = kHardFriction;
    /// The click boxes that open a car's doors and hood, by number: a door that opens to positive angles, one that
    /// opens to negative ones, the hood. Parts may ask for another number; content registers the templates.
    static inline const std::vector<std::string> kOpenableBoxes{"openable/box positive", "openable/box negative",
                                                                "openable/box hood"};
    std::vector<std::string> openableBoxes = kOpenableBoxes;
    /// The game's list of click boxes, or the shipped one in a scene without the game's context.
    static const std::vector<std::string>& OpenableBoxes();
    /// The pictures a bot car's back lights show lit and dark; none until the content gives them.
    std::shared_ptr<engine::Texture> bloomTexture, clearTexture;

    /// The catalogue on the game's context; none in a scene without the context (a bare test rig).
    static const carsData* OfGame();
    /// The first car with that identifier; an identifier no car carries is a caller's mistake and throws.
    CarData& GetCarData(int carID) const;
    int GetDefaultTireIndex(int carID) const { return GetCarData(carID).DefaultTireIndex; }
    int GetDefaultRimIndex(int carID) const { return GetCarData(carID).DefaultRimIndex; }
    Colour GetDefaultRimColor(int carID) const { return GetCarData(carID).DefaultRimColor; }
    int CarsCount() const { return static_cast<int>(_carsData.size()); }
};
