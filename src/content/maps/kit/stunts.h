#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace engine {
class Material;
}

namespace content::kit {

/// Where a stunt piece stands: `at` is the middle of its near edge on the ground, `heading` the way a car meets it.
struct StuntPlace {
    engine::Vec3 at{0};
    float heading = 0;  ///< degrees right of +z
};

/// A half-pipe: a flat floor between two curved walls, run along its length.
struct HalfPipeShape {
    StuntPlace place;
    float length = 40;     ///< metres
    float floor = 8;       ///< metres of flat between the walls
    float radius = 6;      ///< metres of each wall's curve
    float wallAngle = 80;  ///< degrees the walls rise to at their lips
    float deck = 2;        ///< metres of flat top beyond each lip
};
void HalfPipe(const HalfPipeShape& shape, std::shared_ptr<engine::Material> material);

/// A wall to drive up: a quarter-pipe that bends a run-up into a vertical face, and a deck along its top. A rocket
/// car with wall drive holds to the face and climbs it; anything else runs out of speed and slides back down.
struct WallRideShape {
    StuntPlace place;
    float width = 18;      ///< metres across the way a car meets it
    float radius = 5;      ///< metres of the curve from the ground to vertical
    float wallHeight = 9;  ///< metres of vertical face above the curve
    float deck = 3;        ///< metres of flat top behind the face
};
void WallRide(const WallRideShape& shape, std::shared_ptr<engine::Material> material);

/// A flight of steps up to a landing and down again.
struct StairsShape {
    StuntPlace place;
    int steps = 8;
    float rise = 0.18f;  ///< metres per step
    float tread = 0.9f;  ///< metres per step
    float landing = 6;   ///< metres of flat top
    float width = 8;     ///< metres
};
void Stairs(const StairsShape& shape, std::shared_ptr<engine::Material> material);

/// Rounded humps across a lane, one after another.
struct BumpsShape {
    StuntPlace place;
    int bumps = 8;
    float height = 0.12f;  ///< metres
    float length = 0.9f;   ///< metres of one hump
    float gap = 3;         ///< metres of flat between humps
    float width = 8;       ///< metres
};
void Bumps(const BumpsShape& shape, std::shared_ptr<engine::Material> material);

}  // namespace content::kit
