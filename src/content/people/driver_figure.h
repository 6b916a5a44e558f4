#pragma once

#include "content/cars/car_geometry.h"
#include "engine/math/vector.h"

namespace engine {
class Object;
}

namespace content {

/// How a figure is dressed: a racing suit with its gloves and boots, a helmet with a stripe of the car's colour.
struct FigureLook {
    engine::Vec3 suit{0.5f, 0.13f, 0.02f};      ///< linear: bright enough to read in a dark cabin
    engine::Vec3 helmet{0.72f, 0.72f, 0.75f};   ///< linear
    engine::Vec3 stripe{0.42f, 0.02f, 0.015f};  ///< linear
    engine::Vec3 trim{0.012f, 0.012f, 0.014f};  ///< gloves, boots, visor
};

/// A low-poly driver seated in `cabin`'s driver's seat under `interior` (the car's "interiorHolder", whose origin is
/// the cabin floor's height), hands on the steering wheel `wheel`, feet on the pedals, swaying with the car.
/// `passenger` seats a second figure in the other front seat, hands on its knees.
engine::Object& BuildDriverFigure(engine::Object& interior, engine::Object& wheel, const CarCabin& cabin,
                                  const FigureLook& look, bool passenger = false);

}  // namespace content
