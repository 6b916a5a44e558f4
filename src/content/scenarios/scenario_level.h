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
class CutsceneScenarioCamera;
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
    std::shared_ptr<const ScenarioData> scenario;  ///< the settings' scenario, whose intro flights the entry plays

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

/// An intro flight of one level: a camera on a cart along a smooth path through the waypoints, looking at one point.
struct CutsceneRig {
    std::vector<engine::Vec3> waypoints;  ///< two or more
    engine::Vec3 lookAt{0};
    int level = 0;                                               ///< the level index it flies before
    std::vector<std::shared_ptr<const ScenarioData>> scenarios;  ///< the scenarios it belongs to
    float seconds = 8;                                           ///< of game time from the first waypoint to the last
    bool showOnce = false;                                       ///< only until the player has seen it
    bool easeOff = true;               ///< leaves the first waypoint slowly, then flies at the set pace
    bool smoothLookAt = true;          ///< turns to a new look-at point over a moment rather than at once
    engine::Object* parent = nullptr;  ///< the object the rig stands under; none: the scene's root
};

/// Builds the rig, switched off until its level's entry point starts it. Build a scene's rigs before its entry point.
CutsceneScenarioCamera& BuildCutsceneRig(const CutsceneRig& rig);

/// A scenario level's scene: the driving rig of the maps, plus what every scenario level shares: the level
/// caption, the progress through the run and the switch to the next level, the finish sound and its wait, the
/// respawn hint, the victory and defeat banners, and the start and finish of each level. The scene builds its
/// world first, then calls this, then adds its goal and its entry point.
ScenarioLevel BuildScenarioLevel(const ScenarioLevelSettings& settings);

}  // namespace content
