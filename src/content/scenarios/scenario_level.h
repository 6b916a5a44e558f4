#pragma once

#include <memory>
#include <vector>

#include "content/maps/driving_rig.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/scenarios/entry/scenario_entry_point.h"

namespace engine {
class Object;
}
class RespawnHelper;
class ScenarioContentSwitcher;
class ScenarioProgressController;
class ScenarioUIController;
struct ScenarioData;

namespace content {

/// Where one level of a scenario scene starts and, for a level with a finish line, ends.
struct LevelPlaces {
    SpawnSlot start;
    engine::Vec3 finish{0};
    float finishHeading = 0;  ///< degrees right of +z: the way a car crosses the line
};

/// What a scenario scene tells the kit about itself.
struct ScenarioLevelSettings {
    /// The scenario the scene plays when it is opened without a run (from the command line, say): the level
    /// driver's default.
    std::shared_ptr<const ScenarioData> scenario;
    RigSettings rig;                  ///< slot 0 is where a level without places of its own starts
    std::vector<LevelPlaces> levels;  ///< per level index; a level beyond the list keeps the last entry's places
    bool finishLine = true;           ///< a finish gate whose crossing wins the level (`ScenarioCheckpoint`)
    float finishWidth = 14;           ///< metres across the gate
};

/// What the kit made, for the scene to fill in.
struct ScenarioLevel {
    engine::Object& root;  ///< "scenario": the shared controllers sit on it; add the level's entry point here
    ScenarioProgressController& progress;
    ScenarioUIController& ui;
    RespawnHelper& respawnHelper;
    ScenarioContentSwitcher& switcher;  ///< moves the start (and the finish gate) to the level's places
    engine::Object* finish;             ///< the finish gate, when the settings ask for one
    engine::Object& hud;

    /// Adds the usual entry point (or one derived from it) and hands it the shared controllers and the scene's
    /// cutscene rigs: add the rigs first.
    template <class EntryPoint = ScenarioEntryPoint>
    EntryPoint& AddEntryPoint() {
        EntryPoint& entry = root.Add<EntryPoint>();
        Wire(entry);
        return entry;
    }

private:
    void Wire(ScenarioEntryPoint& entry);
};

/// A scenario level's scene: the driving rig of the maps, plus what every scenario level shares: the level
/// caption, the progress through the run and the switch to the next level, the finish sound and its wait, the
/// respawn hint, the victory and defeat banners, and the start and finish of each level. The scene builds its
/// world first, then calls this, then adds its goal and its entry point.
ScenarioLevel BuildScenarioLevel(const ScenarioLevelSettings& settings);

}  // namespace content
