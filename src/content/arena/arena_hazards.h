#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Object;
}

namespace content {

inline constexpr const char* kArenaMeteorPath = "arena/meteor";
inline constexpr const char* kArenaBarrelPath = "arena/barrel";
inline constexpr const char* kArenaPickupPath = "arena/bonus pickup";
inline constexpr const char* kArenaBonusPath = "arena/bonus";

/// What an arena floor carries besides the cars: falling rocks, a crater that spits them, explosive barrels and
/// bonus pickups.
struct ArenaHazards {
    bool shower = true;                 ///< rocks fall round the player's car
    float showerInterval = 3.5f;        ///< s between two rocks
    std::vector<engine::Vec3> craters;  ///< where a crater stands on the floor
    float craterInterval = 9;           ///< s between two bursts of a crater
    std::vector<engine::Vec3> barrels;  ///< where a barrel stands
    std::vector<engine::Vec3> pickups;  ///< where a bonus floats
};

/// The rock, the barrel, the pickup and the bonus it gives.
void RegisterArenaHazards();
/// Places the hazards under `parent` (the scene's top level when none).
void PlaceArenaHazards(const ArenaHazards& hazards, engine::Object* parent = nullptr);

}  // namespace content
