#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Object;
}
class CutsceneScenarioCamera;

/// Switches an object on once the level's cutscene is over, or at once when a completed scenario is replayed.
class EnableOnCompletePath : public engine::Component {
public:
    engine::Ref<engine::Object> _objToEnable;
    engine::Ref<CutsceneScenarioCamera> _cutsceneScenarioCamera;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Enable();
};

class ScenarioAICarBehaviour;

/// A scripted bot of a level with an intro: it waits while the intro may play and sets off once it is over.
class ScenarioCutsceneCar : public engine::Component {
public:
    std::string ShowCutsceneKey = "ShowCutscene";

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetOff();

    engine::Ref<ScenarioAICarBehaviour> _carBehaviour;
};
