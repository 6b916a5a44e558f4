#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Object;
}
class RespawnHelper;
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
    engine::Ref<engine::Object> _releaseInactiveBotsRoot;  ///< optional: the level's bot cars

    /// Destroys the bot cars under the bot root that are switched off, then lets go of what they alone used.
    int ReleaseInactiveBots();

protected:
    void OnStart() override;

private:
    engine::Routine UnloadUnusedAssets();
};
