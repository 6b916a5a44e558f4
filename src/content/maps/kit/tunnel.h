#pragma once

#include <memory>

#include "content/maps/kit/road.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
class Object;
}  // namespace engine

namespace content::kit {

/// A rock ridge across a road with an arched bore through it: faceted banded rock outside, portals at both ends,
/// and solid walls and roof inside.
struct TunnelShape {
    float from = 0;          ///< metres along the road where the bore starts
    float length = 60;       ///< metres
    float width = 14;        ///< metres between the walls
    float height = 7;        ///< metres from the road to the crown of the arch
    float ridgeWidth = 70;   ///< metres across the ridge at its foot
    float ridgeHeight = 20;  ///< metres above the road
    uint32_t seed = 1;
    engine::Vec4 rock{0.66f, 0.3f, 0.17f, 1};
    engine::Vec4 band{0.82f, 0.55f, 0.36f, 1};
    engine::Vec4 bore{0.42f, 0.3f, 0.24f, 1};    ///< the inside, in shade
    engine::Vec4 portal{0.72f, 0.7f, 0.66f, 1};  ///< the concrete ring around each mouth
    bool gnomeHole = false;  ///< a gnome lives in the bore and chuckles now and then at a car inside
};

std::shared_ptr<engine::Mesh> TunnelMesh(const Road& road, const TunnelShape& shape);

/// What a tunnel does to the weather and the sound, under `tunnel`: a trigger at each mouth that tells the weather
/// the car drove in or out (the rain stops inside), and the bore's volume, in which the car's sound reverberates.
void TunnelWeather(const Road& road, const TunnelShape& shape, engine::Object& tunnel);

/// A drawn, solid tunnel named "tunnel", with its weather and sound volumes.
void Tunnel(const Road& road, const TunnelShape& shape, std::shared_ptr<engine::Material> material);

}  // namespace content::kit
