#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/level/controls/touch_pedal.h"
#include "game/scenarios/entry/scenario_entry_point.h"

namespace drive {
class CarController;
}
namespace engine {
class Text;
}  // namespace engine

/// The highest speed the player's car reaches while a speed check runs.
class MaxSpeedDetector : public engine::Component {
public:
    void Initialize(drive::CarController* car);
    float MaxSpeed() const { return _maxSpeed; }  ///< km/h

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void CheckSpeed(bool on) { _enableSpeedCheck = on; }
    void CarLoaded(drive::CarController& car);
    void CarChanged(drive::CarController& car);

    engine::Ref<drive::CarController> _car;
    bool _enableSpeedCheck = false;
    float _maxSpeed = 0;
};

/// The acceleration table shown after a speed check: the seconds from the first press of the gas to each speed of
/// the list, and, on the last level, the top speed.
class AccelerationDetector : public engine::Component {
public:
    engine::Ref<MaxSpeedDetector> _maxSpeedDetector;
    std::vector<engine::Ref<engine::Text>> _texts;    ///< a row per speed, then one for the top speed
    std::vector<int> _speedTest{100, 150, 200, 250};  ///< km/h

    void Initialize(drive::CarController* car);
    /// Fills and shows the rows the run's level has earned: one more each level.
    void ShowSpeedResults();
    /// Notes the time of speed `index` the first time the car goes faster than `detectedSpeed`.
    void SaveSpeed(float detectedSpeed, int index);
    const std::vector<float>& Times() const { return _time; }
    bool Detecting() const { return _startDetecting; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Pressed(touchPedal::ButtonType button);
    void CarLoaded(drive::CarController& car);
    void CarChanged(drive::CarController& car);

    engine::Ref<drive::CarController> _car;
    std::vector<float> _time;
    bool _startDetecting = false;
    float _timer = 0;
};

/// A speed run's level start: the common start, then the top-speed and acceleration records take the player's car.
class SpeedScenarioEntryPoint : public ScenarioEntryPoint {
public:
    engine::Ref<MaxSpeedDetector> _maxSpeedDetector;
    engine::Ref<AccelerationDetector> _accelerationDetector;

protected:
    void OnStart() override;
};

/// The distance from a checkpoint to the player's car, in whole metres, on a label beside the checkpoint.
class CheckpointDistanceText : public engine::Component {
public:
    engine::Ref<engine::Text> _text;

    /// "13 m" for 12.6 metres.
    static std::string DistanceLabel(float metres);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void CarChanged(drive::CarController& car);

    engine::Ref<engine::Object> _car;
};

/// Whether some camera shows the object now.
class CheckpointVisual : public engine::Component {
public:
    bool visual() const { return visual_; }

protected:
    void OnLateFrame() override;

private:
    bool visual_ = false;
};
