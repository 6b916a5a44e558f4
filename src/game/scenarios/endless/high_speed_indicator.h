#pragma once

#include "engine/scene/component.h"

namespace drive {
class CarController;
}
class HighSpeedIndicatorView;
class TimerPlaytime;

/// Tells the player how long the car has kept above a high speed: a stopwatch that runs from the moment it passes
/// the speed and a notice shown while it stays above.
class HighSpeedIndicator : public engine::Component {
public:
    engine::Ref<TimerPlaytime> _timer;                            ///< a stopwatch: its target is negative
    float _highSpeed = 180;                                       ///< km/h
    engine::Ref<HighSpeedIndicatorView> _highSpeedIndicatorView;  ///< taken from the HUD at the first frame
    engine::Ref<drive::CarController> _car;

    /// The notice's line for `seconds` above the speed, from the localised pattern with its one placeholder.
    static std::string NoticeLine(float seconds);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void CarChanged(drive::CarController& car);
};
