#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

class ScenarioArgs;
struct ScenarioData;

/// A scenario level's start and its switch to the next: lifts the loading screen and the held mix, shows the level
/// caption, and once the finish has sounded loads the next level's scene.
class ScenarioProgressController : public engine::Component {
public:
    /// Called by the level's entry point with the run's arguments.
    void Initialize(const ScenarioArgs& args);
    /// Loads the next level (or the last again).
    void SwitchScene();

    /// The caption shown at the level's start: the word for "Level", its number and one of the scenario's phrases.
    static std::string LevelCaption(int levelIndex, const ScenarioData& data);

protected:
    void OnCreate() override;

private:
    int _scenarioProgress = 0;  ///< the level being played
    std::shared_ptr<const ScenarioData> _scenarioData;
};
