#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/maps/map_pictures.h"
#include "engine/math/vector.h"
#include "engine/render/light.h"

namespace engine {
class Object;
}
class gameplayManager;

class RespawnHelper;

namespace content {

/// Where a driving scene's car may appear.
struct SpawnSlot {
    engine::Vec3 at{0};
    float heading = 0;  ///< degrees right of +z
};

/// What a map tells the rig about itself.
struct RigSettings {
    std::vector<SpawnSlot> slots;       ///< up to four; the session's chosen slot, or slot 0
    float fallBelow = -30;              ///< metres: a car lower than this has left the world and is respawned
    engine::Vec3 sunEuler{46, 130, 0};  ///< degrees
    engine::Environment sky;            ///< the light and fog of the place
    MapPictureView pictures;            ///< where the minimap and menu pictures look from; defaults fit any map
    /// The scenario (by name) the level driver holds for a session that arrives without a run: the one the map's
    /// marker offers. A scenario scene sets its own.
    std::string defaultScenario;
};

inline constexpr int kMaxSpawnSlots = 4;

/// What the rig made that a scene may build on while it is being built, before any component has started.
struct DrivingRig {
    gameplayManager& driver;     ///< the level driver
    engine::Object& hud;         ///< the HUD's root, with its `GameplayUiHolder`
    engine::Object& spawnPoint;  ///< the chosen slot's point, where the car appears
    /// Pulses the respawn button when a hurt car stands still: every driving scene has the one rule for a wreck.
    RespawnHelper& respawnHelper;
};

/// What every driving scene shares: the sun and sky, the level driver with its spawn points, the collision
/// manager, the respawn hub, the cameras with their views, slow motion and the features panel. A map adds only its
/// world, then calls this.
DrivingRig BuildDrivingRig(const RigSettings& settings);
/// The same in stages, for a staged scene build (`co_await` it): they share out what is left of the build's
/// progress. `made`, when given, receives the rig.
engine::Routine BuildDrivingRigInStages(RigSettings settings, std::optional<DrivingRig>* made = nullptr);

}  // namespace content
