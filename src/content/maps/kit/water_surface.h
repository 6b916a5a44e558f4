#pragma once

#include <memory>
#include <vector>

#include "content/maps/kit/path.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
}
class UnderwaterView;

namespace content::kit {

/// The full-screen tint under a surface (water, lava), hidden until the camera dips; its view shows and hides it.
UnderwaterView& BuildUnderwaterView();

/// The look of open water: deep and shallow colours, ripples drifting with the current.
std::shared_ptr<engine::Material> WaterLook();
/// The same water seen from below: the bright window overhead and the surface's silver mirror around it.
std::shared_ptr<engine::Material> UndersideLook(const engine::Material& above);

/// A river's water along `course` (upstream first): a surface `width` metres wide at `level` metres whose middle is
/// laid in tiles, each a trigger box tagged "waterX" that tells the scene's water when a car is in it and turns soft
/// under the car, and the flow points its ripples drift along. Builds the scene's water controller, or adds to it, and
/// the checker of nearness to the river.
struct RiverWater {
    const Path* course = nullptr;
    float width = 16;         ///< metres of open water
    float level = 0;          ///< metres: the surface
    float depth = 3;          ///< metres the trigger reaches below the surface
    float pointSpacing = 12;  ///< metres between flow points
};
void River(const RiverWater& river, std::shared_ptr<engine::Material> look);

/// Still water over a round basin: a lake or pond.
struct StillWater {
    engine::Vec2 centre{0};
    float radius = 100;  ///< metres of surface
    float level = 0;     ///< metres
    float depth = 5;     ///< metres the trigger reaches below the surface
};
void Lake(const StillWater& lake, std::shared_ptr<engine::Material> look);

}  // namespace content::kit
