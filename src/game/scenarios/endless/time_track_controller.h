#pragma once

#include "engine/math/vector.h"
#include "engine/scene/single.h"

class EndlessRoadScenarioContentSwitcher;
class TimerPlaytime;
class TimeTrackScenarioView;

/// The clock of the endless road: the level starts with its time, bonuses add to it, and a clock that runs out
/// restarts the level in place. Crossing the finish stops and hides it.
class TimeTrackController : public engine::Single<TimeTrackController> {
public:
    static constexpr float kHurryBelow = 10;  ///< s left below which the clock hurries the player
    static constexpr engine::Vec4 kHurryColour{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Vec4 kCalmColour{1, 1, 1, 1};

    engine::Ref<EndlessRoadScenarioContentSwitcher> _endlessRoadScenarioContentSwitcher;
    engine::Ref<TimerPlaytime> _trackTimer;
    engine::Ref<TimeTrackScenarioView> _view;  ///< the HUD's clock, taken by `Initialize`

    /// Starts the clock with the level's time and shows it.
    void Initialize();
    /// The level's restart: the clock from the level's time again.
    void Reload();
    /// Adds `seconds` to the running level's clock; a negative amount is ignored.
    static void AddTime(float seconds);
    bool PassedFinish() const { return _passFinish; }

private:
    void OnCreate() override;
    void OnFrame() override;

    void TimeUp();
    void CrossFinish();
    float LevelTime() const;
    void ShowClock(bool shown);

    bool _passFinish = false;
};
