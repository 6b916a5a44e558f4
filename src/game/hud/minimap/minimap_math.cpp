#include "game/hud/minimap/minimap_math.h"

#include <algorithm>
#include <cmath>

namespace minimap {

namespace {
float Fold(float value, float length) {
    float folded = value - length * std::floor(value / length);
    return std::clamp(folded, 0.0f, length);
}
/// The index of the tile of `length` that `value` lies in, as a whole number; 0 without tiles or for a value too
/// far out to count.
float Tile(float value, float length) {
    constexpr float kFarthestTile = 1e6f;
    if (!(length > 0)) return 0;
    float tile = std::floor(value / length);
    if (!(std::abs(tile) < kFarthestTile)) return 0;
    return tile;
}
}  // namespace

engine::Vec3 RelativeToMap(const Mapping& mapping, engine::Vec3 player) {
    engine::Vec3 relative = player - mapping.mapOffset;
    if (mapping.loopX && mapping.loopSizeX > 0) relative.x = Fold(relative.x, mapping.loopSizeX);
    if (mapping.loopZ && mapping.loopSizeZ > 0) relative.z = Fold(relative.z, mapping.loopSizeZ);
    return relative;
}

engine::Vec3 PictureOffset(const Mapping& mapping, engine::Vec3 player) {
    engine::Vec3 relative = RelativeToMap(mapping, player);
    float k = mapping.Scale();
    return {relative.x * k + mapping.mapOffsetMinimap.x, relative.z * k + mapping.mapOffsetMinimap.y,
            mapping.mapOffsetMinimap.z};
}

engine::Vec3 MinimapPosition(const Mapping& mapping, engine::Vec3 world, engine::Vec3 player) {
    float x = world.x - mapping.mapOffset.x;
    float z = world.z - mapping.mapOffset.z;
    if (mapping.loopX || mapping.loopZ) {
        // Either flag shifts both axes by the player's tile; an axis without a positive size has no tiles.
        x -= Tile(player.x - mapping.mapOffset.x, mapping.loopSizeX) * mapping.loopSizeX;
        z -= Tile(player.z - mapping.mapOffset.z, mapping.loopSizeZ) * mapping.loopSizeZ;
    }
    float k = mapping.Scale();
    return {-(x * k + mapping.mapOffsetMinimap.x), -(z * k + mapping.mapOffsetMinimap.y), -mapping.mapOffsetMinimap.z};
}

float ArrowAngle(float yawDegrees) { return -(yawDegrees - 180); }

}  // namespace minimap
