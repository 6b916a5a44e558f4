#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {
class Texture;
}

/// How one scene's minimap looks and maps the world: its picture and the scales and offsets that turn a world
/// position into a place on that picture. One per scene, found by the path "MinimapPresets/" + the scene's name.
struct MinimapScenePreset {
    std::shared_ptr<engine::Texture> Sprite;  ///< the map picture
    float ScaleValMap = 1;                    ///< world metres per map unit (divisor)
    float ScaleValMinimap = 1;                ///< minimap units per map unit (multiplier)
    engine::Vec3 MapOffset{0};                ///< the world position that maps to the minimap origin
    engine::Vec3 MapOffsetMinimap{0};         ///< added to the picture's place
    bool ReversedMap = false;                 ///< mirrors the map on both axes
    bool LoopX = false, LoopZ = false;        ///< the world repeats along x / z
    float LoopSizeX = 0, LoopSizeZ = 0;       ///< metres of one repeat
    bool OverrideMapSize = false;
    engine::Vec2 MapSize{0};  ///< the picture's size in canvas units when `OverrideMapSize`
    bool PreserveAspect = false;
};

namespace MinimapPresets {
inline constexpr std::string_view kPathPrefix = "MinimapPresets/";
/// Registers (or replaces) the preset of a scene.
void Register(std::string_view sceneName, MinimapScenePreset preset);
/// The preset at "MinimapPresets/<scene name>", or nullptr.
const MinimapScenePreset* Find(std::string_view path);
void Clear();
}  // namespace MinimapPresets
