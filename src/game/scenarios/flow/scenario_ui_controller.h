#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

/// A won level's finish: the finish sound, then, 3 s of game time later, `OnCompleteSound`, which moves the run on.
class ScenarioUIController : public engine::Component {
public:
    static constexpr float kFinishWait = 3;  ///< s of game time from the finish sound to the next level

    static inline engine::Event<> OnCrossFinish;
    static inline engine::Event<> OnCompleteSound;

    /// Session key of the cutscene flag, cleared once the last level is won.
    std::string ShowCutsceneKey = "ShowCutscene";

    /// The finish sound and the wait. A level finishes once: a skip that completes the level and is heard both as
    /// the completion and as the skip waits one time only.
    void FinishLevel();

protected:
    void OnCreate() override;

private:
    void OnLevelCompleted();
    engine::Routine WaitAndComplete();

    engine::RoutineHandle finishing_;
};
