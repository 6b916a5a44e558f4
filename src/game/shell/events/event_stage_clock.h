#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace drive {
class CarController;
}
namespace engine {
class Object;
class Text;
}  // namespace engine
class ScenarioContentSwitcher;
class TimerPlaytime;

/// An event stage's time limit: the clock starts when the stage's content is in place, and a stage not finished in
/// time is lost: the defeat banner shows for a moment, then the car is back at the start, repaired, and the clock
/// starts again. A respawn or a change of car starts the stage again too. Nothing counts once the stage is won.
class EventStageClock : public engine::Component {
public:
    static constexpr float kDefeatSeconds = 2;  ///< seconds the defeat banner stays before the stage starts again

    std::vector<float> _stageSeconds;  ///< the time limit of each level of the scene; a level beyond it keeps the last
    engine::Ref<TimerPlaytime> _timer;
    engine::Ref<ScenarioContentSwitcher> _switcher;  ///< says which level was put in place
    engine::Ref<engine::Text> _clockText;            ///< optional: the time left, "0:42"
    engine::Ref<engine::Object> _resultsFrame;       ///< the results' frame over the HUD
    engine::Ref<engine::Object> _defeatBanner;       ///< the defeat banner under it

    /// Seconds to finish level `level`; the last entry for a level beyond the table (with an error), 60 without one.
    float StageSeconds(int level) const;
    bool Losing() const { return _losing; }

private:
    void OnCreate() override;
    void OnFrame() override;

    void Begin();
    void Restart();
    void RestartForCar(drive::CarController&);
    void TimeUp();
    void StopOnWin();
    engine::Routine ShowDefeat();
    void ShowBanner(bool shown);

    bool _losing = false;
    int _shownSeconds = -1;
};
