#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Object;
}
class CutsceneScenarioCamera;
class RespawnHelper;
class ScenarioArgs;
struct ScenarioData;
class ScenarioContentDisabler;
class ScenarioContentSwitcher;
class ScenarioProgressController;

/// The start of a scenario level, at the scene's first frame: the run's arguments go to the caption and scene
/// switch, the level's start and finish places and content are switched in, and bot cars the level does not use
/// are let go.
class ScenarioEntryPoint : public engine::Component {
public:
    engine::Ref<ScenarioContentDisabler> _scenarioContentDisabler;  ///< optional
    engine::Ref<ScenarioContentSwitcher> _scenarioContentSwitcher;
    engine::Ref<ScenarioProgressController> _scenarioProgressController;
    engine::Ref<RespawnHelper> _respawnHelper;
    engine::Ref<engine::Object> _releaseInactiveBotsRoot;                       ///< optional: the level's bot cars
    std::vector<engine::Ref<CutsceneScenarioCamera>> _cutsceneScenarioCameras;  ///< the intro flights to choose from
    std::vector<std::shared_ptr<const ScenarioData>> _scenarioDatas;            ///< the scenarios that play them

    /// The flight of this run's level: of the cameras at the run's level, the last listed one, when the run's
    /// scenario is listed. Every camera not chosen on the way is switched off.
    CutsceneScenarioCamera* GetCutsceneScenarioCamera(const ScenarioArgs& args);
    /// Fills the list with every cutscene camera of the scene, switched off ones too.
    void FindCutsceneScenarioCameras();

    /// Destroys the bot cars under the bot root that are switched off, then lets go of what they alone used.
    int ReleaseInactiveBots();

protected:
    void OnStart() override;

private:
    engine::Routine UnloadUnusedAssets();

    engine::Ref<CutsceneScenarioCamera> _activeCutsceneScenarioCamera;
};
