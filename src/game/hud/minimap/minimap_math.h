#pragma once

#include "engine/math/vector.h"

/// The minimap's arithmetic, apart from the scene: where the map picture sits for a player's position, and where a
/// world point lands on the picture.
namespace minimap {

struct Mapping {
    float scaleValMap = 1;      ///< world metres per map unit
    float scaleValMinimap = 1;  ///< minimap units per map unit
    engine::Vec3 mapOffset{0};  ///< world position of the minimap origin
    engine::Vec3 mapOffsetMinimap{0};
    bool loopX = false, loopZ = false;
    float loopSizeX = 0, loopSizeZ = 0;

    /// Minimap units per world metre.
    float Scale() const { return scaleValMinimap / scaleValMap; }
};

/// The player's position relative to the map's origin, folded into one tile on each looping axis (0..L).
engine::Vec3 RelativeToMap(const Mapping& mapping, engine::Vec3 player);
/// The picture's local position that puts `player` under the fixed arrow.
engine::Vec3 PictureOffset(const Mapping& mapping, engine::Vec3 player);
/// Where a world point lies inside the moving picture (its anchored position), taken in the player's tile.
engine::Vec3 MinimapPosition(const Mapping& mapping, engine::Vec3 world, engine::Vec3 player);
/// The arrow's z angle for a car's world yaw (degrees): 180 minus the yaw.
float ArrowAngle(float yawDegrees);

}  // namespace minimap
